#pragma once
// The shared state of bv11: one instance lives in main() and is handed to every
// screen and operation. The seams (files, prompts, player, clock, random numbers)
// come in here so tests can replace them.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/CampaignInfo.h"
#include "core/CampaignState.h"
#include "core/GameDate.h"
#include "core/OperationJournal.h"
#include "core/Preferences.h"
#include "core/Roster.h"
#include "core/Slots.h"
#include "core/Squadron.h"

namespace bv {

class GameFs;
class Prompter;
class PlayerLauncher;
class SlotHistory;

struct Session {
  Session(GameFs& f, Prompter& p, PlayerLauncher& l) : fs(f), prompter(p), player(l) {}

  GameFs& fs;
  Prompter& prompter;
  PlayerLauncher& player;
  // Seconds since the epoch; the random source draws in [0, 1) and is seeded from it.
  std::function<std::int64_t()> clock = defaultClock;
  std::function<double()> random = defaultRandom();
  // The campaign history (bv11.db); none in tests that do not look at it.
  SlotHistory* history = nullptr;
  // The records of operations over many files, and who resumes each kind.
  OperationJournal journal;

  int currentSlot = kNoSlot;
  // The Campaigns screen's state: set when the user opens a campaign (and by the
  // screens that act on one), cleared by the campaign list and the main menu. The
  // readers never look here; their callers pass campaignState().
  bool campaignOpen = false;
  bool campaignsShown = false;

  GameDate currentDate = 0;
  GameDate lastTransferDate = 0;
  CalendarDate lastConversion;  // fromDayNumber keeps it for days in no year
  std::string region;

  Preferences prefs;
  CampaignInfo campaign;
  CampaignInfo backup;
  RosterLocation rosterLocation;
  std::vector<RosterPilot> roster;
  SquadronInfo squadrons;
  PlaneNameTable planeNames;
  std::vector<std::string> changeList;  // the aircraft code change list, file order

  DateParts dateParts() const { return partsOf(currentDate); }
  CampaignState campaignState() const { return campaignOpen ? CampaignState::Open : CampaignState::Closed; }

 private:
  static std::int64_t defaultClock();
  static std::function<double()> defaultRandom();
};

}  // namespace bv
