// The aircraft code change list (pnamechg.txt) over a campaign with victories of
// several codes and dates: the reader may rewrite a victory's code byte and nothing
// else of the campaign file.

#include "core/CampaignFile.h"
#include "core/CampaignLayout.h"
#include "support/CampaignFileBuilder.h"
#include "support/MemoryGame.h"

namespace {

const bv::Bytes& campaignFile() {
  static const bv::Bytes file = [] {
    bv::test::CampaignFileBuilder b;
    b.date(1, 6, 1917);
    int k = 0;
    for (int code : {0x04, 0x24, 0x0c, 0x00, 0xff, 0x4a})
      for (int year : {1915, 1916, 1917, 1918}) {
        b.victory(1 + k % 28, 1 + k % 12, year, code);
        ++k;
      }
    return b.build();
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bv::campaign;
  static bvfuzz::MemoryGame g;
  bv::Session& s = g.reset();
  const bv::Bytes& before = campaignFile();
  g.fs.put("..\\campaign\\campgn00.dat", before);
  g.fs.put(bv::kChangeListFile, data, size);
  s.currentSlot = 0;
  bv::readChangeList(s);
  BVFUZZ_REQUIRE(bv::readCampaignInfo(s, bv::CampaignState::Open));

  const bv::Bytes after = *g.fs.get("..\\campaign\\campgn00.dat");
  BVFUZZ_REQUIRE(after.size() == before.size());
  const std::size_t victories = s.campaign.victories.size();
  for (std::size_t i = 0; i < before.size(); ++i) {
    bool codeByte = i >= kPlayerVictories && i < kPlayerVictories + kItemSize * victories &&
                    (i - kPlayerVictories) % kItemSize == kItemValue;
    BVFUZZ_REQUIRE(codeByte || after[i] == before[i]);
  }
  // What the screen shows is what the file now holds.
  for (std::size_t v = 0; v < victories; ++v)
    BVFUZZ_REQUIRE(s.campaign.victories[v].code == after[kPlayerVictories + kItemSize * v + kItemValue]);
  return 0;
}
