// Feeds any bytes to the debrief load as the game's ..\debrief.dat, through the
// file layer the program uses, in every region: the load, its report and
// crash.txt, the flight path and the crash dots.

#include <cstdint>

#include "debrief/DebriefLoad.h"
#include "debrief/Geography.h"
#include "debrief/MapOverlay.h"
#include "support/MemoryGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::MemoryGame g;
  bv::Session& session = g.reset();
  g.fs.put("..\\debrief.dat", data, size);
  // The first byte chooses the region, so all four tables and an unknown name are used.
  static const char* const kRegions[] = {"Alsace", "Flanders", "Marne", "Verdun", ""};
  session.region = kRegions[size ? data[0] % 5 : 4];
  session.campaign.lastName = "Fuzz ";
  bv::DebriefState state;
  if (bv::loadDebrief(session, state, bv::CampaignState::Closed)) {
    auto path = bv::flightPathOf(session, state, bv::CampaignState::Closed);
    (void)path;
    (void)bv::crashDots(bv::readDebriefData(g.fs, state.dataPath));
    // The map read-out over the same region.
    state.geography.lookup(session.region, size, size * 7);
    (void)state.geography.phrase(bv::PhraseForm::ReadOut);
  }
  return 0;
}
