// The campaign history: the snapshot taken before Next Event on a 20 KB campaign
// whose slot folder holds a 1 MB journal (what it costs, and what it adds to the
// store per change), beside a plain read of the same files; and the History window
// opening on a campaign with 10,000 changes, beside a bare window.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <QWidget>

#include "BenchGame.h"
#include "campaign/qt/HistoryWindow.h"
#include "core/Slots.h"
#include "core/SlotHistory.h"
#include "core/Store.h"
#include "support/CampaignFileBuilder.h"

namespace {

using bv::test::CampaignFileBuilder;

bv::Bytes campaignFile(int day) {
  CampaignFileBuilder c;
  // A new date each time, as each Next Event makes: no two contents alike.
  c.dayNumber(static_cast<std::uint16_t>(61600 + day % 3000)).hour(day / 3000 % 24);
  for (int v = 0; v < 230; ++v) c.victory(1 + v % 28, 1 + v % 12, 1917, v % 43);
  std::vector<bv::test::PilotRecord> roster(76);
  for (int i = 0; i < 76; ++i) roster[static_cast<std::size_t>(i)].lastName = "Number" + std::to_string(i) + "*";
  c.roster(roster);
  return c.build();
}

struct HistoryGame : bvbench::BenchGame {
  bv::SlotHistory history{session};
  std::size_t campaignBytes = 0;
  HistoryGame() {
    bv::Bytes c = campaignFile(0);
    campaignBytes = c.size();
    write("campaign/campgn00.dat", c);
    bv::Bytes journal(1 << 20);
    for (std::size_t i = 0; i < journal.size(); ++i) journal[i] = static_cast<std::uint8_t>("Flew today. "[i % 12]);
    write("bv11/pilots/campgn00/journal.txt", journal);
    write("campaign/campgn00.mis", bv::Bytes(3000, 1));
    history.open();
    session.history = &history;
  }
  std::uintmax_t storeBytes() {
    history.store()->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    return std::filesystem::file_size(fs.resolve(bv::kStoreFile));
  }
};

void BM_PlainReadOfTheSlotsFiles(benchmark::State& state) {
  HistoryGame g;
  for (auto _ : state) {
    auto s = bv::readSlotState(g.session, 0);
    benchmark::DoNotOptimize(s);
  }
}

void BM_SnapshotBeforeNextEvent(benchmark::State& state) {
  HistoryGame g;
  int day = 0;
  // The first change keeps the journal; every later one finds it kept.
  g.history.beforeChange({0}, bv::op::kNextEvent);
  g.write("campaign/campgn00.dat", campaignFile(++day));
  g.history.afterChange();
  std::uintmax_t start = g.storeBytes();
  for (auto _ : state) {
    g.history.beforeChange({0}, bv::op::kNextEvent);
    state.PauseTiming();
    // What Next Event writes: the campaign's date.
    g.write("campaign/campgn00.dat", campaignFile(++day));
    g.history.afterChange();
    state.ResumeTiming();
  }
  double added = static_cast<double>(g.storeBytes() - start) / static_cast<double>(state.iterations());
  state.counters["store_bytes_per_change"] = added;
  state.counters["campaign_bytes"] = static_cast<double>(g.campaignBytes);
}

struct LongHistory : HistoryGame {
  LongHistory() {
    history.beforeChange({0}, bv::op::kNextEvent);
    write("campaign/campgn00.dat", campaignFile(1));
    history.afterChange();
    // 9,999 more rows like the first, written straight into the store.
    bv::Store& s = *history.store();
    bv::Store::Transaction t(s);
    for (int i = 1; i < 10000; ++i)
      s.exec("INSERT INTO changes(campaign, at, operation, note, done, b_present, b_date, b_time, b_rank, "
             "b_victories, b_medals, b_status, a_present, a_date, a_time, a_rank, a_victories, a_medals, "
             "a_status) SELECT campaign, at + " + std::to_string(i) + ", operation, note, done, b_present, b_date, "
             "b_time, b_rank, b_victories, b_medals, b_status, a_present, a_date, a_time, a_rank, a_victories, "
             "a_medals, a_status FROM changes WHERE id = 1");
    t.commit();
  }
};

void BM_BareWindow(benchmark::State& state) {
  for (auto _ : state) {
    QWidget w;
    w.resize(800, 400);
    w.show();
    QApplication::processEvents();
  }
}

void BM_HistoryWindowOn10000Changes(benchmark::State& state) {
  LongHistory g;
  for (auto _ : state) {
    bv::HistoryWindow w(g.session, 0);
    w.show();
    QApplication::processEvents();
    if (w.changesView()->model()->rowCount() != 10000) state.SkipWithError("not 10,000 changes");
  }
}

BENCHMARK(BM_PlainReadOfTheSlotsFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotBeforeNextEvent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryWindowOn10000Changes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
