// The roster search and reader over arbitrary campaign files.

#include "core/CampaignFile.h"
#include "core/RosterSearch.h"
#include "support/MemoryGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::MemoryGame g;
  bv::Session& s = g.reset();
  g.fs.put("..\\campaign\\campgn00.dat", data, size);
  s.currentSlot = 0;
  bv::readCampaignInfo(s, bv::CampaignState::Open);
  bv::findRoster(s, bv::CampaignState::Open);
  // Search from the start as well, so short files reach the backward walk.
  static_cast<void>(bv::searchRoster(bv::Bytes(data, data + size), 0, 60));
  return 0;
}
