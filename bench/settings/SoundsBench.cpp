// A 1 GB sounds.txt whose first 60 lines are the sounds: reading the list, and
// opening the real Simulator Sound Files screen on it, cost what the first lines
// cost, not what the file weighs. BM_ReadFirstPiece is the plain cost of the bytes
// the reader needs; the worst file for the reader, one line of 1 GB, is measured
// too (it must be scanned to its end to find where the first line stops).
//
// Memory: "peakMB" is the process's peak resident size after the runs, with the
// file never held in memory (it is written in 1 MB pieces).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "core/Session.h"
#include "settings/SoundList.h"
#include "settings/qt/SoundsScreen.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/QtPrompter.h"
#include "support/GameFolder.h"

namespace {

constexpr std::size_t kFileBytes = std::size_t{1} << 30;

double peakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// A game folder whose sounds.txt is `head` followed by filler up to 1 GB.
std::unique_ptr<bv::test::GameFolder> gigabyteSounds(const std::string& head, char filler) {
  auto g = std::make_unique<bv::test::GameFolder>();
  g->write("blank.wav", "RIFF silence");
  std::ofstream out(g->real("sounds.txt"), std::ios::binary);
  out << head;
  std::string piece(1 << 20, filler);
  for (std::size_t n = head.size(); n < kFileBytes; n += piece.size())
    out.write(piece.data(), static_cast<std::streamsize>(std::min(piece.size(), kFileBytes - n)));
  return g;
}

std::string sixtySounds() {
  std::string head;
  for (int i = 0; i < 60; ++i) head += "snd" + std::to_string(10000 + i) + (i % 7 ? "-" : "x") + "Sound\r\n";
  return head;
}

bv::test::GameFolder& manyLines() {
  // Sixty sounds, then a gigabyte of further lines that are never used.
  static auto g = gigabyteSounds(sixtySounds(), '\r');
  return *g;
}

void BM_LoadSoundListOfAGigabyteFile(benchmark::State& state) {
  auto& g = manyLines();
  for (auto _ : state) benchmark::DoNotOptimize(bv::loadSoundList(g.fs));
  state.counters["fileMB"] = static_cast<double>(g.fs.length("sounds.txt")) / 1e6;
  state.counters["peakMB"] = peakMegabytes();
}
BENCHMARK(BM_LoadSoundListOfAGigabyteFile)->Unit(benchmark::kMillisecond);

void BM_OpenSoundsScreenOnAGigabyteFile(benchmark::State& state) {
  auto& g = manyLines();
  bv::QtPrompter prompter;
  bv::AppContext app{g.session, prompter};
  for (auto _ : state) {
    bv::SoundsScreen screen(app);
    screen.open();  // reads the list, mutes the marked sounds again, shows the boxes
    QApplication::processEvents();
    screen.hide();
  }
  state.counters["peakMB"] = peakMegabytes();
}
BENCHMARK(BM_OpenSoundsScreenOnAGigabyteFile)->Unit(benchmark::kMillisecond);

void BM_ReadFirstPiece(benchmark::State& state) {
  auto& g = manyLines();
  std::string path = g.real("sounds.txt").string();
  std::vector<char> buf(64 * 1024);
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    benchmark::DoNotOptimize(std::fread(buf.data(), 1, buf.size(), f));
    std::fclose(f);
  }
}
BENCHMARK(BM_ReadFirstPiece)->Unit(benchmark::kMillisecond);

void BM_LoadSoundListOfOneGigabyteLine(benchmark::State& state) {
  static auto g = gigabyteSounds("", 'z');
  for (auto _ : state) benchmark::DoNotOptimize(bv::loadSoundList(g->fs));
  state.counters["peakMB"] = peakMegabytes();
}
BENCHMARK(BM_LoadSoundListOfOneGigabyteLine)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
