// The rules of Next Event that need no campaign file: the step, the medals due, the
// pilot status messages.

#include <gtest/gtest.h>

#include <cmath>

#include "campaign/NextEvent.h"
#include "core/CampaignInfo.h"
#include "core/Preferences.h"

namespace bv {
namespace {

struct StepRow {
  int min, max;
  double r;
  int gap, step;
};

TEST(NextEventRules, TimeStep) {
  const StepRow rows[] = {
      {1, 5, 0.0, 100, 3},   {1, 5, 0.999, 100, 6}, {0, 1, 0.0, 100, 2}, {1, 5, 0.5, 1, 0},
      {1, 5, 0.5, 2, 1},     {1, 5, 0.5, 5, 4},     {1, 5, 0.5, 6, 5},  // at most gap - 1
      {-9, -2, 0.0, 100, 0},  // a negative range never moves the date back
      {1, 5, 0.5, 0, 0},      // next event today: the date stays
      // the largest r below 1 gives the longest step, not one day more
      {1, 5, std::nextafter(1.0, 0.0), 100, 6}, {0, 1, std::nextafter(1.0, 0.0), 100, 2},
  };
  for (const auto& t : rows)
    EXPECT_EQ(timeStep({t.min, t.max}, t.r, t.gap), t.step)
        << t.min << ".." << t.max << " r " << t.r << " gap " << t.gap;
}

TEST(NextEventRules, StepMessages) {
  EXPECT_EQ(stepMessage(0), "Destiny and Duty call - a mission must be flown today!");
  EXPECT_EQ(stepMessage(1), "1 day later....");
  EXPECT_EQ(stepMessage(4), "4 days later....");
}

struct MedalRow {
  int nation, victories;
  std::vector<int> held, due;
};

TEST(NextEventRules, DueMedals) {
  const MedalRow rows[] = {
      {1, 30, {}, {7, 8}},
      {1, 4, {}, {}},
      {0, 6, {}, {13, 14}},
      {0, 80, {10, 14}, {9, 11, 12, 13}},
      {2, 40, {3, 7}, {0, 1, 2, 6, 8}},
      {3, 15, {5}, {4, 7}},
      {7, 99, {}, {}},
  };
  for (const auto& t : rows)
    EXPECT_EQ(dueMedals(t.nation, t.victories, t.held), t.due) << t.nation << " " << t.victories;
}

TEST(NextEventRules, StepPreferences) {
  Preferences p;
  auto range = [&](const char* lo, const char* hi) {
    p.minStep = lo;
    p.maxStep = hi;
    return stepRange(p);
  };
  ASSERT_TRUE(range("0", "7").has_value());
  EXPECT_EQ(range(" 2", "10 ")->minimum, 2);
  EXPECT_EQ(range("-1", "3")->minimum, -1);
  for (auto [lo, hi] :
       {std::pair{"", "5"}, std::pair{"1.5", "5"}, std::pair{"3", "3"}, std::pair{"4", "-"}})
    EXPECT_FALSE(range(lo, hi).has_value()) << lo << " " << hi;
}

}  // namespace
}  // namespace bv
