// The campaign reader (with the change list applied) over arbitrary campaign files.

#include "FuzzGame.h"
#include "core/CampaignFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::FuzzGame g;
  g.write("..\\campaign\\campgn00.dat", data, size);
  g.write("..\\campaign\\backup00.dat", data, size);
  g.write(bv::kChangeListFile, std::string("04 160101 161231 0C\r\n24 150101 191231 zz\r\n"));
  g.session.currentSlot = 0;
  bv::readChangeList(g.session);
  bv::readCampaignInfo(g.session, bv::CampaignState::Open);
  bv::readBackupInfo(g.session, bv::CampaignState::Open);
  static_cast<void>(bv::campaignSummary(g.session));
  return 0;
}
