// The altitude graph's time read-out floors px / 583 * minutes exactly.

#include <gtest/gtest.h>

#include "debrief/AltitudeReadout.h"

namespace bv {
namespace {

TEST(AltitudeTimeReadout, WholeMinutesOnAColumnAreNotOneShort) {
  struct Row {
    int px, minutes;
    const char* text;
  } rows[] = {
      {159, 55, "Time    : 15 min"},   // 159 * 55 = 15 * 583; through doubles 14
      {99, 371, "Time    : 63 min"},   // 99 * 371 = 63 * 583; through doubles 62
      {158, 55, "Time    : 14 min"},   // just before it
      {583, 27, "Time    : 27 min"},
      {0, 600, "Time    : 0 min"},
  };
  for (const auto& r : rows) EXPECT_EQ(timeReadout(r.px, r.minutes), r.text) << r.px << " " << r.minutes;
}

}  // namespace
}  // namespace bv
