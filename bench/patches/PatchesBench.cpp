// Adding and removing a patch of 3,000 files, and `cp -r` of the same patch tree
// in the same run: the add should copy at 0.8 of cp's rate or better. rm of the
// same files with cp of the backed-up originals is the plain cost beside the removal.
//
// The patch has the shape of a large skin and data pack: most files go to the
// game's shellpat and simpatch folders, some replace files the game already has
// (and come back from the backup on removal), and a dated set is staged.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "core/GameFs.h"
#include "core/PlayerLauncher.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "patches/PatchManager.h"
#include "patches/PatchPlan.h"
#include "support/QuietSeams.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 3000;
constexpr std::size_t kFileSize = 4096;



void writeFile(const fs::path& p, char fill) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << std::string(kFileSize, fill);
}

struct Game {
  fs::path root = fs::temp_directory_path() / ("bv11-bench-" + std::to_string(::getpid()));
  fs::path program = root / "game" / "bv11";

  Game() {
    fs::remove_all(root);
    const char* folders[] = {"shellpat", "simpatch", "sounds"};
    for (int i = 0; i < kFiles; ++i) {
      std::string name = "f" + std::to_string(i) + ".dat";
      fs::path rel = i % 10 == 9 ? fs::path("date") / "160101" / name : fs::path(folders[i % 3]) / name;
      writeFile(program / "patches" / "BIG" / rel, 'p');
      // A third of the pack replaces files the game already has, and backed up:
      // removing the patch restores those.
      if (i % 3 == 0 && i % 10 != 9) {
        writeFile(root / "game" / "data" / rel, 'g');
        writeFile(program / "rbbackup" / "data" / rel, 'g');
      }
    }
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

  // As Add runs it: each replaced file is kept first, and the kept copies go at the end.
  void add() {
    bv::runPlan(session, bv::planAdd(files, {}, "BIG"), {}, {bv::kPatchKeepFolder, false});
    fs::remove_all(game.program / bv::kPatchKeepFolder);
  }
  void remove() { bv::runPlan(session, bv::planRemove(files, {}, "BIG")); }
};

void BM_AddPatch(benchmark::State& state) {
  Run r;
  for (auto _ : state) {
    r.add();
    state.PauseTiming();
    r.remove();
    state.ResumeTiming();
  }
  state.counters["files/s"] = benchmark::Counter(kFiles * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

void BM_RemovePatch(benchmark::State& state) {
  Run r;
  for (auto _ : state) {
    state.PauseTiming();
    r.add();
    ::sync();  // deleting files already on disk is what a user's removal does
    state.ResumeTiming();
    r.remove();
  }
  state.counters["files/s"] = benchmark::Counter(kFiles * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

// cp -r of the same patch tree into the same places (the game's data folders and
// the program's date folder, over the same existing files), reset between runs by
// the removal as the add is.
void BM_CpTree(benchmark::State& state) {
  Run r;
  fs::path patch = r.game.program / "patches" / "BIG";
  auto q = [](const fs::path& p) { return "'" + p.string() + "'"; };
  std::string cmd = "cp -r " + q(patch / "shellpat") + " " + q(patch / "simpatch") + " " + q(patch / "sounds") + " " +
                    q(r.game.root / "game" / "data") + " && cp -r " + q(patch / "date") + " " + q(r.game.program);
  for (auto _ : state) {
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("cp failed");
    state.PauseTiming();
    r.remove();
    state.ResumeTiming();
  }
  state.counters["files/s"] = benchmark::Counter(kFiles * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

// The same removal in the shell: rm of the patch's files where they went, and cp
// of the backed-up originals back, reset between runs by the add.
void BM_RmTree(benchmark::State& state) {
  Run r;
  fs::path data = r.game.root / "game" / "data";
  auto q = [](const fs::path& p) { return "'" + p.string() + "'"; };
  std::string cmd = "rm " + q(data / "shellpat") + "/f*.dat " + q(data / "simpatch") + "/f*.dat " + q(data / "sounds") +
                    "/f*.dat " + q(r.game.program / "date" / "160101") + "/f*.dat && cp -r " +
                    q(r.game.program / "rbbackup" / "data") + "/. " + q(data);
  for (auto _ : state) {
    state.PauseTiming();
    r.add();
    ::sync();
    state.ResumeTiming();
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("rm failed");
  }
  state.counters["files/s"] = benchmark::Counter(kFiles * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_AddPatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RemovePatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CpTree)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RmTree)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
