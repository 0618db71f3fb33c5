// The squadron reader, its campaign-file write-back and the next event date over
// arbitrary squadron files.

#include "core/Bytes.h"
#include "core/CampaignLayout.h"
#include "core/SquadronFile.h"
#include "support/MemoryGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::MemoryGame g;
  static const bv::Bytes campaign = [] {
    bv::Bytes b(0xd60, 0);
    bv::putU16(b, bv::campaign::kDate, 61800);
    bv::putU8(b, bv::campaign::kPlayerSquadron, 2);
    return b;
  }();
  bv::Session& s = g.reset();
  g.fs.put("..\\campaign\\campgn00.dat", campaign);
  g.fs.put("..\\data\\squadron.dat", data, size);
  s.currentSlot = 0;
  s.currentDate = 160601;
  // The player's squadron number comes from the input too, so every record is reached.
  if (size > 0) s.squadrons.playerSquadron = data[0];
  bv::readSquadronInfo(s, s.currentDate);
  static_cast<void>(bv::nextEventDate(s));
  return 0;
}
