#pragma once
// Stereo Microsoft ADPCM WAVE files of any length for the benchmarks, in 2048-byte blocks
// with the seven standard predictors:
// - makeAdpcmWave: sound (two slowly gliding tones per channel and a little noise),
//   encoded as an encoder would, so that its samples rarely reach full scale;
// - makeAdpcmNoiseWave: pseudo-random codes, which decode to noise clipped at full scale
//   almost everywhere (the decoder's worst case).

#include <cstdint>
#include <vector>

namespace tunvox::bench {

std::vector<std::uint8_t> makeAdpcmWave(double seconds, std::uint32_t rate = 22050);
std::vector<std::uint8_t> makeAdpcmNoiseWave(double seconds, std::uint32_t rate = 22050);

}  // namespace tunvox::bench
