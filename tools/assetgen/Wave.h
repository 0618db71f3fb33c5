#pragma once
// Synthesised sounds, written as 8-bit mono PCM WAVE files (a format tunvox plays).

#include <cstdint>
#include <filesystem>
#include <vector>

namespace bvtools {

constexpr int kSoundRate = 11025;

// Samples in -1..1.
std::vector<float> tone(double freq, double seconds, double decay = 0.0, double volume = 0.5);
std::vector<float> noiseBurst(double seconds, double decay, double volume, std::uint32_t seed);
void mixInto(std::vector<float>& dst, const std::vector<float>& src, std::size_t at);
bool writeWave8(const std::filesystem::path& file, const std::vector<float>& samples, int rate = kSoundRate);

}  // namespace bvtools
