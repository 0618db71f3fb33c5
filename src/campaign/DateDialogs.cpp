/*
 * Turns typed dates and hours into changes of the session or of the current slot's campaign file.
 * Input is checked before anything changes, and a refused entry gets a message. Writes to a slot
 * keep one order: a SlotChange must allow the operation, the writer must succeed, and only then is
 * the campaign refreshed or, for the hour, the mission file removed. The game-date path needs no
 * slot and sets the session's date directly.
 */
#include "campaign/DateDialogs.h"

#include <cctype>

#include "core/CampaignFile.h"
#include "core/CampaignWriters.h"
#include "core/GameFs.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/SlotHistory.h"
#include "core/Slots.h"
#include "core/Transfer.h"

namespace bv {

const char* const kInvalidDate = "Please enter a valid date.";

namespace {
constexpr std::size_t kEnlistmentDate = 0xcdb;  // u16 DayNumber in the player's record
// A campaign date lies in the years the game's calendar covers.
constexpr int kFirstCampaignYear = 15, kLastCampaignYear = 19;
constexpr int kFirstEnlistmentYear = 14, kLastEnlistmentYear = 18;

// The bv:: prefix is needed: inside this function the plain name finds only this overload.
GameDate gameDateOf(const DateEntry& e) { return bv::gameDateOf(e.yearPart, e.month, e.day); }

// Guards each use of the slot number for a file; callers return without a message when it fails.
bool hasSlot(const Session& s) { return s.currentSlot >= 0 && s.currentSlot < kSlotCount; }
}  // namespace

// Only outer blanks are skipped, so " 12 " gives 12 while "1 2", "-3" and an empty box give
// nothing.
std::optional<int> boxNumber(const std::string& text) {
  std::size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
  if (a == std::string::npos) return std::nullopt;
  int v = 0;
  for (std::size_t i = a; i <= b; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    v = v * 10 + (text[i] - '0');
    // Tested after each digit, so v cannot overflow however long the text is.
    if (v > 9999) return std::nullopt;
  }
  return v;
}

bool isCalendarEntry(const DateEntry& e, int firstYearPart, int lastYearPart) {
  return e.yearPart >= firstYearPart && e.yearPart <= lastYearPart && e.month >= 1 &&
         e.month <= 12 && isCalendarDay(e.day, e.month);
}

bool setGameDate(Session& s, const DateEntry& e, CampaignState state) {
  // The date names the dated file sets and lands in lastdate.txt: never a day the
  // calendar does not have.
  if (!isCalendarEntry(e, kFirstCampaignYear, kLastCampaignYear)) {
    s.prompter.inform(kInvalidDate);
    return false;
  }
  s.currentDate = gameDateOf(e);
  transferForDate(s, s.currentDate, state);
  return true;
}

std::optional<CalendarDate> squadronFirstAppearance(const Session& s) {
  int n = s.squadrons.playerSquadron;
  // An index outside the list means no known squadron, and changeCampaignDate then skips its
  // first-appearance check.
  if (n < 0 || n >= static_cast<int>(s.squadrons.squadrons.size())) return std::nullopt;
  const auto& bases = s.squadrons.squadrons[static_cast<std::size_t>(n)].bases;
  if (bases.empty()) return std::nullopt;
  return CalendarDate{bases.front().year, bases.front().month, bases.front().day};
}

std::string playerSquadronName(const Session& s) {
  const std::string& n = s.campaign.squadronName;
  // Without a NUL, find gives npos and substr keeps the whole name.
  return n.substr(0, n.find('\0'));
}

std::string shortDate(const CalendarDate& d) {
  return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

bool changeCampaignDate(Session& s, const DateEntry& e, CampaignState state) {
  if (!hasSlot(s)) return false;
  if (!isCalendarEntry(e, kFirstCampaignYear, kLastCampaignYear)) {
    s.prompter.inform(kInvalidDate);
    return false;
  }
  if (auto first = squadronFirstAppearance(s)) {
    // Both dates become yyyymmdd numbers, so one comparison orders them: 5 April 1916 is 19160405.
    // The base holds a full year, the entry only its last two digits, hence the 1900. An equal
    // date is accepted.
    long firstValue = first->year * 10000L + first->month * 100L + first->day;
    long entered = (1900L + e.yearPart) * 10000L + e.month * 100L + e.day;
    if (firstValue > entered) {
      s.prompter.inform("Date is before " + playerSquadronName(s) +
                        " first appears at the front  - which is " + shortDate(*first));
      return false;
    }
  }
  SlotChange change(s, {s.currentSlot}, op::kChangeDate);
  if (!change.allowed()) return false;
  // The refresh reads the date back from the file; until then it is not current.
  if (!writeCampaignDate(s, s.currentSlot, toDayNumber(s, gameDateOf(e)))) return false;
  refreshCampaign(s, state);
  return true;
}

// A year's base is the day number just before its 1 January, so days count from 1 and the year's
// last day equals the next base. That is why the range excludes base and includes next.
std::optional<CalendarDate> enlistmentCalendarOf(DayNumber n) {
  // 1914 has no entry of its own in the day-number table: it is the 365 days before 1915.
  for (int year = 1914; year <= 1918; ++year) {
    int base = year == 1914 ? yearBase(1915) - 365 : yearBase(year);
    int next = year == 1914 ? yearBase(1915) : yearBase(year + 1);
    if (n > base && n <= next) {
      int dayOfYear = n - base;
      // December is what remains when no earlier month matches, so the loop never asks for the
      // start of a month 13.
      int month = 12;
      for (int k = 1; k <= 11; ++k) {
        // With monthStart(2) at 31, day 31 stays in January, while day 32 goes on to February and
        // becomes 32 - 31 = 1.
        if (dayOfYear <= monthStart(k + 1)) {
          month = k;
          break;
        }
      }
      return CalendarDate{year, month, dayOfYear - monthStart(month)};
    }
  }
  return std::nullopt;
}

std::optional<CalendarDate> readEnlistmentDate(Session& s) {
  if (!hasSlot(s)) return std::nullopt;
  Bytes b = s.fs.readAt(slotNames(s.currentSlot).campaignFile, kEnlistmentDate, 2);
  return enlistmentCalendarOf(u16At(b, 0));
}

bool changeEnlistmentDate(Session& s, const DateEntry& e, CampaignState state) {
  if (!hasSlot(s)) return false;
  GameDate d = gameDateOf(e);
  if (d < kFirstEnlistment) {
    s.prompter.inform("Enlistment Date is before the Great War");
    return false;
  }
  if (d > kLastEnlistment) {
    s.prompter.inform("Enlisment date is after the Armistice!");
    return false;
  }
  // The limits alone let through days such as 29 February 1915, so the calendar is checked as
  // well, before the conversion to a day number.
  if (!isCalendarEntry(e, kFirstEnlistmentYear, kLastEnlistmentYear)) {
    s.prompter.inform(kInvalidDate);
    return false;
  }
  DayNumber n;
  {
    BusyScope busy(s.prompter);
    n = toDayNumber(d);  // year part 14 counts back from 1915
  }
  SlotChange change(s, {s.currentSlot}, op::kEnlistmentDate);
  if (!change.allowed()) return false;
  if (!writeEnlistmentDate(s, s.currentSlot, n)) return false;
  refreshCampaign(s, state);
  return true;
}

bool changeHour(Session& s, std::optional<int> hour) {
  if (!hour || *hour < 0 || *hour > 23) {
    s.prompter.inform("Please select an hour from the list or select cancel.");
    return false;
  }
  if (!hasSlot(s)) return false;
  SlotChange change(s, {s.currentSlot}, op::kChangeHour);
  if (!change.allowed()) return false;
  // Hour 7 is written as 25200000. If the write fails, the mission file stays, still matching the
  // old time.
  if (!writeCampaignTime(s, s.currentSlot, hourMilliseconds(*hour))) return false;
  s.fs.remove(slotNames(s.currentSlot).missionFile);
  return true;
}

}  // namespace bv
