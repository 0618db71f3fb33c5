// The campaign reader (with the change list applied) over arbitrary campaign files.

#include "core/CampaignFile.h"
#include "support/MemoryGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::MemoryGame g;
  bv::Session& s = g.reset();
  g.fs.put("..\\campaign\\campgn00.dat", data, size);
  // The same bytes serve as campaign and backup, so one input reaches both readers below.
  g.fs.put("..\\campaign\\backup00.dat", data, size);
  g.fs.put(bv::kChangeListFile, bv::toBytes("04 160101 161231 0C\r\n24 150101 191231 zz\r\n"));
  s.currentSlot = 0;
  // The list has to be in the session before readCampaignInfo runs, which applies it to the
  // victory codes.
  bv::readChangeList(s);
  bv::readCampaignInfo(s, bv::CampaignState::Open);
  bv::readBackupInfo(s, bv::CampaignState::Open);
  static_cast<void>(bv::campaignSummary(s));
  return 0;
}
