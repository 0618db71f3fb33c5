#pragma once
// A stereo Microsoft ADPCM WAVE file of any length for the benchmarks: 2048-byte blocks
// with valid predictors and pseudo-random codes (it sounds like noise).

#include <cstdint>
#include <vector>

namespace tunvox::bench {

std::vector<std::uint8_t> makeAdpcmWave(double seconds, std::uint32_t rate = 22050);

}  // namespace tunvox::bench
