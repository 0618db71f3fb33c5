#pragma once
// The three charts of a career, from its victory list: victories over the campaign
// calendar (cumulative), per month, and by enemy aircraft type.

#include <string>
#include <vector>

#include "core/CampaignInfo.h"
#include "core/GameDate.h"

namespace bv {

struct CumulativePoint {
  GameDate date = 0;
  int total = 0;  // victories up to and including this date
  friend bool operator==(const CumulativePoint&, const CumulativePoint&) = default;
};

struct MonthCount {
  int year = 0, month = 0;
  int count = 0;
  friend bool operator==(const MonthCount&, const MonthCount&) = default;
};

struct TypeCount {
  std::string type;
  int count = 0;
  friend bool operator==(const TypeCount&, const TypeCount&) = default;
};

struct VictoryCharts {
  std::vector<CumulativePoint> cumulative;  // one point per date with victories, in date order
  std::vector<MonthCount> perMonth;         // every month from the first victory's to the last's
  std::vector<TypeCount> byType;            // most victories first, then by name
  int undated = 0;  // victories whose stored date is no calendar day: by type only
};

// A victory without an aircraft name is counted under its code ("Type 2A").
VictoryCharts victoryCharts(const std::vector<VictoryRecord>& victories);

// "08/1916".
std::string monthLabel(int year, int month);
std::string typeLabel(const VictoryRecord& v);

}  // namespace bv
