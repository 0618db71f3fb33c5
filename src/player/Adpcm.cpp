// Microsoft ADPCM. Each block starts with a header of 7 bytes per channel (every field
// for all channels before the next: predictor index u8, initial step s16, sample 1 s16,
// sample 2 s16; little-endian), then 4-bit codes two to a byte, high nibble first,
// channels interleaved.

#include "player/Adpcm.h"

#include <algorithm>

#include "player/AdpcmFormat.h"

namespace tunvox {
namespace {

constexpr std::int32_t kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                          768, 614, 512, 409, 307, 230, 230, 230};
constexpr std::int32_t kMinStep = 16;
constexpr std::uint32_t kMaxChannels = 2;
constexpr std::uint32_t kHeaderBytesPerChannel = 7;

struct Channel {
  std::int32_t coef1 = 0;
  std::int32_t coef2 = 0;
  std::int32_t delta = 0;
  std::int32_t samp1 = 0;
  std::int32_t samp2 = 0;
};

std::int32_t s16At(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
}

template <bool Wide>
inline std::uint8_t* put(std::uint8_t* out, std::int32_t s) {
  if constexpr (Wide) {
    out[0] = static_cast<std::uint8_t>(s);
    out[1] = static_cast<std::uint8_t>(s >> 8);
    return out + 2;
  } else {
    out[0] = static_cast<std::uint8_t>((s >> 8) + 128);
    return out + 1;
  }
}

inline std::int32_t step(Channel& s, std::int32_t code) {
  const std::int32_t d = s.delta;
  // The step is a 32-bit product: a run of large codes wraps it, as it always has.
  const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(kAdaptation[code & 15]) *
                                                 static_cast<std::uint32_t>(d));
  s.delta = std::max(product >> 8, kMinStep);
  const std::int64_t prediction = (std::int64_t{s.samp1} * s.coef1 + std::int64_t{s.samp2} * s.coef2) >> 8;
  const auto sample =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{code} * d + prediction, -32768, 32767));
  s.samp2 = s.samp1;
  s.samp1 = sample;
  return sample;
}

inline std::int32_t signedNibble(std::uint32_t n) { return n >= 8 ? static_cast<std::int32_t>(n) - 16 : n; }

// Decodes the blocks of one channel layout and output width; returns the sample frames.
template <std::uint32_t C, bool Wide>
std::uint32_t decodeBlocks(const AdpcmFormatView& fmt, std::uint32_t usable, const std::uint8_t* src,
                           std::uint8_t* out, std::uint32_t srcLen) {
  constexpr std::uint32_t headerBytes = kHeaderBytesPerChannel * C;
  const std::uint32_t samplesPerBlock = fmt.samplesPerBlock();
  const std::uint32_t coded = samplesPerBlock > 2 ? samplesPerBlock - 2 : 0;
  std::uint32_t frames = 0;
  std::uint64_t pos = 0;
  Channel ch[C];
  while (pos < srcLen) {
    const std::uint8_t* h = src + pos;
    pos += headerBytes;
    if (pos > srcLen) break;
    for (std::uint32_t c = 0; c < C; ++c) {
      const std::uint32_t index = h[c];
      if (index >= usable) return 0;
      ch[c].coef1 = fmt.coef1(index);
      ch[c].coef2 = fmt.coef2(index);
      ch[c].delta = s16At(h + C + 2 * c);
      ch[c].samp1 = s16At(h + 3 * C + 2 * c);
      ch[c].samp2 = s16At(h + 5 * C + 2 * c);
    }
    for (std::uint32_t c = 0; c < C; ++c) out = put<Wide>(out, ch[c].samp2);
    for (std::uint32_t c = 0; c < C; ++c) out = put<Wide>(out, ch[c].samp1);
    frames += 2;
    // Codes come two to a byte, high nibble first; only sample frames whose bytes are all
    // there are decoded, and a block cut short ends the decoding.
    const std::uint64_t avail = srcLen - pos;
    const std::uint64_t fit = C == 1 ? 2 * avail : avail;
    const auto count = static_cast<std::uint32_t>(std::min<std::uint64_t>(coded, fit));
    const std::uint8_t* p = src + pos;
    if constexpr (C == 1) {
      for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint32_t nib = (k & 1) == 0 ? p[k >> 1] >> 4 : p[k >> 1] & 0x0F;
        out = put<Wide>(out, step(ch[0], signedNibble(nib)));
      }
      pos += (count + 1) / 2;
    } else {
      for (std::uint32_t k = 0; k < count; ++k) {
        out = put<Wide>(out, step(ch[0], signedNibble(p[k] >> 4)));
        out = put<Wide>(out, step(ch[1], signedNibble(p[k] & 0x0F)));
      }
      pos += count;
    }
    frames += count;
    if (count < coded) break;
  }
  return frames;
}

}  // namespace

std::uint32_t adpcmDecode4Bit(std::span<const std::uint8_t> adpcmFormat, const std::uint8_t* src,
                              std::span<const std::uint8_t> pcmFormat, std::uint8_t* dst,
                              std::uint32_t srcLen) {
  const AdpcmFormatView fmt{adpcmFormat};
  const std::uint32_t predictors = fmt.numCoef() & 0xFF;
  const std::uint32_t channels = fmt.channels() & 0xFF;
  const std::uint32_t width = le16At(pcmFormat, kPcmBitsPerSample) & 0xFF;
  // A coefficient pair that the format block does not hold would lie outside it.
  const std::uint32_t pairsHeld =
      adpcmFormat.size() > kFmtCoefs
          ? static_cast<std::uint32_t>((adpcmFormat.size() - kFmtCoefs) / kFmtCoefPairBytes)
          : 0;
  const std::uint32_t usable = std::min(predictors, pairsHeld);
  const bool wide = width == 16;
  std::uint32_t frames;
  if (channels == 1) {
    frames = wide ? decodeBlocks<1, true>(fmt, usable, src, dst, srcLen)
                  : decodeBlocks<1, false>(fmt, usable, src, dst, srcLen);
  } else if (channels == 2) {
    frames = wide ? decodeBlocks<2, true>(fmt, usable, src, dst, srcLen)
                  : decodeBlocks<2, false>(fmt, usable, src, dst, srcLen);
  } else {
    return 0;
  }
  return frames * (wide ? 2 : 1) * channels;
}

std::optional<std::string> adpcmFormatProblem(std::span<const std::uint8_t> adpcmFormat) {
  const AdpcmFormatView fmt{adpcmFormat};
  const std::uint32_t channels = fmt.channels() & 0xFF;
  const std::uint32_t block = fmt.blockAlign();
  if (channels == 0 || channels > kMaxChannels)
    return "This ADPCM file declares " + std::to_string(fmt.channels()) +
           " channels; only mono and stereo ADPCM can be played.";
  if (block < kHeaderBytesPerChannel * channels || block > kMaxAdpcmBlock)
    return "This ADPCM file declares blocks of " + std::to_string(block) +
           " bytes, which cannot hold its sound (a block needs " +
           std::to_string(kHeaderBytesPerChannel * channels) + " to " +
           std::to_string(kMaxAdpcmBlock) + " bytes).";
  return std::nullopt;
}

}  // namespace tunvox
