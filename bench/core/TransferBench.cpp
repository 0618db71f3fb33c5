// transferForDate copying 2,000 files (100 dated keys of 20 files) into simpatch,
// beside cp -r of the same folders into a fresh folder, timed in the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "BenchGame.h"
#include "core/GameDate.h"
#include "core/Transfer.h"

namespace {

constexpr int kKeys = 100;
constexpr int kFilesPerKey = 20;
constexpr std::size_t kFileSize = 16 * 1024;

struct TransferGame : bvbench::BenchGame {
  TransferGame() {
    for (int k = 0; k < kKeys; ++k) {
      std::string key = bv::gameDateText(160101 + k / 28 * 100 + k % 28 + 1 - 1);
      for (int f = 0; f < kFilesPerKey; ++f)
        write("bv11/date/" + key + "/f" + std::to_string(k) + "_" + std::to_string(f) + ".dat",
              bvbench::filler(kFileSize, k * 131 + f));
    }
    session.prefs.dateChecks = true;
  }
};

TransferGame& game() {
  static TransferGame g;
  return g;
}

constexpr std::int64_t kBytes = std::int64_t{kKeys} * kFilesPerKey * kFileSize;

// cp -r keeps the key folders; the transfer puts all files into one folder, where
// every new name costs the file system a longer directory search. The flat copy is
// the same work as the transfer: every file of every key into one folder.
void cpInto(benchmark::State& state, const std::string& copy) {
  TransferGame& g = game();
  const bool fresh = state.range(0) == 0;
  const std::string target = g.real("cpcopy").string();
  const std::string clear = "rm -rf '" + target + "'";
  const std::string cmd = copy + " '" + target + "'";
  std::filesystem::create_directories(target);
  for (auto _ : state) {
    if (fresh && (std::system(clear.c_str()) != 0 || !std::filesystem::create_directories(target)))
      state.SkipWithError("clearing failed");
    auto t0 = std::chrono::steady_clock::now();
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("cp failed");
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
  state.SetItemsProcessed(state.iterations() * kKeys * kFilesPerKey);
}

// Both copies run into an empty folder (fresh), or over the copies of the run before
// (overwrite: the file system then truncates every target, which costs more).
void BM_CpRecursive2000Files(benchmark::State& state) {
  cpInto(state, "cp -r '" + game().real("bv11/date").string() + "/.'");
}
BENCHMARK(BM_CpRecursive2000Files)->ArgName("overwrite")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CpFlat2000Files(benchmark::State& state) {
  cpInto(state, "cp '" + game().real("bv11/date").string() + "'/*/*");
}
BENCHMARK(BM_CpFlat2000Files)->ArgName("overwrite")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_TransferForDate2000Files(benchmark::State& state) {
  TransferGame& g = game();
  const bool fresh = state.range(0) == 0;
  const std::string simpatch = g.real("data/simpatch").string();
  for (auto _ : state) {
    if (fresh) {
      std::filesystem::remove_all(simpatch);
      std::filesystem::create_directories(simpatch);
    }
    g.session.lastTransferDate = 0;
    g.session.currentDate = 0;
    auto t0 = std::chrono::steady_clock::now();
    bv::transferForDate(g.session, 191231, bv::CampaignState::Closed);
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
  state.SetItemsProcessed(state.iterations() * kKeys * kFilesPerKey);
}
BENCHMARK(BM_TransferForDate2000Files)->ArgName("overwrite")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
