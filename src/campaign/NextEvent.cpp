/*
 * Moves the open campaign's date forward, either by a random step or to the last day of a leave,
 * and awards medals that have come due. Both operations open a SlotChange, refresh the campaign
 * and stop for a pilot whose status rules out going on; only then do they compare today with the
 * next event date. Each date written stays before that event unless there is no day to spare. A
 * refresh follows each write, because later steps read s.campaign and not the file.
 */
#include "campaign/NextEvent.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/CampaignFile.h"
#include "core/CampaignWriters.h"
#include "core/GameDate.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/SlotHistory.h"
#include "core/SquadronFile.h"
#include "core/Tables.h"

namespace bv {

namespace {

constexpr const char* kStepRangeRefused = "Max Step Time must be greater than Min Step Time";
constexpr const char* kNoLeave = "There is no leave available at this time - re-apply later.";
constexpr const char* kTimeNotAdvanced =
    "Time was not advanced. (See Preferences and choose 'Step Time' if you want Brevant to "
    "progress time.";

struct Threshold {
  int medal, victories;
};
// Per nation: medal number and the victories it needs.
const std::vector<Threshold> kThresholds[4] = {
    {{9, 80}, {10, 40}, {11, 20}, {12, 15}, {13, 6}, {14, 1}},
    {{6, 40}, {7, 5}, {8, 30}},
    {{6, 40}, {7, 5}, {8, 30}, {0, 40}, {1, 30}, {2, 15}, {3, 5}},
    {{6, 40}, {7, 5}, {8, 30}, {4, 15}, {5, 5}},
};

std::string trimmed(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

std::string pilotName(const CampaignInfo& c) {
  return trimmed(c.rankAbbreviation) + " " + trimmed(c.firstName) + " " + trimmed(c.lastName);
}

std::string currentDateText(const CampaignInfo& c) { return formatDate(c.day, c.month, c.year); }

// A whole number, as the two-character step boxes hold it; blanks around it allowed.
std::optional<int> wholeNumber(const std::string& text) {
  std::size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ') ++i;
  while (n > i && text[n - 1] == ' ') --n;
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // A lone sign or an empty box leaves no digits and is refused. At most six digits are taken
  // after the sign, which keeps v below 1,000,000 and clear of int overflow.
  if (i == n || n - i > 6) return std::nullopt;
  int v = 0;
  for (; i < n; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    v = v * 10 + (text[i] - '0');
  }
  return negative ? -v : v;
}

// Stops the operation for a dead or captured pilot (after telling the user).
bool pilotCannotGoOn(Session& s) {
  std::string stop = pilotStatusStop(s.campaign);
  if (stop.empty()) return false;
  s.prompter.inform(stop);
  return true;
}

void awardMedals(Session& s) {
  std::vector<int> held;
  for (const auto& m : s.campaign.medals) held.push_back(m.medal);
  // The due list is worked out once, before the first insertion, so the refresh inside the loop
  // can replace s.campaign without disturbing it. A failed insertion ends the remaining awards.
  for (int medal : dueMedals(s.campaign.nation, s.campaign.victoryCount, held)) {
    const CampaignInfo& c = s.campaign;
    if (!insertMedal(s, s.currentSlot, c.day, c.month, c.year, medal).ok()) return;
    s.prompter.inform("On " + currentDateText(c) + " " + pilotName(c) + " was issued the " +
                      medalName(medal).value_or("") + " medal.");
    // The next insertion needs the counts of the file as it is now.
    refreshCampaign(s, CampaignState::Open);
  }
}

}  // namespace

std::string pilotStatusStop(const CampaignInfo& c) {
  switch (c.status) {
    case 6:
      return pilotName(c) + " died on " + currentDateText(c) + ".";
    case 8:
      return pilotName(c) + " is a Prisoner of War.";
    case 9:
      return pilotName(c) + " was imprisoned on " + currentDateText(c) + ".";
    default:
      return {};
  }
}

// Reaching a threshold exactly is enough, and lower medals not yet held are due as well: nation 0
// with 20 victories and medal 13 held gives 11, 12 and 14.
std::vector<int> dueMedals(int nation, int victories, const std::vector<int>& held) {
  std::vector<int> due;
  if (nation < 0 || nation > 3) return due;
  for (const auto& t : kThresholds[nation])
    if (victories >= t.victories && std::find(held.begin(), held.end(), t.medal) == held.end())
      due.push_back(t.medal);
  // The tables are not in medal order: nation 2 with 15 victories and nothing held collects 7, 2,
  // 3, which becomes 2, 3, 7.
  std::sort(due.begin(), due.end());
  return due;
}

std::optional<StepRange> stepRange(const Preferences& p) {
  auto lo = wholeNumber(p.minStep), hi = wholeNumber(p.maxStep);
  // Equal values are refused too, so timeStep works with a span of at least 1.
  if (!lo || !hi || *lo >= *hi) return std::nullopt;
  return StepRange{*lo, *hi};
}

int timeStep(const StepRange& range, double r, int gap) {
  // r is a real draw, so the product stays in floating point; it is below
  // maximum - minimum for every r < 1. The 2 is added as a whole number: added in
  // floating point first, an r just below 1 rounds up to a step one day too long.
  int step = range.minimum + static_cast<int>(std::floor((range.maximum - range.minimum) * r)) + 2;
  // A step of 8 with a gap of 6 becomes 5, the day before the event. A gap of 1 or less gives 0
  // here or through the max below, and the date stays where it is.
  if (step >= gap) step = gap - 1;
  return std::max(step, 0);
}

std::string stepMessage(int step) {
  if (step == 0) return "Destiny and Duty call - a mission must be flown today!";
  return std::to_string(step) + " day" + (step == 1 ? "" : "s") + " later....";
}

bool nextEvent(Session& s) {
  // Without the step, only medals can change.
  SlotChange change(s, {s.currentSlot}, s.prefs.stepTime ? op::kNextEvent : op::kMedalAwarded);
  if (!change.allowed()) return false;
  s.campaignOpen = true;
  // The change is already open at this point because a refresh can itself write to the campaign
  // file. The status check below needs the refreshed campaign.
  refreshCampaign(s, CampaignState::Open);
  if (pilotCannotGoOn(s)) return false;
  BusyScope busy(s.prompter);

  if (!s.prefs.stepTime) {
    s.prompter.inform(kTimeNotAdvanced);
  } else {
    auto range = stepRange(s.prefs);
    // A refused range also skips the medals, since the function returns before reaching them.
    if (!range) {
      s.prompter.inform(kStepRangeRefused);
      return false;
    }
    GameDate next = nextEventDate(s);
    DayNumber today = toDayNumber(s);
    // Both day numbers are converted to int before the subtraction, so an event date already
    // behind today gives a negative gap, which timeStep turns into a step of 0.
    int gap = static_cast<int>(toDayNumber(next)) - static_cast<int>(today);
    int step = timeStep(*range, s.random(), gap);
    s.prompter.inform(stepMessage(step));
    if (!writeCampaignDate(s, s.currentSlot, static_cast<DayNumber>(today + step)).ok())
      return false;
    // Without this refresh the medals below would be dated, and announced, with the day before the
    // step.
    refreshCampaign(s, CampaignState::Open);
  }

  // Runs with or without a time step, and a medal that could not be inserted does not change the
  // result.
  if (s.prefs.awardDecorations) awardMedals(s);
  return true;
}

bool requestLeave(Session& s) {
  SlotChange change(s, {s.currentSlot}, op::kRequestLeave);
  if (!change.allowed()) return false;
  s.campaignOpen = true;
  refreshCampaign(s, CampaignState::Open);
  if (pilotCannotGoOn(s)) return false;

  GameDate next = nextEventDate(s);
  // Leave ends the day before the next event, so the event itself is not passed over.
  int end = static_cast<int>(toDayNumber(next)) - 1;
  DayNumber today = toDayNumber(s);
  // With today at 100, an event on day 103 ends the leave on 102 and it is offered; an event on
  // 102 leaves only one day and it is refused.
  if (end - static_cast<int>(today) < 2) {
    s.prompter.inform(kNoLeave);
    return false;
  }
  auto last = calendarOf(static_cast<DayNumber>(end));
  std::string until = last ? std::to_string(last->day) + "/" + std::to_string(last->month) + "/" +
                                 std::to_string(last->year % 100)
                           : gameDateText(next);
  if (!s.prompter.ask("Leave is available until " + until + " do you wish to take it?",
                      "Request Leave"))
    return false;
  // Accepting takes the whole leave at once: the date jumps straight to its last day.
  if (!writeCampaignDate(s, s.currentSlot, static_cast<DayNumber>(end)).ok()) return false;
  refreshCampaign(s, CampaignState::Open);
  return true;
}

}  // namespace bv
