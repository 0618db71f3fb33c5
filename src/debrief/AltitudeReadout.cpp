#include "debrief/AltitudeReadout.h"

#include <cmath>

namespace bv {

std::string timeReadout(int px, int missionMinutes) {
  auto t = static_cast<long long>(std::floor(px / 583.0 * missionMinutes));
  return "Time    : " + std::to_string(t) + " min";
}

std::string altitudeReadout(int py) {
  auto hundreds = static_cast<long long>(std::floor(16111 * (1 - py / 145.0) / 100));
  return "Altitude: " + std::to_string(hundreds * 100) + "ft";
}

}  // namespace bv
