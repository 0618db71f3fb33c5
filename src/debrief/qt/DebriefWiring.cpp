// Connects "Fly Now Debrief" on the main menu and the Campaigns screen's hook to the
// Mission Debrief screen. The debrief state lives here, for the program's life.

#include <QPointer>
#include <QPushButton>
#include <memory>

#include "core/Prompter.h"
#include "core/Session.h"
#include "debrief/qt/DebriefScreen.h"
#include "ui/qt/AppContext.h"

namespace bv {

void wireDebrief(AppContext& app) {
  auto state = std::make_shared<DebriefState>();
  auto screen = std::make_shared<QPointer<DebriefScreen>>();
  app.openDebrief = [&app, state, screen](QWidget*, bool fromCampaign) {
    BusyScope busy(app.session.prompter);
    if (!fromCampaign) app.session.currentSlot = kNoSlot;
    // One screen at a time: opening again starts it afresh.
    if (*screen) (*screen)->close();
    auto* w = new DebriefScreen(app, *state);
    *screen = w;
    w->open();
  };
  app.showDebriefLog = [&app, state, screen](const Bytes& log, const std::string& region, const std::string& surname) {
    if (*screen) (*screen)->close();
    auto* w = new DebriefScreen(app, *state);
    *screen = w;
    w->openLog(log, region, surname);
  };
  if (!app.mainWindow) return;
  QPushButton* b = app.menu.flyNowDebrief;
  b->setEnabled(true);
  QObject::connect(b, &QPushButton::clicked, app.mainWindow, [&app] { app.openDebrief(app.mainWindow, false); });
}

}  // namespace bv
