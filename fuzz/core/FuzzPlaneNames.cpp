// The plane-name reader over arbitrary plane-name files, through aircraftName.

#include "FuzzGame.h"
#include "core/SquadronFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::FuzzGame g;
  g.write("..\\data\\simpatch\\pnames.dat", data, size);
  g.session.planeNames = {};
  for (int code : {0, 36, 255}) static_cast<void>(bv::aircraftName(g.session, bv::CampaignState::Open, code));
  return 0;
}
