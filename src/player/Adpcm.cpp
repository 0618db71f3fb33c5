// Microsoft ADPCM. Each block starts with a header of 7 bytes per channel (every field
// for all channels before the next: predictor index u8, initial step s16, sample 1 s16,
// sample 2 s16; little-endian), then 4-bit codes two to a byte, high nibble first,
// channels interleaved.

#include "player/Adpcm.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TUNVOX_ADPCM_SSE41 1
#endif

#include "player/AdpcmFormat.h"

namespace tunvox {
namespace {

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

// The high and low nibble of a code byte as signed codes (-8 to 7), and the unsigned
// index into the adaptation table.
constexpr std::int32_t highCode(std::uint32_t b) { return static_cast<std::int8_t>(b & 0xF0) >> 4; }
constexpr std::int32_t lowCode(std::uint32_t b) { return static_cast<std::int8_t>(b << 4) >> 4; }

// One sample. Every value stays in 32 bits: samples and coefficients are 16-bit, so each
// product fits; only the sum of the two can reach 2^31, so it alone is taken in 64 bits.
// The step is at most 2^23 (a product of 32 bits shifted by 8), so code x step and the
// prediction add up without overflow, and the clamp needs no wider type.
inline std::int32_t step(Channel& s, std::int32_t code) {
  const std::int32_t d = s.delta;
  // The step is a 32-bit product: a run of large codes wraps it, as it always has.
  const auto product = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(kAdpcmAdaptation[code & 15]) * static_cast<std::uint32_t>(d));
  s.delta = std::max(product >> 8, kAdpcmMinStep);
  const auto prediction =
      static_cast<std::int32_t>((std::int64_t{s.samp1 * s.coef1} + s.samp2 * s.coef2) >> 8);
  const std::int32_t sample = std::clamp(code * d + prediction, -32768, 32767);
  s.samp2 = s.samp1;
  s.samp1 = sample;
  return sample;
}

#ifdef TUNVOX_ADPCM_SSE41
const bool kHasSse41 = __builtin_cpu_supports("sse4.1");

// Per code byte: the left (high nibble) and right (low nibble) codes, and their entries
// of the adaptation table, as the two 32-bit lanes the stereo loop works in.
struct CodePairs {
  std::array<std::array<std::int32_t, 2>, 256> codes;
  std::array<std::array<std::int32_t, 2>, 256> adaptation;
};
constexpr CodePairs makeCodePairs() {
  CodePairs t{};
  for (std::uint32_t b = 0; b < 256; ++b) {
    t.codes[b] = {highCode(b), lowCode(b)};
    t.adaptation[b] = {kAdpcmAdaptation[b >> 4], kAdpcmAdaptation[b & 15]};
  }
  return t;
}
constexpr CodePairs kCodePairs = makeCodePairs();

// The vector form sums the two products of a prediction in 32 bits, which wraps only when
// a sample and both coefficients are -32768; such a block goes the plain way.
inline bool wrapFree(const Channel& c) { return !(c.coef1 == -32768 && c.coef2 == -32768); }

// Both channels in one register, one lane each: per code byte two multiply-adds for the
// predictions, two multiplies for the step and its update, and a saturating pack for
// the clamp to 16 bits. Exactly the plain step() for each channel.
template <bool Wide>
__attribute__((target("sse4.1"))) std::uint8_t* decodeStereoSse41(const Channel (&ch)[2], const std::uint8_t* p,
                                                                  std::uint32_t count, std::uint8_t* out) {
  // 16-bit lanes: sample 1 and 2 of the left channel, then of the right.
  __m128i samples = _mm_setr_epi16(static_cast<short>(ch[0].samp1), static_cast<short>(ch[0].samp2),
                                   static_cast<short>(ch[1].samp1), static_cast<short>(ch[1].samp2), 0, 0, 0, 0);
  const __m128i coefs = _mm_setr_epi16(static_cast<short>(ch[0].coef1), static_cast<short>(ch[0].coef2),
                                       static_cast<short>(ch[1].coef1), static_cast<short>(ch[1].coef2), 0, 0, 0, 0);
  // 16-bit lanes 0 and 1: the latest left and right samples.
  __m128i latest = _mm_setr_epi16(static_cast<short>(ch[0].samp1), static_cast<short>(ch[1].samp1), 0, 0, 0, 0, 0, 0);
  __m128i delta = _mm_setr_epi32(ch[0].delta, ch[1].delta, 0, 0);
  const __m128i minStep = _mm_set1_epi32(kAdpcmMinStep);
  const __m128i signBits = _mm_set1_epi16(static_cast<short>(0x8000));
  for (std::uint32_t k = 0; k < count; ++k) {
    const std::uint32_t b = p[k];
    const __m128i codes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kCodePairs.codes[b].data()));
    const __m128i adapt = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kCodePairs.adaptation[b].data()));
    const __m128i prediction = _mm_srai_epi32(_mm_madd_epi16(samples, coefs), 8);
    const __m128i sum = _mm_add_epi32(prediction, _mm_mullo_epi32(codes, delta));
    delta = _mm_max_epi32(_mm_srai_epi32(_mm_mullo_epi32(adapt, delta), 8), minStep);
    const __m128i next = _mm_packs_epi32(sum, sum);  // clamped: left, right
    samples = _mm_unpacklo_epi16(next, latest);      // new sample 1, old sample 1 as sample 2
    latest = next;
    if constexpr (Wide) {
      const auto both = static_cast<std::uint32_t>(_mm_cvtsi128_si32(next));
      out[0] = static_cast<std::uint8_t>(both);
      out[1] = static_cast<std::uint8_t>(both >> 8);
      out[2] = static_cast<std::uint8_t>(both >> 16);
      out[3] = static_cast<std::uint8_t>(both >> 24);
      out += 4;
    } else {
      // The high byte of each sample, made unsigned.
      const auto both = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_xor_si128(next, signBits)));
      const auto bytes = static_cast<std::uint16_t>((both >> 8 & 0xFF) | (both >> 16 & 0xFF00));
      std::memcpy(out, &bytes, 2);
      out += 2;
    }
  }
  return out;
}
#endif

// Decodes the blocks of one channel layout and output width; returns the sample frames.
template <std::uint32_t C, bool Wide>
std::uint32_t decodeBlocks(const AdpcmFormatView& fmt, std::uint32_t usable, const std::uint8_t* src,
                           std::uint8_t* out, std::uint32_t srcLen) {
  constexpr std::uint32_t headerBytes = kHeaderBytesPerChannel * C;
  const std::uint32_t samplesPerBlock = fmt.samplesPerBlock();
  const std::uint32_t coded = samplesPerBlock > 2 ? samplesPerBlock - 2 : 0;
  std::uint32_t frames = 0;
  std::uint64_t pos = 0;
  while (pos < srcLen) {
    const std::uint8_t* h = src + pos;
    pos += headerBytes;
    if (pos > srcLen) break;
    Channel ch[C];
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
      // One channel: a chain of dependent samples, two per byte.
      Channel m = ch[0];
      const std::uint32_t pairs = count / 2;
      for (std::uint32_t k = 0; k < pairs; ++k) {
        const std::uint32_t b = p[k];
        out = put<Wide>(out, step(m, highCode(b)));
        out = put<Wide>(out, step(m, lowCode(b)));
      }
      if ((count & 1) != 0) out = put<Wide>(out, step(m, highCode(p[pairs])));
      pos += (count + 1) / 2;
    } else {
#ifdef TUNVOX_ADPCM_SSE41
      if (kHasSse41 && wrapFree(ch[0]) && wrapFree(ch[1])) {
        out = decodeStereoSse41<Wide>(ch, p, count, out);
      } else
#endif
      {
        // Two channels: two independent chains, which the processor runs side by side.
        Channel left = ch[0];
        Channel right = ch[1];
        for (std::uint32_t k = 0; k < count; ++k) {
          const std::uint32_t b = p[k];
          const std::int32_t l = step(left, highCode(b));
          const std::int32_t r = step(right, lowCode(b));
          out = put<Wide>(out, l);
          out = put<Wide>(out, r);
        }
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
