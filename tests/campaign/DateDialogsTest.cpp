/*
 * Checks the dialogs that read and change a campaign's dates and hour, from the text typed in a
 * box to the bytes in the campaign file. The number and calendar tests are pure conversions and
 * need no files. The others build a game folder, choose a slot in the session, call the dialog's
 * operation and then look at three things: the result, the files and the messages the prompter
 * collected. Refused input must leave the files as they were.
 */
#include <gtest/gtest.h>

#include "campaign/DateDialogs.h"
#include "core/Session.h"
#include "support/CampaignFileBuilder.h"
#include "support/GameFolder.h"

namespace bv {
namespace {

// One blank before or after the digit is accepted, but a sign is not, so a negative number never
// gets out of a box.
TEST(DateDialogBoxes, NumbersAndNotNumbers) {
  const std::pair<const char*, std::optional<int>> rows[] = {{"17", 17},
                                                             {"05", 5},
                                                             {" 8", 8},
                                                             {"8 ", 8},
                                                             {"", std::nullopt},
                                                             {"  ", std::nullopt},
                                                             {"x", std::nullopt},
                                                             {"1x", std::nullopt},
                                                             {"-1", std::nullopt},
                                                             {"+3", std::nullopt}};
  for (auto [text, expected] : rows) EXPECT_EQ(boxNumber(text), expected) << '"' << text << '"';
}

struct EnlistmentDay {
  DayNumber n;
  std::optional<CalendarDate> date;
  // Found by googletest through the argument's type, so a failing case is named by its day number.
  friend void PrintTo(const EnlistmentDay& c, std::ostream* os) { *os << "day " << c.n; }
};

class DateDialogEnlistmentCalendar : public ::testing::TestWithParam<EnlistmentDay> {};

TEST_P(DateDialogEnlistmentCalendar, ReachesBackInto1914) {
  auto got = enlistmentCalendarOf(GetParam().n);
  // Asserted, not expected: past this point a date in the result means that the case has one too,
  // so both can be dereferenced.
  ASSERT_EQ(got.has_value(), GetParam().date.has_value()) << GetParam().n;
  if (got) {
    EXPECT_EQ(formatDate(got->day, got->month, got->year),
              formatDate(GetParam().date->day, GetParam().date->month, GetParam().date->year));
  }
}

// Both ends of the range are tried with the day just outside. Counting from 60838, 8 August is 219
// days on: 61057. Day 61626 is 28 February 1916 and 61627 is 1 March, so this calendar has no 29
// February and every year in it has 365 days.
INSTANTIATE_TEST_SUITE_P(DateDialogDays, DateDialogEnlistmentCalendar,
                         ::testing::Values(EnlistmentDay{60837, std::nullopt},
                                           EnlistmentDay{60838, CalendarDate{1914, 1, 1}},
                                           EnlistmentDay{61057, CalendarDate{1914, 8, 8}},
                                           EnlistmentDay{61202, CalendarDate{1914, 12, 31}},
                                           EnlistmentDay{61203, CalendarDate{1915, 1, 1}},
                                           EnlistmentDay{61626, CalendarDate{1916, 2, 28}},
                                           EnlistmentDay{61627, CalendarDate{1916, 3, 1}},
                                           EnlistmentDay{62612, CalendarDate{1918, 11, 11}},
                                           EnlistmentDay{62662, CalendarDate{1918, 12, 31}},
                                           EnlistmentDay{62663, std::nullopt},
                                           EnlistmentDay{0, std::nullopt}));

TEST(DateDialogEnlistment, ReadingLeavesTheCurrentDateAlone) {
  test::GameFolder g;
  test::CampaignFileBuilder c;
  c.player.enlistment = 61057;  // 8 August 1914
  g.write("..\\campaign\\campgn03.dat", c.build());
  g.session.currentSlot = 3;
  g.session.currentDate = 160912;
  // Set to something other than the enlistment date, so that a conversion of day 61057 that wrote
  // its result into the session would show below.
  g.session.lastConversion = {1916, 9, 12};
  auto d = readEnlistmentDate(g.session);
  ASSERT_TRUE(d);
  EXPECT_EQ(formatDate(d->day, d->month, d->year), "08/08/1914");
  EXPECT_EQ(gameDateOf(g.session.dateParts()), 160912);
  EXPECT_EQ(g.session.lastConversion.year, 1916);
  EXPECT_TRUE(g.prompter.informs().empty());
}

TEST(DateDialogHour, AFailedWriteKeepsTheMission) {
  test::GameFolder g;
  g.session.currentSlot = 0;
  g.write("..\\campaign\\campgn00.mis", std::string("mission"));
  // No campaign file: the time cannot be written, so the mission must not go either.
  EXPECT_FALSE(changeHour(g.session, 6));
  EXPECT_TRUE(g.exists("..\\campaign\\campgn00.mis"));
  EXPECT_EQ(g.prompter.informs().size(), 1u);
}

TEST(DateDialogHour, OnlyHoursOfTheList) {
  test::GameFolder g;
  g.session.currentSlot = 0;
  Bytes file = test::CampaignFileBuilder{}.hour(9, 30).build();
  g.write("..\\campaign\\campgn00.dat", file);
  for (std::optional<int> hour :
       {std::optional<int>{}, std::optional<int>{24}, std::optional<int>{-1}})
    EXPECT_FALSE(changeHour(g.session, hour));
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>(3, "Please select an hour from the list or select cancel."));
  // Compared before the valid call, as the three refusals must not have touched a byte.
  EXPECT_EQ(g.read("..\\campaign\\campgn00.dat"), file);
  EXPECT_TRUE(changeHour(g.session, 23));
  // The time is kept as milliseconds since midnight. Choosing 23 also drops the 30 minutes of
  // 09:30: exactly 82800000 is stored.
  EXPECT_EQ(u32At(g.read("..\\campaign\\campgn00.dat"), 0xc84), 23u * 3600000u);
}

}  // namespace
}  // namespace bv
