// The patch ledger's costs, each beside its plain peer in the same run:
// - Verify of 3,000 installed files (50 MB, warm cache) beside `xxhsum -H2` over the
//   same files: Verify should take at most 1.5 times as long.
// - Add of the same 3,000 files with the ledger (each file hashed and recorded) beside
//   the same Add with the store off: at most 1.1 times as long.
// Each pair runs interleaved, ten times, with min, median and max.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/GameFs.h"
#include "core/Session.h"
#include "core/SlotHistory.h"
#include "patches/InstalledFiles.h"
#include "patches/PatchManager.h"
#include "support/QuietSeams.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 3000;
constexpr std::size_t kFileSize = 50u * 1024 * 1024 / kFiles;  // 50 MB in all

struct Game {
  fs::path root = fs::temp_directory_path() / ("bv11-ledger-bench-" + std::to_string(::getpid()));
  fs::path program = root / "game" / "bv11";
  fs::path data = root / "game" / "data";

  Game() {
    fs::remove_all(root);
    const char* folders[] = {"shellpat", "simpatch", "sounds"};
    std::string bytes(kFileSize, '\0');
    for (int i = 0; i < kFiles; ++i) {
      for (std::size_t k = 0; k < bytes.size(); k += 64) bytes[k] = static_cast<char>(i + k);
      fs::path p = program / "patches" / "BIG" / folders[i % 3] / ("f" + std::to_string(i) + ".dat");
      fs::create_directories(p.parent_path());
      std::ofstream(p, std::ios::binary) << bytes;
    }
    fs::create_directories(data);
    fs::create_directories(program / "rbbackup" / "data");
  }
  ~Game() { fs::remove_all(root); }
};

struct Run {
  Game game;
  bv::GameFs files{game.program};
  bv::test::QuietPrompter prompter{true};
  bv::test::NoPlayer player;
  bv::Session session{files, prompter, player};
  bv::SlotHistory history{session};
  std::vector<std::string> inUse;

  Run() {
    session.prefs.backupsPerformed = true;
    history.open();
  }
  void add(bool ledger) {
    session.history = ledger ? &history : nullptr;
    bv::addPatch(session, inUse, "BIG");
  }
  void remove() {
    bv::removePatch(session, inUse, 0);
    session.history = &history;
  }
};

Run& run() {
  static Run r;
  return r;
}

void addBench(benchmark::State& state, bool ledger) {
  Run& r = run();
  if (!r.inUse.empty()) r.remove();
  for (auto _ : state) {
    r.add(ledger);
    state.PauseTiming();
    r.remove();
    state.ResumeTiming();
  }
  state.counters["files/s"] = benchmark::Counter(kFiles * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

void BM_AddWithLedger(benchmark::State& state) { addBench(state, true); }
void BM_AddWithoutLedger(benchmark::State& state) { addBench(state, false); }

// The patch installed once and recorded; Verify and xxhsum then read the same files.
void installOnce() {
  Run& r = run();
  if (r.inUse.empty()) r.add(true);
}

void BM_Verify(benchmark::State& state) {
  installOnce();
  std::size_t checked = 0;
  for (auto _ : state) {
    auto result = bv::verifyInstalled(bv::installedFiles(run().session));
    checked = result.checked;
    benchmark::DoNotOptimize(result);
  }
  if (checked != kFiles) state.SkipWithError("not every file was checked");
  state.counters["MB/s"] = benchmark::Counter(50.0 * static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate);
}

void BM_XxhsumH2(benchmark::State& state) {
  installOnce();
  auto q = [](const fs::path& p) { return "'" + p.string() + "'"; };
  const fs::path& data = run().game.data;
  std::string cmd = "cd " + q(data) + " && xxhsum -H2 shellpat/f*.dat simpatch/f*.dat sounds/f*.dat >/dev/null";
  for (auto _ : state)
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("xxhsum failed (Debian package xxhash)");
  state.counters["MB/s"] = benchmark::Counter(50.0 * static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate);
}

double minOf(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double maxOf(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

}  // namespace

#define LEDGER_BENCH(fn)                                                                                      \
  BENCHMARK(fn)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(10)->ComputeStatistics("min", minOf) \
      ->ComputeStatistics("max", maxOf)
LEDGER_BENCH(BM_AddWithLedger);
LEDGER_BENCH(BM_AddWithoutLedger);
LEDGER_BENCH(BM_Verify);
LEDGER_BENCH(BM_XxhsumH2);

// The repetitions of each pair run interleaved, so that a busy spell of a shared
// machine falls on both; a flag given on the command line still wins.
int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  std::string interleaved = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleaved.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
