#pragma once
// Calendar dates and the game's day numbers. The game's calendar has 365 days in
// every year (no 29 February, 1916 included).

#include <cstdint>
#include <optional>
#include <string>

namespace bv {

class Prompter;
struct Session;

// yymmdd = (year - 1900) * 10000 + month * 100 + day; 0 means "no date".
using GameDate = int;
// The game's unsigned 16-bit day count, little-endian in its files.
using DayNumber = std::uint16_t;

struct DateParts {
  int day = 0;
  int month = 0;
  int yearPart = 0;  // year - 1900
};

struct CalendarDate {
  int year = 0;  // full year, e.g. 1916
  int month = 0;
  int day = 0;
};

// Day number of 31 December of the year before, for 1914 to 1919.
int yearBase(int year);
// Days of the year before the first of the month (1..12).
int monthStart(int month);
int monthLength(int month);

constexpr DayNumber kFirstCovered = 61415;  // 1 August 1915
constexpr DayNumber kLastCovered = 63027;   // 31 December 1919

GameDate gameDateOf(const DateParts& p);
GameDate gameDateOf(int yearPart, int month, int day);
DateParts partsOf(GameDate d);
// Six digits, as folder names and lastdate.txt use them.
std::string gameDateText(GameDate d);

// YearBase[year] + MonthStart[month] + day, for year parts 15 to 19 (also 14, which
// only the enlistment dialog uses).
DayNumber toDayNumber(GameDate date);
// The same with "Converting dates" on the summary lines and the hourglass while it
// runs; without a date, of the session's current date.
DayNumber toDayNumber(Session& s, GameDate date);
DayNumber toDayNumber(Session& s);

// The calendar date of a day number inside 1915..1919; nothing for other years.
std::optional<CalendarDate> calendarOf(DayNumber n);
// The converter of the campaign readers: shows "Dates are outside of RBII coverage"
// for day numbers outside the game's coverage, still converts, and for day numbers
// in no year of the table keeps the previous result (held in the session).
CalendarDate fromDayNumber(Session& s, DayNumber n);

// dd/mm/yyyy with leading zeros.
std::string formatDate(int day, int month, int year);
// Whether the day exists in the game's calendar (no 29 February).
bool isCalendarDay(int day, int month);

}  // namespace bv
