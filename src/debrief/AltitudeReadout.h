#pragma once
// The altitude window's read-out under the pointer: the graph's 583 columns span
// the mission time, its 145 rows 16111 feet.

#include <string>

namespace bv {

inline constexpr const char* kTimeIdle = "Time ";
inline constexpr const char* kAltitudeIdle = "Altitude";

// "Time    : <floor(px / 583 * minutes)> min"
std::string timeReadout(int px, int missionMinutes);
// "Altitude: <floor(16111 * (1 - py / 145) / 100) * 100>ft"
std::string altitudeReadout(int py);

}  // namespace bv
