#pragma once
// What every screen is handed: the session, the Qt prompter, the main window, and
// the ways to open screens that live in other folders (set by their wiring).

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;

namespace bv {

struct Session;
class QtPrompter;
class MainWindow;

struct AppContext {
  AppContext(Session& s, QtPrompter& p) : session(s), prompter(p) {}

  Session& session;
  QtPrompter& prompter;
  MainWindow* mainWindow = nullptr;

  // Mission Debrief screen; fromCampaign: opened for the open campaign slot.
  std::function<void(QWidget* opener, bool fromCampaign)> openDebrief;
  // Modify Campaign screen, opened from the Campaigns screen (which it hides) with
  // that screen's summary line, which gets the Modify screen's summary on the way back.
  std::function<void(QWidget* campaignsScreen, QLabel* campaignsSummary)> openModifyCampaign;
};

// Each area of the program enables and connects its main-menu buttons here.
void wireCampaign(AppContext& app);
void wireModify(AppContext& app);
void wirePatches(AppContext& app);
void wireDebrief(AppContext& app);
void wireSettings(AppContext& app);

}  // namespace bv
