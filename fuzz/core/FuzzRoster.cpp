// The roster search and reader over arbitrary campaign files.

#include "FuzzGame.h"
#include "core/CampaignFile.h"
#include "core/RosterSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::FuzzGame g;
  g.write("..\\campaign\\campgn00.dat", data, size);
  g.session.currentSlot = 0;
  bv::readCampaignInfo(g.session, bv::CampaignState::Open);
  bv::findRoster(g.session, bv::CampaignState::Open);
  // Search from the start as well, so short files reach the backward walk.
  static_cast<void>(bv::searchRoster(bv::Bytes(data, data + size), 0, 60));
  return 0;
}
