#pragma once
// Positions of the log on a 460 x 460 region map: world units to pixels (row 0 at
// the north edge) and back, the flight path and the crash dots.

#include <cstdint>

#include "debrief/DebriefRecord.h"
#include "debrief/Drawing.h"

namespace bv {

inline constexpr int kMapSize = 460;
inline constexpr int kCrashDotSize = 5;

struct MapPoint {
  double x, y;
};
struct WorldPoint {
  std::int64_t x, y;
  friend bool operator==(const WorldPoint&, const WorldPoint&) = default;
};

MapPoint mapPointOf(std::int64_t x, std::int64_t y);
// The world position under a map pixel (the read-out).
WorldPoint worldPointOf(int px, int py);

// Yellow: from the first record's position to the first track position, then
// from track position to track position.
Drawing flightPath(const DebriefData& data);
// A dot per crash: white for the player, red for anything else.
Drawing crashDots(const DebriefData& data);

}  // namespace bv
