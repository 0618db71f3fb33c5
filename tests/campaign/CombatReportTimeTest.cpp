// The combat report's "Time:" line from the mission's start in milliseconds.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "campaign/CombatReport.h"

namespace bv {
namespace {

// Goes through the same two steps as the report: milliseconds to hours and minutes, then the
// finished lines. The time is the sixth line, and at() throws if the report is ever shorter.
std::string timeLine(std::uint32_t ms) {
  MissionStart start = missionStart(ms);
  ReportFacts facts;
  facts.hours = start.hours;
  facts.minutes = start.minutes;
  return combatReportLines(facts).at(5);
}

std::string expected(int hour, int minute) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "Time:  %02d:%02d", hour, minute);
  return buf;
}

TEST(CombatReportTime, EveryMinuteOfTheDayReadsAsItself) {
  for (int hour = 0; hour < 24; ++hour)
    for (int minute = 0; minute < 60; ++minute) {
      const auto start = static_cast<std::uint32_t>((hour * 60 + minute) * 60000);
      EXPECT_EQ(timeLine(start), expected(hour, minute)) << start << " ms";
      // 59.999 s into the minute is still that minute.
      EXPECT_EQ(timeLine(start + 59999), expected(hour, minute)) << start + 59999 << " ms";
    }
}

TEST(CombatReportTime, SevenOhFiveIsNotSevenOhFour) {
  // Seven hours are 25200000 ms and five minutes 300000 ms, so 25500000 is the first millisecond
  // of 07:05. One less still reads 07:04, as minutes are cut off, never rounded.
  EXPECT_EQ(timeLine(25500000), "Time:  07:05");
  EXPECT_EQ(timeLine(25499999), "Time:  07:04");
  EXPECT_EQ(timeLine(86399999), "Time:  23:59");
}

}  // namespace
}  // namespace bv
