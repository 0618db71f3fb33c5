#pragma once
// What the Change Current Date, Enlistment Date and Change Hour dialogs do, without
// the dialogs: checking what was typed against the game's calendar and its limits,
// and writing the campaign file through the core's writers.
//
// Every operation shows its own refusal through the session's prompter and returns
// whether it went through, so a dialog stays open after a refusal.

#include <cstdint>
#include <optional>
#include <string>

#include "core/CampaignState.h"
#include "core/GameDate.h"

namespace bv {

struct Session;

// What the three boxes of a date dialog hold: day, month and the two-digit year.
struct DateEntry {
  int day = 0;
  int month = 0;
  int yearPart = 0;
};

// The number a date box holds: its digits, blanks around them allowed; nothing for
// any other text (the dialog then keeps the value the box gave last time).
std::optional<int> boxNumber(const std::string& text);

// Whether the date exists in the game's calendar for these year parts (no 29 February).
bool isCalendarEntry(const DateEntry& e, int firstYearPart, int lastYearPart);

// The refusal for a date outside the calendar.
extern const char* const kInvalidDate;

// Game-date mode (opened from the main menu): the current date becomes the entry
// and the date transfer runs for it. No campaign file is touched.
bool setGameDate(Session& s, const DateEntry& e, CampaignState state);

// Campaign-date mode: refuses a date before the player's squadron first appears at
// the front, else writes the day number into the current slot's campaign file and
// refreshes the campaign.
bool changeCampaignDate(Session& s, const DateEntry& e, CampaignState state);

// The date the player's squadron first appears at the front (its first base), when
// the squadron information has one.
std::optional<CalendarDate> squadronFirstAppearance(const Session& s);
// The pilot's squadron name as shown (without the stored NUL).
std::string playerSquadronName(const Session& s);
// d/m/yyyy without leading zeros, as the first-appearance texts show it.
std::string shortDate(const CalendarDate& d);

// Enlistment dates run from 8 August 1914 to the Armistice, both allowed.
constexpr GameDate kFirstEnlistment = 140808;
constexpr GameDate kLastEnlistment = 181111;

// The enlistment date stored in the current slot's campaign file, converted with the
// calendar that reaches back into 1914; nothing when the day number lies outside
// 1914 to 1918. The session's date fields are left as they are.
std::optional<CalendarDate> readEnlistmentDate(Session& s);
// The 1914-capable conversion of a day number.
std::optional<CalendarDate> enlistmentCalendarOf(DayNumber n);
// Checks the limits and the calendar, writes the day number and refreshes.
bool changeEnlistmentDate(Session& s, const DateEntry& e, CampaignState state);

// Milliseconds since midnight at the start of the hour.
constexpr std::uint32_t hourMilliseconds(int hour) {
  return static_cast<std::uint32_t>(hour) * 3600000u;
}
// Writes the time of day and deletes the slot's mission file, so the game plans the
// next mission from the new time. Nothing chosen (or not an hour of the list): the
// request to pick one, and nothing is written.
bool changeHour(Session& s, std::optional<int> hour);

}  // namespace bv
