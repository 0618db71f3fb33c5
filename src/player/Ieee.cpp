// 80-bit IEEE 754 extended values, as AIFF stores its sample rate:
//   bytes 0-1 sign bit and 15-bit exponent (bias 16383), 2-5 mantissa high half with the
//   explicit integer bit, 6-9 mantissa low half; most significant byte first.

#include <cfloat>
#include <cmath>

#include "player/Readers.h"

namespace tunvox {

double convertFromIeeeExtended(const std::uint8_t bytes[10]) {
  const int exponent = (bytes[0] & 0x7F) << 8 | bytes[1];
  auto half = [&](int at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 |
           static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
  };
  const std::uint32_t hi = half(2);
  const std::uint32_t lo = half(6);
  double value;
  if (exponent == 0 && hi == 0 && lo == 0) {
    value = 0;
  } else if (exponent == 0x7FFF) {
    value = DBL_MAX;
  } else {
    const int e = exponent - 16383;
    value = std::ldexp(static_cast<double>(hi), e - 31) + std::ldexp(static_cast<double>(lo), e - 63);
  }
  return (bytes[0] & 0x80) != 0 ? -value : value;
}

}  // namespace tunvox
