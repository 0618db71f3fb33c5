/*
 * Builds whole stereo ADPCM WAVE files in memory: the headers first, then blocks of kBlockAlign
 * bytes. Both makers get the block count up front from blockCount, because header must write the
 * data size before any block exists, and then append to the Out it returns. makeAdpcmWave passes
 * synthesized samples through one Encoder per channel, whose step carries over from block to
 * block, while makeAdpcmNoiseWave writes pseudo-random bytes directly as codes. Every block must
 * come to exactly kBlockAlign bytes, or the sizes in the headers no longer hold.
 */
#include "AdpcmFile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "player/Adpcm.h"

namespace tunvox::bench {
namespace {

constexpr std::uint16_t kChannels = 2;
constexpr std::uint16_t kBlockAlign = 2048;
// Each channel spends 7 bytes of a block on its predictor, step and two whole samples; the rest
// holds 4-bit codes. That makes 2 + 2034 = 2036 samples per channel.
constexpr std::uint16_t kSamplesPerBlock = 2 + (kBlockAlign - 7 * kChannels) * 2 / kChannels;
constexpr std::int16_t kCoefs[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};

struct Out {
  std::vector<std::uint8_t> b;
  void u8(std::uint8_t v) { b.push_back(v); }
  void le16(std::uint16_t v) { u8(v & 0xFF); u8(v >> 8); }
  void le32(std::uint32_t v) { le16(v & 0xFFFF); le16(v >> 16); }
  void text(const char* s) { while (*s) u8(static_cast<std::uint8_t>(*s++)); }
};

std::uint32_t blockCount(double seconds, std::uint32_t rate) {
  return static_cast<std::uint32_t>(std::ceil(seconds * rate / kSamplesPerBlock));
}

// The RIFF header, the format chunk and the data chunk's header.
Out header(std::uint32_t blocks, std::uint32_t rate) {
  const std::uint32_t dataBytes = blocks * kBlockAlign;
  const std::uint32_t fmtBytes = 22 + 4 * 7;  // WAVEFORMATEX, samples per block, count, pairs
  Out w;
  w.text("RIFF");
  // Counts what follows this field: 4 for WAVE, 58 for the format chunk, 8 for the data chunk's
  // header, then the data.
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
  return w;
}

// One channel's encoder state, stepping exactly as the decoder will.
struct Encoder {
  std::int32_t coef1 = 256, coef2 = 0, delta = 16, samp1 = 0, samp2 = 0;

  std::uint8_t encode(std::int32_t x) {
    // Coefficients are in 256ths. With the pair 512, -256, samp1 100 and samp2 90, the prediction
    // is 110; an x of 150 at delta 16 is 2.5 steps away, rounds to code 3 and is rebuilt as 158.
    const std::int32_t prediction = (samp1 * coef1 + samp2 * coef2) >> 8;
    const double ratio = static_cast<double>(x - prediction) / delta;
    const auto code = static_cast<std::int32_t>(std::clamp(std::lround(ratio), -8L, 7L));
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(kAdpcmAdaptation[code & 15]) *
                                                   static_cast<std::uint32_t>(delta));
    // Must use the step from before this code, so delta changes only afterwards. The history keeps
    // the rebuilt sample rather than x, since that is all a decoder has to predict from.
    const std::int32_t sample = std::clamp(code * delta + prediction, -32768, 32767);
    delta = std::max(product >> 8, kAdpcmMinStep);
    samp2 = samp1;
    samp1 = sample;
    return static_cast<std::uint8_t>(code & 15);
  }
};

}  // namespace

std::vector<std::uint8_t> makeAdpcmWave(double seconds, std::uint32_t rate) {
  const std::uint32_t blocks = blockCount(seconds, rate);
  Out w = header(blocks, rate);
  std::uint32_t seed = 12345;
  auto noise = [&] { return static_cast<std::int32_t>((seed = seed * 1103515245u + 12345u) >> 22) - 512; };
  std::uint64_t n = 0;
  auto signal = [&](int channel) {
    const double t = static_cast<double>(n) / rate;
    const double glide = 1.0 + 0.25 * std::sin(2 * std::numbers::pi * 0.05 * t);
    const double f1 = (channel == 0 ? 220.0 : 330.0) * glide;
    const double f2 = (channel == 0 ? 1375.0 : 1650.0) / glide;
    return static_cast<std::int32_t>(9000 * std::sin(2 * std::numbers::pi * f1 * t) +
                                     4000 * std::sin(2 * std::numbers::pi * f2 * t)) + noise();
  };
  Encoder enc[kChannels];
  std::int32_t frame[kSamplesPerBlock][kChannels];
  for (std::uint32_t b = 0; b < blocks; ++b) {
    for (auto& f : frame) {
      for (int c = 0; c < kChannels; ++c) f[c] = signal(c);
      ++n;
    }
    // Cycles through the coefficient pairs, so seven blocks or more use them all.
    const std::uint8_t predictor = static_cast<std::uint8_t>(b % 7);
    for (int c = 0; c < kChannels; ++c) {
      enc[c].coef1 = kCoefs[predictor][0];
      enc[c].coef2 = kCoefs[predictor][1];
      enc[c].delta = std::clamp(enc[c].delta, kAdpcmMinStep, 32767);
      // The first two frames travel whole in the block header, the older one as samp2. They are
      // written out below before encode overwrites them.
      enc[c].samp2 = frame[0][c];
      enc[c].samp1 = frame[1][c];
    }
    for (int c = 0; c < kChannels; ++c) w.u8(predictor);
    for (int c = 0; c < kChannels; ++c) w.le16(static_cast<std::uint16_t>(enc[c].delta));
    for (int c = 0; c < kChannels; ++c) w.le16(static_cast<std::uint16_t>(enc[c].samp1));
    for (int c = 0; c < kChannels; ++c) w.le16(static_cast<std::uint16_t>(enc[c].samp2));
    for (std::uint32_t i = 2; i < kSamplesPerBlock; ++i) {
      const std::uint8_t hi = enc[0].encode(frame[i][0]);
      const std::uint8_t lo = enc[1].encode(frame[i][1]);
      w.u8(static_cast<std::uint8_t>(hi << 4 | lo));
    }
  }
  return w.b;
}

std::vector<std::uint8_t> makeAdpcmNoiseWave(double seconds, std::uint32_t rate) {
  const std::uint32_t blocks = blockCount(seconds, rate);
  Out w = header(blocks, rate);
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (std::uint32_t b = 0; b < blocks; ++b) {
    for (int c = 0; c < kChannels; ++c) w.u8(static_cast<std::uint8_t>(next() >> 16) % 7);
    for (int c = 0; c < kChannels; ++c) w.le16(64);
    for (int c = 0; c < kChannels; ++c) w.le16(0);
    for (int c = 0; c < kChannels; ++c) w.le16(0);
    // Starts after the 14 header bytes, so 2034 code bytes complete the block.
    for (int i = 7 * kChannels; i < kBlockAlign; ++i) w.u8(static_cast<std::uint8_t>(next() >> 16));
  }
  return w.b;
}

}  // namespace tunvox::bench
