// rb2sim.ini and campaign.ini (the same bytes as both): the settings read are
// within their bars' ranges, and what the writers store reads back the same. A line
// the screens' reader does not take (ended by a lone LF, or a last line without an
// end) is written back byte for byte, so it stays untaken and the round trip holds
// for every file.

#include <algorithm>

#include "settings/SimSettings.h"
#include "support/MemoryGame.h"

namespace {

bool sameSettings(const bv::SimSettings& a, const bv::SimSettings& b) {
  for (const auto& k : bv::gunneryKeys())
    if (a[k.which].set != b[k.which].set || (a[k.which].set && a[k.which].value != b[k.which].value)) return false;
  return a.rudderIsThirdAxis == b.rudderIsThirdAxis && a.bunny == b.bunny;
}

// campaign.ini's missions as a save stores them: the five bytes Windows-1252 leaves
// undefined (read as U+FFFD) become '?'.
std::string asStored(std::string missions) {
  for (std::size_t at; (at = missions.find("\xEF\xBF\xBD")) != std::string::npos;) missions.replace(at, 3, "?");
  return missions;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::MemoryGame g;
  g.fs.clear();
  g.fs.put(bv::kSimIni, data, size);
  g.fs.put(bv::kCampaignIni, data, size);

  const bv::SimSettings sim = bv::readSimIni(g.fs);
  for (const auto& k : bv::gunneryKeys())
    BVFUZZ_REQUIRE(sim[k.which].value >= k.minimum && sim[k.which].value <= k.maximum);
  BVFUZZ_REQUIRE(bv::writeSimIni(g.fs, sim).ok());
  const bv::SimSettings once = bv::readSimIni(g.fs);
  BVFUZZ_REQUIRE(sameSettings(once, sim));
  BVFUZZ_REQUIRE(bv::writeSimIni(g.fs, once).ok());
  BVFUZZ_REQUIRE(sameSettings(bv::readSimIni(g.fs), once));

  const std::string missions = bv::readMissions(g.fs);
  BVFUZZ_REQUIRE(bv::writeCampaignIni(g.fs, missions).ok());
  const std::string stored = bv::readMissions(g.fs);
  BVFUZZ_REQUIRE(stored == asStored(missions));
  BVFUZZ_REQUIRE(bv::writeCampaignIni(g.fs, stored).ok());
  BVFUZZ_REQUIRE(bv::readMissions(g.fs) == asStored(stored));
  return 0;
}
