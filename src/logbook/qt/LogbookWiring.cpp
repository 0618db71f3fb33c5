// Connects the "Logbook" buttons (main menu, opened campaign) to the Logbook window,
// and keeps every mission: at start (main() calls lookForMission once the store is
// open), on opening a campaign and when the Mission Debrief screen loads, the game's
// log is looked at. The missions are kept in the
// program's store (opened with the history after start-up); while the store is off
// (written by a newer bv11, or not to be opened: the history has said so), they are
// kept for this run only.

#include <QPointer>
#include <QPushButton>
#include <memory>
#include <optional>

#include "core/GameFs.h"
#include "core/Session.h"
#include "core/SlotHistory.h"
#include "core/Slots.h"
#include "logbook/GameLogbook.h"
#include "logbook/MissionArchive.h"
#include "logbook/MissionKeeper.h"
#include "logbook/StoreArchive.h"
#include "logbook/qt/LogbookWindow.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/SaveAsDialog.h"

namespace bv {

namespace {

class LogbookParts {
 public:
  explicit LogbookParts(Session& s) : s_(s) {}
  MissionKeeper& keeper() { return ready(), *keeper_; }
  GameLogbook& source() { return ready(), *source_; }
  QPointer<LogbookWindow> window;

 private:
  // The archive is chosen at first use, once the store has been opened.
  void ready() {
    if (keeper_) return;
    Store* store = s_.history ? s_.history->store() : nullptr;
    MissionArchive* archive = &memory_;
    if (store) archive = &stored_.emplace(*store);
    keeper_ = std::make_unique<MissionKeeper>(*archive);
    source_ = std::make_unique<GameLogbook>(s_, *archive);
  }

  Session& s_;
  MemoryArchive memory_;
  std::optional<StoreArchive> stored_;
  std::unique_ptr<MissionKeeper> keeper_;
  std::unique_ptr<GameLogbook> source_;
};

QString askReportName(Session& s, QWidget* parent, const PilotEntry& p) {
  std::string folder = p.slot >= 0 ? slotNames(p.slot).pilotFolder : std::string("maps");
  s.fs.makeDir(folder.substr(0, folder.find('\\')));
  s.fs.makeDir(folder);
  SaveAsResult r = askFileName(s, parent, {"Export Report", "", qs(s.fs.nativePath(folder)), "logbook.html", ""});
  return r.name.isEmpty() ? QString() : r.fullPath;
}

}  // namespace

void wireLogbook(AppContext& app) {
  auto parts = std::make_shared<LogbookParts>(app.session);
  app.lookForMission = [&app, parts] { parts->keeper().look(app.session); };
  app.openLogbook = [&app, parts](int slot) {
    if (!parts->window) {
      auto show = [&app](const KeptMission& m, const Bytes& log) {
        if (app.showDebriefLog) app.showDebriefLog(log, m.region, m.surname);
      };
      auto ask = [&app](QWidget* parent, const PilotEntry& p) { return askReportName(app.session, parent, p); };
      parts->window = new LogbookWindow(app.session, parts->source(), show, ask);
    }
    parts->keeper().look(app.session);
    parts->window->reload(parts->source().pilotIdOfSlot(slot));
    parts->window->show();
    parts->window->raise();
    parts->window->activateWindow();
  };
  if (!app.mainWindow) return;
  QPushButton* b = app.menu.logbook;
  if (!b) return;
  b->setEnabled(true);
  QObject::connect(b, &QPushButton::clicked, app.mainWindow, [&app] { app.openLogbook(-1); });
}

}  // namespace bv
