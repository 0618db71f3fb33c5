#pragma once
// Division rounding towards minus infinity, for the read-outs whose formulas floor a
// quotient: doubles can land just below a whole result and floor one too low.

#include <cstdint>

namespace bv {

inline std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace bv
