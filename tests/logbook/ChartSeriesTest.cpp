/*
 * Checks the series that victoryCharts derives from a list of victories: a running total by date,
 * a count for each month and a count for each aircraft type. The tests compare them with a
 * hand-counted list, then with the length of a larger generated one. The last two cover dates
 * outside the calendar and an empty list.
 */
#include <gtest/gtest.h>

#include "logbook/ChartSeries.h"

namespace bv {
namespace {

// Takes the day first, as dates are written, and swaps it with the month for VictoryRecord, which
// starts with the month.
VictoryRecord v(int day, int month, int year, std::string name, int code = 1) {
  return {month, day, year, code, std::move(name)};
}

TEST(ChartSeries, SeriesAgreeWithTheVictoryList) {
  // Out of date order on purpose: the file's order is not the calendar's.
  std::vector<VictoryRecord> list = {
      v(5, 8, 1916, "Sopwith Camel"), v(1, 6, 1916, "Nieuport 17"), v(5, 8, 1916, "Nieuport 17"),
      v(30, 10, 1916, "Sopwith Camel"), v(2, 6, 1916, "Sopwith Camel"), v(1, 1, 1917, "SPAD VII")};
  VictoryCharts c = victoryCharts(list);

  // Dates are packed as yymmdd. The two victories of 5 August 1916 share the point 160805, which
  // lifts the total from 2 to 4.
  std::vector<CumulativePoint> cumulative = {
      {160601, 1}, {160602, 2}, {160805, 4}, {161030, 5}, {170101, 6}};
  EXPECT_EQ(c.cumulative, cumulative);

  // Every month from June 1916 to January 1917, the empty ones too.
  std::vector<MonthCount> months = {{1916, 6, 2}, {1916, 7, 0}, {1916, 8, 2},  {1916, 9, 0},
                                    {1916, 10, 1}, {1916, 11, 0}, {1916, 12, 0}, {1917, 1, 1}};
  EXPECT_EQ(c.perMonth, months);

  std::vector<TypeCount> types = {{"Sopwith Camel", 3}, {"Nieuport 17", 2}, {"SPAD VII", 1}};
  EXPECT_EQ(c.byType, types);
  EXPECT_EQ(c.undated, 0);
}

TEST(ChartSeries, TotalsOfEachSeriesAreTheListsLength) {
  std::vector<VictoryRecord> list;
  // Days stay within 1 to 28, so each date exists. Steps of 7 reach all twelve months, and the
  // empty names leave the codes 0 to 4 to tell the types apart.
  for (int i = 0; i < 300; ++i) list.push_back(v(1 + i % 28, 1 + (i * 7) % 12, 1915 + i % 4, "", i % 5));
  VictoryCharts c = victoryCharts(list);
  ASSERT_FALSE(c.cumulative.empty());
  EXPECT_EQ(c.cumulative.back().total, 300);
  int perMonth = 0, perType = 0;
  for (const MonthCount& m : c.perMonth) perMonth += m.count;
  for (const TypeCount& t : c.byType) perType += t.count;
  EXPECT_EQ(perMonth, 300);
  EXPECT_EQ(perType, 300);
  // Unnamed types are counted under their code.
  EXPECT_EQ(c.byType.size(), 5u);
  // A prefix test: rfind from position 0 can match only at the start. The five codes have 60
  // victories apiece, and code 0 leads the tie.
  EXPECT_EQ(c.byType.front().type.rfind("Type 0", 0), 0u);
  for (std::size_t i = 1; i < c.cumulative.size(); ++i) EXPECT_LT(c.cumulative[i - 1].date, c.cumulative[i].date);
}

TEST(ChartSeries, VictoriesWithoutACalendarDateCountByTypeOnly) {
  // A damaged record: month 13, and 29 February (no such day in the game's calendar).
  VictoryCharts c = victoryCharts({v(1, 13, 1916, "Fokker DVII"), v(29, 2, 1916, "Fokker DVII"), v(3, 3, 1916, "Fokker DVII")});
  EXPECT_EQ(c.undated, 2);
  ASSERT_EQ(c.cumulative.size(), 1u);
  EXPECT_EQ(c.cumulative[0], (CumulativePoint{160303, 1}));
  ASSERT_EQ(c.byType.size(), 1u);
  EXPECT_EQ(c.byType[0].count, 3);
}

TEST(ChartSeries, NoVictoriesGiveEmptySeries) {
  VictoryCharts c = victoryCharts({});
  EXPECT_TRUE(c.cumulative.empty());
  EXPECT_TRUE(c.perMonth.empty());
  EXPECT_TRUE(c.byType.empty());
}

}  // namespace
}  // namespace bv
