/*
 * Counts victories per day and per type in one pass, then derives the three chart series from
 * those two maps. The maps are sorted, which gives the date order and the order of equal types.
 */
#include "logbook/ChartSeries.h"

#include <algorithm>
#include <map>

#include "core/Tables.h"

namespace bv {

namespace {
// Keeps bad stored dates out of the month arithmetic below.
bool hasCalendarDate(const VictoryRecord& v) {
  return v.year >= 1900 && v.year <= 2099 && v.month >= 1 && v.month <= 12 && v.day >= 1 &&
         v.day <= monthLength(v.month);
}
}  // namespace

std::string monthLabel(int year, int month) {
  return (month < 10 ? "0" : "") + std::to_string(month) + "/" + std::to_string(year);
}

std::string typeLabel(const VictoryRecord& v) { return v.name.empty() ? "Type " + hex2(v.code) : v.name; }

VictoryCharts victoryCharts(const std::vector<VictoryRecord>& victories) {
  VictoryCharts c;
  std::map<GameDate, int> perDay;
  std::map<std::string, int> perType;
  for (const VictoryRecord& v : victories) {
    ++perType[typeLabel(v)];
    if (!hasCalendarDate(v)) {
      ++c.undated;
      continue;
    }
    ++perDay[gameDateOf(v.year - 1900, v.month, v.day)];
  }

  int total = 0;
  for (auto [date, n] : perDay) c.cumulative.push_back({date, total += n});

  if (!perDay.empty()) {
    DateParts first = partsOf(perDay.begin()->first), last = partsOf(perDay.rbegin()->first);
    // Adds each month in the span with a zero count, so that months without victories keep their
    // place.
    for (int y = first.yearPart, m = first.month; y < last.yearPart || (y == last.yearPart && m <= last.month);) {
      c.perMonth.push_back({1900 + y, m, 0});
      if (++m > 12) m = 1, ++y;
    }
    for (auto [date, n] : perDay) {
      DateParts p = partsOf(date);
      // Months since the first one: from 09/1916 to 02/1917 is 12 + 2 - 9 = 5.
      std::size_t i = static_cast<std::size_t>((p.yearPart - first.yearPart) * 12 + p.month - first.month);
      c.perMonth[i].count += n;
    }
  }

  for (auto& [type, n] : perType) c.byType.push_back({type, n});
  // The stable sort leaves types with equal counts in name order.
  std::stable_sort(c.byType.begin(), c.byType.end(),
                   [](const TypeCount& a, const TypeCount& b) { return a.count > b.count; });
  return c;
}

}  // namespace bv
