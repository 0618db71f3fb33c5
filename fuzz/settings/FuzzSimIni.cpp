// rb2sim.ini and campaign.ini (the same bytes as both): the settings read are
// within their bars' ranges, and what the writers store reads back the same.

#include "settings/SimSettings.h"
#include "support/MemoryGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::MemoryGame g;
  g.fs.clear();
  g.fs.put(bv::kSimIni, data, size);
  g.fs.put(bv::kCampaignIni, data, size);

  const bv::SimSettings sim = bv::readSimIni(g.fs);
  for (const auto& k : bv::gunneryKeys())
    BVFUZZ_REQUIRE(sim[k.which].value >= k.minimum && sim[k.which].value <= k.maximum);
  BVFUZZ_REQUIRE(bv::writeSimIni(g.fs, sim).ok());
  const bv::SimSettings again = bv::readSimIni(g.fs);
  for (const auto& k : bv::gunneryKeys())
    BVFUZZ_REQUIRE(again[k.which].set == sim[k.which].set &&
                    (!sim[k.which].set || again[k.which].value == sim[k.which].value));
  BVFUZZ_REQUIRE(again.rudderIsThirdAxis == sim.rudderIsThirdAxis && again.bunny == sim.bunny);

  // The missions text comes back as read, except that the five bytes Windows-1252
  // leaves undefined (read as U+FFFD) are stored as '?'.
  const std::string missions = bv::readMissions(g.fs);
  BVFUZZ_REQUIRE(bv::writeCampaignIni(g.fs, missions).ok());
  std::string expected = missions;
  for (std::size_t at; (at = expected.find("\xEF\xBF\xBD")) != std::string::npos;) expected.replace(at, 3, "?");
  BVFUZZ_REQUIRE(bv::readMissions(g.fs) == expected);
  return 0;
}
