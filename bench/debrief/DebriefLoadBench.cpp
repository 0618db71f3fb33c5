// A three-hour mission (2,160 track records, one every 5 seconds, plus strikes,
// crashes and a status event): the debrief load with its report and crash.txt,
// the altitude graph, the flight path and the crash dots painted, as the screen
// does on opening and "Display Flight Path". BM_ReadOnly is the plain cost of
// reading the same bytes.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>

#include "core/Session.h"
#include "debrief/DebriefLoad.h"
#include "debrief/MapOverlay.h"
#include "debrief/qt/DrawingPainter.h"
#include "support/DebriefFileBuilder.h"
#include "support/GameFolder.h"

namespace {

bv::Bytes threeHourMission() {
  bv::test::DebriefFileBuilder b;
  for (int i = 0; i < 2160; ++i) {
    b.track(1000000 + i * 900, 1500000 + (i % 400) * 3000, 20000 + (i % 300) * 250);
    if (i % 40 == 0) b.hit(0, static_cast<std::uint8_t>(i % 43), static_cast<std::uint8_t>(i % 4), static_cast<std::uint8_t>(i % 12));
    if (i % 90 == 0) b.hitOnPlayer(3).playerHit(0);
    if (i % 120 == 0) b.crash(i % 240 ? 6 : 7, 1000000 + i * 900, 1500000, static_cast<std::uint8_t>(i % 4), static_cast<std::uint8_t>(i % 12));
  }
  b.status(2);
  return b.bytes();
}

void BM_LoadAndDrawThreeHourMission(benchmark::State& state) {
  bv::test::GameFolder g;
  g.session.region = "Flanders";
  g.write("..\\debrief.dat", threeHourMission());
  bv::DebriefState st;
  QImage map(bv::kMapSize, bv::kMapSize, QImage::Format_RGB32);
  for (auto _ : state) {
    bool loaded = bv::loadDebrief(g.session, st, bv::CampaignState::Closed);
    QImage graph = bv::renderDrawing(st.result.graph);
    auto path = bv::flightPathOf(g.session, st, bv::CampaignState::Closed);
    bv::paintDrawing(map, *path);
    bv::paintDrawing(map, bv::crashDots(bv::readDebriefData(g.fs, st.dataPath)));
    benchmark::DoNotOptimize(loaded);
    benchmark::DoNotOptimize(graph.constBits());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(g.fs.length("..\\debrief.dat")));
  state.counters["records"] = static_cast<double>(g.fs.length("..\\debrief.dat") / bv::kRecordSize);
}
BENCHMARK(BM_LoadAndDrawThreeHourMission)->Unit(benchmark::kMillisecond);

// The worst file for the bound: 100 MB of crash records, each a report line with
// a nearest-town lookup; only the first kMaxRecords are read.
void BM_LoadHundredMegabytesOfCrashes(benchmark::State& state) {
  bv::test::GameFolder g;
  g.session.region = "Flanders";
  bv::test::DebriefFileBuilder one;
  one.crash(6, 2000000, 2000000, 1, 2);
  bv::Bytes chunk;
  for (int i = 0; i < 100000; ++i) chunk.insert(chunk.end(), one.bytes().begin(), one.bytes().end());
  g.write("..\\debrief.dat", bv::Bytes{});
  for (int i = 0; i < 34; ++i) g.fs.append("..\\debrief.dat", chunk);  // 102 MB
  bv::DebriefState st;
  for (auto _ : state) {
    g.prompter.clear();
    benchmark::DoNotOptimize(bv::loadDebrief(g.session, st, bv::CampaignState::Closed));
    QImage graph = bv::renderDrawing(st.result.graph);
    benchmark::DoNotOptimize(graph.constBits());
  }
  state.counters["fileMB"] = static_cast<double>(g.fs.length("..\\debrief.dat")) / 1e6;
}
BENCHMARK(BM_LoadHundredMegabytesOfCrashes)->Unit(benchmark::kMillisecond);

// Half strikes, half crashes that no strike names: every crash looks for its strike.
void BM_LoadStrikesAndCrashesAtTheBound(benchmark::State& state) {
  bv::test::GameFolder g;
  g.session.region = "Marne";
  bv::test::DebriefFileBuilder b;
  for (std::size_t i = 0; i < bv::kMaxRecords / 2; ++i) b.hit(0, 6, 1, 1).crash(6, 1000000, 1000000, 2, 2);
  g.write("..\\debrief.dat", b.bytes());
  bv::DebriefState st;
  for (auto _ : state) benchmark::DoNotOptimize(bv::loadDebrief(g.session, st, bv::CampaignState::Closed));
}
BENCHMARK(BM_LoadStrikesAndCrashesAtTheBound)->Unit(benchmark::kMillisecond);

void BM_ReadOnly(benchmark::State& state) {
  bv::test::GameFolder g;
  g.write("..\\debrief.dat", threeHourMission());
  for (auto _ : state) benchmark::DoNotOptimize(g.fs.readAll("..\\debrief.dat"));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(g.fs.length("..\\debrief.dat")));
}
BENCHMARK(BM_ReadOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
