// The squadron reader, its campaign-file write-back and the next event date over
// arbitrary squadron files.

#include "FuzzGame.h"
#include "core/Bytes.h"
#include "core/CampaignLayout.h"
#include "core/SquadronFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::FuzzGame g;
  static const bv::Bytes campaign = [] {
    bv::Bytes b(0xd60, 0);
    bv::putU16(b, bv::campaign::kDate, 61800);
    bv::putU8(b, bv::campaign::kPlayerSquadron, 2);
    return b;
  }();
  g.write("..\\campaign\\campgn00.dat", campaign.data(), campaign.size());
  g.write("..\\data\\squadron.dat", data, size);
  g.session.currentSlot = 0;
  g.session.currentDate = 160601;
  // The player's squadron number comes from the input too, so every record is reached.
  if (size > 0) g.session.squadrons.playerSquadron = data[0];
  bv::readSquadronInfo(g.session, g.session.currentDate);
  static_cast<void>(bv::nextEventDate(g.session));
  return 0;
}
