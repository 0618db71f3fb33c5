// Connects the "Logbook" buttons (main menu, opened campaign) to the Logbook window,
// and keeps every mission: at start, on opening a campaign and when the Mission
// Debrief screen loads, the game's log is looked at. The archive lives here, for the
// program's life.

#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "core/GameFs.h"
#include "core/Session.h"
#include "core/Slots.h"
#include "logbook/GameLogbook.h"
#include "logbook/MissionArchive.h"
#include "logbook/MissionKeeper.h"
#include "logbook/qt/LogbookWindow.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/SaveAsDialog.h"

namespace bv {

namespace {

struct LogbookParts {
  explicit LogbookParts(Session& s) : keeper(archive), source(s, archive) {}
  MemoryArchive archive;
  MissionKeeper keeper;
  GameLogbook source;
  QPointer<LogbookWindow> window;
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
  app.lookForMission = [&app, parts] { parts->keeper.look(app.session); };
  app.openLogbook = [&app, parts](int slot) {
    if (!parts->window) {
      auto show = [&app](const KeptMission& m, const Bytes& log) {
        if (app.showDebriefLog) app.showDebriefLog(log, m.region, m.surname);
      };
      auto ask = [&app](QWidget* parent, const PilotEntry& p) { return askReportName(app.session, parent, p); };
      parts->window = new LogbookWindow(app.session, parts->source, show, ask);
    }
    parts->keeper.look(app.session);
    parts->window->reload(parts->source.pilotIdOfSlot(slot));
    parts->window->show();
    parts->window->raise();
    parts->window->activateWindow();
  };
  if (!app.mainWindow) return;
  // After start-up has run, before the user does anything.
  QTimer::singleShot(0, app.mainWindow, [&app] { app.lookForMission(); });
  QPushButton* b = app.menu.logbook;
  if (!b) return;
  b->setEnabled(true);
  QObject::connect(b, &QPushButton::clicked, app.mainWindow, [&app] { app.openLogbook(-1); });
}

}  // namespace bv
