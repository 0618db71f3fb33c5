#pragma once
// What every screen is handed: the session, the Qt prompter, the main window with
// the menu buttons that other areas take over, and the ways to open screens that
// live in other folders (set by their wiring).

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
  QPushButton* logbook = nullptr;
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
  // Mission Debrief screen on a kept mission's log, shown as the last mission is, with
  // the region and the pilot's surname of the campaign it was flown in.
  std::function<void(const std::vector<std::uint8_t>& log, const std::string& region, const std::string& surname)>
      showDebriefLog;
  // Logbook window, selecting the pilot of the campaign in the slot (-1: none).
  std::function<void(int slot)> openLogbook;
  // Keeps the game's ..\debrief.dat in the logbook when it is unlike every kept one.
  std::function<void()> lookForMission;
};

// Each area of the program enables and connects its main-menu buttons here.
void wireCampaign(AppContext& app);
void wireModify(AppContext& app);
void wirePatches(AppContext& app);
void wireDebrief(AppContext& app);
void wireSettings(AppContext& app);
void wireLogbook(AppContext& app);

}  // namespace bv
