// The plane-name reader over arbitrary plane-name files, through aircraftName.

#include "core/SquadronFile.h"
#include "support/MemoryGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::MemoryGame g;
  bv::Session& s = g.reset();
  g.fs.put("..\\data\\simpatch\\pnames.dat", data, size);
  for (int code : {0, 36, 255}) static_cast<void>(bv::aircraftName(s, bv::CampaignState::Open, code));
  return 0;
}
