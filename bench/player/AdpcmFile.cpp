#include "AdpcmFile.h"

#include <cmath>

namespace tunvox::bench {
namespace {

constexpr std::uint16_t kChannels = 2;
constexpr std::uint16_t kBlockAlign = 2048;
constexpr std::uint16_t kSamplesPerBlock = 2 + (kBlockAlign - 7 * kChannels) * 2 / kChannels;
constexpr std::int16_t kCoefs[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};

struct Out {
  std::vector<std::uint8_t> b;
  void u8(std::uint8_t v) { b.push_back(v); }
  void le16(std::uint16_t v) { u8(v & 0xFF); u8(v >> 8); }
  void le32(std::uint32_t v) { le16(v & 0xFFFF); le16(v >> 16); }
  void text(const char* s) { while (*s) u8(static_cast<std::uint8_t>(*s++)); }
};

}  // namespace

std::vector<std::uint8_t> makeAdpcmWave(double seconds, std::uint32_t rate) {
  const auto blocks = static_cast<std::uint32_t>(std::ceil(seconds * rate / kSamplesPerBlock));
  const std::uint32_t dataBytes = blocks * kBlockAlign;
  const std::uint32_t fmtBytes = 22 + 4 * 7;  // WAVEFORMATEX, samples per block, count, pairs
  Out w;
  w.text("RIFF");
  w.le32(4 + 8 + fmtBytes + 8 + dataBytes);
  w.text("WAVE");
  w.text("fmt ");
  w.le32(fmtBytes);
  w.le16(2);
  w.le16(kChannels);
  w.le32(rate);
  w.le32(rate * kBlockAlign / kSamplesPerBlock);
  w.le16(kBlockAlign);
  w.le16(4);
  w.le16(32);
  w.le16(kSamplesPerBlock);
  w.le16(7);
  for (const auto& c : kCoefs) {
    w.le16(static_cast<std::uint16_t>(c[0]));
    w.le16(static_cast<std::uint16_t>(c[1]));
  }
  w.text("data");
  w.le32(dataBytes);
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (std::uint32_t b = 0; b < blocks; ++b) {
    for (int c = 0; c < kChannels; ++c) w.u8(static_cast<std::uint8_t>(next() >> 16) % 7);
    for (int c = 0; c < kChannels; ++c) w.le16(64);
    for (int c = 0; c < kChannels; ++c) w.le16(0);
    for (int c = 0; c < kChannels; ++c) w.le16(0);
    for (int i = 7 * kChannels; i < kBlockAlign; ++i) w.u8(static_cast<std::uint8_t>(next() >> 16));
  }
  return w.b;
}

}  // namespace tunvox::bench
