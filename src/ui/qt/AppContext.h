#pragma once
// What every screen is handed: the session, the Qt prompter, the main window with
// the menu buttons that other areas take over, and the ways to open screens that
// live in other folders (set by their wiring).

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace bv {

struct Session;
class QtPrompter;

// The main menu's buttons that belong to other areas; the main window fills them in
// when it is made, and each area's wiring enables and connects its own.
struct MainMenuButtons {
  QPushButton* campaigns = nullptr;
  QPushButton* setGameDate = nullptr;
  QPushButton* preferences = nullptr;
  QPushButton* patches = nullptr;
  QPushButton* flyNowDebrief = nullptr;
  QPushButton* inSimSounds = nullptr;
  QPushButton* viewSquadrons = nullptr;
  QPushButton* shellMusic = nullptr;
};

struct AppContext {
  AppContext(Session& s, QtPrompter& p) : session(s), prompter(p) {}

  Session& session;
  QtPrompter& prompter;
  QWidget* mainWindow = nullptr;
  MainMenuButtons menu;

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
