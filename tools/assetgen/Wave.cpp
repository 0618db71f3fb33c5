/*
 * Builds sounds as vectors of floats and stores them as WAVE files. tone and noiseBurst each
 * return a new buffer, mixInto adds one buffer to another, and writeWave8 turns the result into
 * bytes. Sums are not limited while mixing, so loud layers are cut to -1..1 only when written.
 */
#include "assetgen/Wave.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "core/Bytes.h"

namespace bvtools {

std::vector<float> tone(double freq, double seconds, double decay, double volume) {
  // The fraction of a sample is dropped: 1.5 seconds at 11025 gives 16537 samples.
  std::vector<float> s(static_cast<std::size_t>(seconds * kSoundRate));
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kSoundRate;
    double env = decay > 0 ? std::exp(-t * decay) : 1.0;
    s[i] = static_cast<float>(volume * env * std::sin(2 * M_PI * freq * t));
  }
  return s;
}

std::vector<float> noiseBurst(double seconds, double decay, double volume, std::uint32_t seed) {
  std::vector<float> s(static_cast<std::size_t>(seconds * kSoundRate));
  // The xorshift below would stay at zero for ever, so a zero seed becomes 1.
  std::uint32_t x = seed ? seed : 1;
  for (std::size_t i = 0; i < s.size(); ++i) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    double t = static_cast<double>(i) / kSoundRate;
    // The remainder 0..2000 maps to -1..1 before volume and decay apply.
    s[i] = static_cast<float>(volume * std::exp(-t * decay) * ((x % 2001) / 1000.0 - 1.0));
  }
  return s;
}

void mixInto(std::vector<float>& dst, const std::vector<float>& src, std::size_t at) {
  // dst grows only when src reaches past its end; a gap before `at` is filled with silence.
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i];
}

bool writeWave8(const std::filesystem::path& file, const std::vector<float>& samples, int rate) {
  using bv::putU16;
  using bv::putU32;
  bv::Bytes b(44, 0);
  bv::putText(b, 0, "RIFF");
  putU32(b, 4, static_cast<std::uint32_t>(36 + samples.size()));
  bv::putText(b, 8, "WAVEfmt ");
  putU32(b, 16, 16);                                  // fmt chunk length
  putU16(b, 20, 1);                                   // PCM
  putU16(b, 22, 1);                                   // mono
  putU32(b, 24, static_cast<std::uint32_t>(rate));    // samples per second
  putU32(b, 28, static_cast<std::uint32_t>(rate));    // bytes per second
  putU16(b, 32, 1);                                   // block align
  putU16(b, 34, 8);                                   // bits per sample
  bv::putText(b, 36, "data");
  putU32(b, 40, static_cast<std::uint32_t>(samples.size()));
  for (float f : samples) {
    double v = std::clamp(static_cast<double>(f), -1.0, 1.0);
    // -1, 0 and 1 become 1, 128 and 255; 128 is the silent level of unsigned 8-bit samples.
    b.push_back(static_cast<std::uint8_t>(std::lround(128 + v * 127)));
  }
  if (samples.size() % 2) b.push_back(0x80);  // chunks are padded to even length
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(out);
}

}  // namespace bvtools
