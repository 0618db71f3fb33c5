// 80-bit IEEE 754 extended values, as AIFF stores its sample rate:
//   bytes 0-1 sign bit and 15-bit exponent (bias 16383), 2-5 mantissa high half with the
//   explicit integer bit, 6-9 mantissa low half; most significant byte first.

#include <cfloat>
#include <cmath>

#include "player/Readers.h"

namespace tunvox {
namespace {

struct Extended {
  bool negative;
  int exponent;  // unbiased
  std::uint64_t mantissa;  // value = mantissa x 2^(exponent - 63)
  bool zero;
  bool infinite;  // exponent all ones: infinity or NaN
};

Extended unpack(const std::uint8_t bytes[10]) {
  const int biased = (bytes[0] & 0x7F) << 8 | bytes[1];
  std::uint64_t m = 0;
  for (int i = 2; i < 10; ++i) m = m << 8 | bytes[i];
  return Extended{(bytes[0] & 0x80) != 0, biased - 16383, m, biased == 0 && m == 0, biased == 0x7FFF};
}

}  // namespace

double convertFromIeeeExtended(const std::uint8_t bytes[10]) {
  const Extended x = unpack(bytes);
  double value;
  if (x.zero) {
    value = 0;
  } else if (x.infinite) {
    value = DBL_MAX;
  } else {
    // Each half is exact in a double; their sum is rounded to 53 bits, which is what the
    // value as a double means (truncating it to an integer is not: see below).
    const auto hi = static_cast<double>(x.mantissa >> 32);
    const auto lo = static_cast<double>(x.mantissa & 0xFFFFFFFFu);
    value = std::ldexp(hi, x.exponent - 31) + std::ldexp(lo, x.exponent - 63);
  }
  return x.negative ? -value : value;
}

std::uint32_t truncateIeeeExtendedTo32(const std::uint8_t bytes[10]) {
  constexpr std::uint32_t kDoesNotFit = 0x80000000u;
  const Extended x = unpack(bytes);
  if (x.zero) return 0;
  if (x.infinite) return kDoesNotFit;
  // The integer part of mantissa x 2^(exponent - 63), taken from the bits themselves: the
  // 64-bit mantissa does not fit a double, whose rounding can carry a value just below a
  // whole number up to it (44099.99999999999 would become 44100).
  unsigned __int128 magnitude;
  if (x.exponent < 0) {
    magnitude = 0;  // below 1
  } else if (x.exponent <= 63) {
    magnitude = x.mantissa >> (63 - x.exponent);
  } else if (x.mantissa == 0) {
    magnitude = 0;
  } else if (x.exponent - 63 >= 40) {
    return kDoesNotFit;
  } else {
    magnitude = static_cast<unsigned __int128>(x.mantissa) << (x.exponent - 63);
  }
  const unsigned __int128 limit = x.negative ? 0x80000000u : 0x7FFFFFFFu;
  if (magnitude > limit) return kDoesNotFit;
  const auto m = static_cast<std::uint32_t>(magnitude);
  return x.negative ? 0u - m : m;
}

}  // namespace tunvox
