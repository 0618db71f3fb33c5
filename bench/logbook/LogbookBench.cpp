// The Logbook opening on 100 pilots with 200 kept missions each in the store (pilots
// read from their campaign files, the missions' counts and dates from bv11.db, the
// first pilot's charts and missions shown, the window painted), beside a bare window shown and painted; and the export of a career of
// 200 one-hour missions (a map, an altitude graph and a report each, and the three
// charts) as one HTML file, beside a plain write of the same number of bytes.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <memory>
#include <optional>

#include "core/Session.h"
#include "core/Slots.h"
#include "core/Store.h"
#include "debrief/DebriefRecord.h"
#include "logbook/GameLogbook.h"
#include "logbook/MissionArchive.h"
#include "logbook/MissionFacts.h"
#include "logbook/StoreArchive.h"
#include "logbook/qt/LogbookExport.h"
#include "logbook/qt/LogbookWindow.h"
#include "support/CampaignFileBuilder.h"
#include "support/DebriefFileBuilder.h"
#include "support/GameFolder.h"

namespace {

using bv::test::CampaignFileBuilder;
using bv::test::DebriefFileBuilder;

// A mission of `minutes` over Flanders, made distinct by `n`.
bv::Bytes mission(int minutes, int n) {
  DebriefFileBuilder b;
  for (int i = 0; i < minutes * 12; ++i) {
    b.track(std::uint32_t(1200000 + (i * 1700 + n * 37) % 1500000), std::uint32_t(2600000 + (i * 900) % 900000),
            std::uint32_t(20000 + (i % 300) * 250));
    if (i % 60 == 0) b.hit(0, std::uint8_t(i % 43), std::uint8_t(i % 4), std::uint8_t(i % 12));
    if (i % 150 == 0) b.crash(6, std::uint32_t(1500000 + i * 700), 3000000, std::uint8_t(i % 4), std::uint8_t(i % 12));
  }
  return b.bytes();
}

struct Game {
  explicit Game(int pilots, int missionsEach, int minutes) {
    bv::Store::Opening opening;
    store = bv::Store::open(g.fs, bv::kStoreFile, "20240305", opening);
    archive.emplace(*store);
    // Laying out the game only: the runs measured write nothing.
    store->exec("PRAGMA synchronous = OFF");
    for (const char* m : {"alsace.bmp", "flanders.bmp", "marne.bmp", "verdun.bmp"}) {
      QImage img(460, 460, QImage::Format_RGB32);
      img.fill(QColor(200, 190, 150));
      img.save(QString::fromStdString(g.real(m).string()), "BMP");
    }
    for (int slot = 0; slot < pilots; ++slot) {
      CampaignFileBuilder b;
      b.player.lastName = "Pilot" + std::to_string(slot) + "*";
      b.location(200).squadronName("Jasta " + std::to_string(slot)).date(1, 3, 1917);
      for (int v = 0; v < 40; ++v) b.victory(1 + v % 28, 1 + v % 12, 1916 + v % 2, v % 43);
      for (int m = 0; m < 4; ++m) b.medal(1 + m, 1 + m, 1917, m);
      g.write(bv::slotNames(slot).campaignFile, b.build());
      for (int k = 0; k < missionsEach; ++k) {
        bv::Bytes log = mission(minutes, slot * 1000 + k);
        bv::KeptMission m;
        m.slot = slot;
        m.career = bv::careerKey("Otto ", "Pilot" + std::to_string(slot) + " ", 61500);  // the builder's enlistment
        m.pilot = "Otto Pilot" + std::to_string(slot);
        m.surname = "Pilot" + std::to_string(slot) + " ";
        m.campaignDate = bv::gameDateOf(16, 1 + k % 12, 1 + k % 28);
        m.region = "Flanders";
        m.facts = bv::missionFacts(bv::debriefDataOf(log), m.region);
        archive->keep(m, log);
      }
    }
    store->exec("PRAGMA synchronous = FULL");
  }
  bv::test::GameFolder g;
  std::unique_ptr<bv::Store> store;
  std::optional<bv::StoreArchive> archive;
  bv::GameLogbook source{g.session, *archive};
};

void BM_OpenLogbook100Pilots200MissionsEach(benchmark::State& state) {
  Game game(100, 200, 10);
  for (auto _ : state) {
    auto* w = new bv::LogbookWindow(game.g.session, game.source, {}, {});
    w->reload();
    w->show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(w->missionList());
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  state.counters["pilots"] = 100;
  state.counters["missions"] = 20000;
}
BENCHMARK(BM_OpenLogbook100Pilots200MissionsEach)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_BareWindow(benchmark::State& state) {
  for (auto _ : state) {
    auto* w = new QWidget;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->resize(1000, 720);
    w->show();
    QApplication::processEvents();
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMillisecond);

void BM_Export200MissionCareer(benchmark::State& state) {
  Game game(1, 200, 60);
  std::vector<bv::PilotEntry> pilots = game.source.pilots();
  const QString path = QString::fromStdString(game.g.real("career.html").string());
  for (auto _ : state) {
    bv::ReportInput in = bv::reportInput(game.g.session, game.source, pilots[0]);
    std::string problem = bv::writeReport(game.g.session, in, path);
    if (!problem.empty()) state.SkipWithError(problem.c_str());
  }
  state.counters["reportMB"] = double(game.g.fs.length("career.html")) / 1e6;
}
BENCHMARK(BM_Export200MissionCareer)->Unit(benchmark::kMillisecond)->MinTime(2);

// The floor of the export: writing a file of the report's size.
void BM_WriteSameBytes(benchmark::State& state) {
  Game game(1, 200, 60);
  std::vector<bv::PilotEntry> pilots = game.source.pilots();
  bv::ReportInput in = bv::reportInput(game.g.session, game.source, pilots[0]);
  bv::writeReport(game.g.session, in, QString::fromStdString(game.g.real("career.html").string()));
  bv::Bytes same = game.g.read("career.html");
  for (auto _ : state) benchmark::DoNotOptimize(game.g.fs.writeWhole("copy.html", same));
  state.counters["reportMB"] = double(same.size()) / 1e6;
}
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
