// Feeds any bytes to the debrief load as the game's ..\debrief.dat, through the
// file layer the program uses, in every region: the load, its report and
// crash.txt, the flight path and the crash dots.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/GameFs.h"
#include "core/PlayerLauncher.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "debrief/DebriefLoad.h"
#include "debrief/Geography.h"
#include "debrief/MapOverlay.h"
#include "support/QuietSeams.h"

namespace {



std::filesystem::path programFolder() {
  static const std::filesystem::path p = [] {
    auto dir = std::filesystem::temp_directory_path() / ("bv11fuzz-" + std::to_string(::getpid())) / "bv11";
    std::filesystem::create_directories(dir);
    return dir;
  }();
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bv::GameFs fs(programFolder());
  static bv::test::QuietPrompter prompter;
  static bv::test::NoPlayer player;
  static bv::Session session(fs, prompter, player);
  {
    std::ofstream out(programFolder().parent_path() / "debrief.dat", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // The first byte chooses the region, so all four tables and an unknown name are used.
  static const char* const kRegions[] = {"Alsace", "Flanders", "Marne", "Verdun", ""};
  session.region = kRegions[size ? data[0] % 5 : 4];
  session.campaign.lastName = "Fuzz ";
  bv::DebriefState state;
  if (bv::loadDebrief(session, state, bv::CampaignState::Closed)) {
    auto path = bv::flightPathOf(session, state, bv::CampaignState::Closed);
    (void)path;
    (void)bv::crashDots(bv::readDebriefData(fs, state.dataPath));
    // The map read-out over the same region.
    state.geography.lookup(session.region, size, size * 7);
    (void)state.geography.phrase(bv::PhraseForm::ReadOut);
  }
  return 0;
}
