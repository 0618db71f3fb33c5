// refreshCampaign on a campaign with 100 dated and 100 seasonal keys of 20 files
// each: once when the date moved back to the start (every set is copied again), and
// once when nothing has to be transferred (the transfers stop at once).

#include <benchmark/benchmark.h>

#include "BenchGame.h"
#include "core/CampaignFile.h"
#include "core/GameDate.h"
#include "support/CampaignFileBuilder.h"
#include "support/SquadronFileBuilder.h"

namespace {

constexpr int kKeys = 100;
constexpr int kFilesPerKey = 20;
constexpr std::size_t kFileSize = 4096;

struct RefreshGame : bvbench::BenchGame {
  RefreshGame() {
    write("data/squadron.dat",
          bv::test::SquadronFileBuilder().add(bv::test::SquadronRecord{"Jasta 2*", 2, 1, 0, 4, {}, {}}.base(200, 1, 1, 1916)).build());
    bv::test::CampaignFileBuilder c;
    c.date(31, 12, 1919).victory(5, 8, 1916, 36);
    write("campaign/campgn00.dat", c.build());
    write("campaign/backup00.dat", c.build());
    for (int k = 0; k < kKeys; ++k) {
      // Dated keys one every 18 days from 1 August 1915; seasons every 3 days.
      bv::CalendarDate d = *bv::calendarOf(static_cast<bv::DayNumber>(bv::kFirstCovered + 18 * k));
      std::string date = bv::gameDateText(bv::gameDateOf(d.year - 1900, d.month, d.day));
      bv::CalendarDate sd = *bv::calendarOf(static_cast<bv::DayNumber>(61568 + 3 * k));
      char season[8];
      std::snprintf(season, sizeof season, "%02d%02d", sd.month, sd.day);
      for (int f = 0; f < kFilesPerKey; ++f) {
        write("bv11/date/" + date + "/d" + std::to_string(f) + ".dat", bvbench::filler(kFileSize, k * 31 + f));
        write("bv11/seasons/" + std::string(season) + "/s" + std::to_string(f) + ".dat",
              bvbench::filler(kFileSize, k * 37 + f));
      }
    }
    session.prefs.dateChecks = true;
    session.currentSlot = 0;
  }
};

RefreshGame& game() {
  static RefreshGame g;
  return g;
}

void BM_RefreshCopyingEverySet(benchmark::State& state) {
  RefreshGame& g = game();
  for (auto _ : state) {
    g.session.lastTransferDate = 0;
    g.session.currentDate = 0;
    bv::refreshCampaign(g.session, bv::CampaignState::Open);
  }
  state.counters["files"] = 2.0 * kKeys * kFilesPerKey;
}
BENCHMARK(BM_RefreshCopyingEverySet)->Unit(benchmark::kMillisecond);

void BM_RefreshNothingToTransfer(benchmark::State& state) {
  RefreshGame& g = game();
  bv::refreshCampaign(g.session, bv::CampaignState::Open);
  for (auto _ : state) bv::refreshCampaign(g.session, bv::CampaignState::Open);
}
BENCHMARK(BM_RefreshNothingToTransfer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
