#pragma once
// Filling one output buffer with 8-bit unsigned samples.

#include <cstdint>

#include "player/PlayerState.h"

namespace tunvox {

// Fills buffer blk (0 or 1) from the sample position and returns the bytes ready to play
// at its start; 0 when the data is exhausted (and from then on).
std::int32_t fill_block(PlayerState& st, int blk);

// The G.711 mu-law expansion to 16-bit linear.
std::int16_t ulawToLinear(std::uint8_t b);

}  // namespace tunvox
