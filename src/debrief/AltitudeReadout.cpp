#include "debrief/AltitudeReadout.h"

#include <cmath>

#include "debrief/FloorDiv.h"

namespace bv {

std::string timeReadout(int px, int missionMinutes) {
  // In integers: through doubles, column 159 of a 55-minute mission (exactly 15 min)
  // gave 14.
  std::int64_t t = floorDiv(std::int64_t{px} * missionMinutes, 583);
  return "Time    : " + std::to_string(t) + " min";
}

// Kept as the original computed it: for every row of the graph (and far around it)
// the double result floors to the exact value.
std::string altitudeReadout(int py) {
  auto hundreds = static_cast<long long>(std::floor(16111 * (1 - py / 145.0) / 100));
  return "Altitude: " + std::to_string(hundreds * 100) + "ft";
}

}  // namespace bv
