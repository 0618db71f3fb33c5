/*
 * Checks the conversion between game dates, numbers of the form YYMMDD with years counted from
 * 1900, and consecutive day numbers. The calendar has no 29 February, so 160228 and 160301 are
 * neighbours at 61626 and 61627. Converting a day number needs a session because days outside the
 * covered range are reported through its prompter.
 */
#include "core/GameDate.h"

#include <gtest/gtest.h>

#include "support/GameFolder.h"

namespace bv {
namespace {

struct DayCase {
  GameDate date;
  DayNumber day;
  friend void PrintTo(const DayCase& c, std::ostream* os) { *os << c.date << " <-> " << c.day; }
};

class DayNumbers : public ::testing::TestWithParam<DayCase> {};

TEST_P(DayNumbers, ConvertBothWays) {
  test::GameFolder g;
  auto c = GetParam();
  EXPECT_EQ(toDayNumber(c.date), c.day);
  CalendarDate d = fromDayNumber(g.session, c.day);
  // The calendar date carries the full year, gameDateOf wants it from 1900: 1916 becomes 16, and
  // 16, 1, 1 gives 160101.
  EXPECT_EQ(gameDateOf(d.year - 1900, d.month, d.day), c.date);
  EXPECT_TRUE(g.prompter.informs().empty());
}

// Without a leap day 1916 also has 365 days: 61568 + 365 = 61933, which is 170101.
INSTANTIATE_TEST_SUITE_P(Calendar, DayNumbers,
                         ::testing::Values(DayCase{151231, 61567}, DayCase{160101, 61568},
                                           DayCase{160228, 61626}, DayCase{160301, 61627},
                                           DayCase{150801, 61415}, DayCase{191231, 63027},
                                           DayCase{170101, 61933}, DayCase{181111, 62612}));

TEST(Calendar, OutsideCoverageWarnsAndStillConverts) {
  test::GameFolder g;
  // One day before 150801 (61415), the earliest date that converts without a warning in the table
  // above.
  CalendarDate d = fromDayNumber(g.session, 61414);
  EXPECT_EQ(formatDate(d.day, d.month, d.year), "31/07/1915");
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{"Dates are outside of RBII coverage"});
}

TEST(Calendar, DayInNoYearKeepsThePreviousDate) {
  test::GameFolder g;
  // Sets the date that the two failing conversions below must give back.
  fromDayNumber(g.session, 61568);
  CalendarDate d = fromDayNumber(g.session, 100);  // before 1915
  EXPECT_EQ(formatDate(d.day, d.month, d.year), "01/01/1916");
  d = fromDayNumber(g.session, 65000);  // after 1919
  EXPECT_EQ(formatDate(d.day, d.month, d.year), "01/01/1916");
  EXPECT_EQ(g.prompter.informs().size(), 2u);
}

TEST(Calendar, NoLeapDay) {
  EXPECT_TRUE(isCalendarDay(28, 2));
  EXPECT_FALSE(isCalendarDay(29, 2));
  EXPECT_FALSE(isCalendarDay(31, 4));
  EXPECT_FALSE(isCalendarDay(1, 13));
  EXPECT_FALSE(isCalendarDay(0, 1));
}

TEST(Calendar, SessionConversionShowsProgress) {
  test::GameFolder g;
  g.session.currentDate = 160815;
  EXPECT_EQ(toDayNumber(g.session), toDayNumber(160815));
  // The order matters: the busy state is opened and closed inside the progress display.
  EXPECT_EQ(g.prompter.events(),
            (std::vector<std::string>{"progress: Converting dates", "busy", "idle", "progress end"}));
}

TEST(Calendar, FormatsAndTexts) {
  EXPECT_EQ(formatDate(5, 8, 1916), "05/08/1916");
  EXPECT_EQ(gameDateText(0), "000000");
  EXPECT_EQ(gameDateText(160815), "160815");
}

}  // namespace
}  // namespace bv
