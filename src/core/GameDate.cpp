/*
 * Converts between three date forms: the packed yymmdd integer, the game's running day number, and
 * calendar day, month and year. Both directions use the same year and month tables, in which each
 * year has 365 days, so 29 February has no number of its own. The session overloads add progress
 * display or messages, and decoding also keeps its last result in the session.
 */
#include "core/GameDate.h"

#include <cstdio>

#include "core/Prompter.h"
#include "core/Session.h"

namespace bv {

namespace {
constexpr int kYearBase[] = {60837, 61202, 61567, 61932, 62297, 62662};  // 1914..1919
constexpr int kMonthStart[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int kMonthLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}  // namespace

int yearBase(int year) {
  return year >= 1914 && year <= 1919 ? kYearBase[year - 1914] : 0;
}

int monthStart(int month) { return month >= 1 && month <= 12 ? kMonthStart[month - 1] : 0; }

int monthLength(int month) { return month >= 1 && month <= 12 ? kMonthLength[month - 1] : 0; }

GameDate gameDateOf(const DateParts& p) { return gameDateOf(p.yearPart, p.month, p.day); }

GameDate gameDateOf(int yearPart, int month, int day) { return yearPart * 10000 + month * 100 + day; }

DateParts partsOf(GameDate d) { return {d % 100, (d / 100) % 100, d / 10000}; }

std::string gameDateText(GameDate d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06d", d);
  return buf;
}

// Nothing is validated: a year or month outside the tables adds 0. For 170315 the sum is 61932 +
// 59 + 15 = 62006; 160229 gives the same number as 160301.
DayNumber toDayNumber(GameDate date) {
  DateParts p = partsOf(date);
  return static_cast<DayNumber>(yearBase(1900 + p.yearPart) + monthStart(p.month) + p.day);
}

DayNumber toDayNumber(Session& s, GameDate date) {
  ProgressScope progress(s.prompter, "Converting dates");
  BusyScope busy(s.prompter);
  return toDayNumber(date);
}

DayNumber toDayNumber(Session& s) { return toDayNumber(s, s.currentDate); }

std::optional<CalendarDate> calendarOf(DayNumber n) {
  for (int year = 1915; year <= 1919; ++year) {
    if (n > yearBase(year) && n <= yearBase(year) + 365) {
      int d = n - yearBase(year);
      int m = 12;
      for (int k = 1; k <= 11; ++k) {
        // The first month whose successor starts at or after day d wins; December is the fallback.
        // Number 62006 gives d = 74, which fails 60 but is below 91, so March, day 74 - 59 = 15.
        if (d < monthStart(k + 1) + 1) {
          m = k;
          break;
        }
      }
      return CalendarDate{year, m, d - monthStart(m)};
    }
  }
  return std::nullopt;
}

CalendarDate fromDayNumber(Session& s, DayNumber n) {
  if (n > kLastCovered || n < kFirstCovered) s.prompter.inform("Dates are outside of RBII coverage");
  // A number that cannot be decoded leaves the previous conversion in place, and that is returned.
  if (auto c = calendarOf(n)) s.lastConversion = *c;
  return s.lastConversion;
}

std::string formatDate(int day, int month, int year) {
  // Every victory and medal line of every listed slot passes here: no printf.
  if (day < 0 || day > 99 || month < 0 || month > 99 || year < 0 || year > 9999) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", day, month, year);
    return buf;
  }
  char t[10] = {static_cast<char>('0' + day / 10), static_cast<char>('0' + day % 10), '/',
                static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10), '/',
                static_cast<char>('0' + year / 1000), static_cast<char>('0' + year / 100 % 10),
                static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10)};
  // The array has no terminating NUL, so the length must be passed.
  return std::string(t, 10);
}

bool isCalendarDay(int day, int month) { return day >= 1 && day <= monthLength(month); }

}  // namespace bv
