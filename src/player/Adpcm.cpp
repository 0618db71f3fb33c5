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

class Output {
public:
  Output(std::uint8_t* dst, bool wide) : p_(dst), wide_(wide) {}
  void put(std::int32_t s) {
    if (wide_) {
      *p_++ = static_cast<std::uint8_t>(s);
      *p_++ = static_cast<std::uint8_t>(s >> 8);
    } else {
      *p_++ = static_cast<std::uint8_t>((s >> 8) + 128);
    }
  }

private:
  std::uint8_t* p_;
  bool wide_;
};

}  // namespace

std::uint32_t adpcmDecode4Bit(std::span<const std::uint8_t> adpcmFormat, const std::uint8_t* src,
                              std::span<const std::uint8_t> pcmFormat, std::uint8_t* dst,
                              std::uint32_t srcLen) {
  const AdpcmFormatView fmt{adpcmFormat};
  const std::uint32_t predictors = fmt.numCoef() & 0xFF;
  const std::uint32_t channels = fmt.channels() & 0xFF;
  const std::uint32_t samplesPerBlock = fmt.samplesPerBlock();
  const std::uint32_t width = le16At(pcmFormat, kPcmBitsPerSample) & 0xFF;
  if (channels == 0 || channels > kMaxChannels) return 0;
  // A coefficient pair that the format block does not hold would lie outside it.
  const std::uint32_t pairsHeld = adpcmFormat.size() > kFmtCoefs
                                      ? static_cast<std::uint32_t>((adpcmFormat.size() - kFmtCoefs) /
                                                                   kFmtCoefPairBytes)
                                      : 0;
  const std::uint32_t usable = std::min(predictors, pairsHeld);
  const std::uint32_t headerBytes = kHeaderBytesPerChannel * channels;

  Output out(dst, width == 16);
  std::uint32_t decoded = 0;
  std::uint64_t pos = 0;
  Channel ch[kMaxChannels];
  while (pos < srcLen) {
    const std::uint8_t* h = src + pos;
    pos += headerBytes;
    if (pos > srcLen) break;
    for (std::uint32_t c = 0; c < channels; ++c) {
      const std::uint32_t index = h[c];
      if (index >= usable) return 0;
      ch[c].coef1 = fmt.coef1(index);
      ch[c].coef2 = fmt.coef2(index);
    }
    for (std::uint32_t c = 0; c < channels; ++c) {
      ch[c].delta = s16At(h + channels + 2 * c);
      ch[c].samp1 = s16At(h + 3 * channels + 2 * c);
      ch[c].samp2 = s16At(h + 5 * channels + 2 * c);
    }
    for (std::uint32_t c = 0; c < channels; ++c) out.put(ch[c].samp2);
    for (std::uint32_t c = 0; c < channels; ++c) out.put(ch[c].samp1);
    decoded += 2;

    bool highNibble = true;
    std::uint8_t byte = 0;
    bool ended = false;
    for (std::uint32_t n = 2; n < samplesPerBlock && !ended; ++n) {
      for (std::uint32_t c = 0; c < channels; ++c) {
        std::int32_t code;
        if (highNibble) {
          if (++pos > srcLen) {
            ended = true;
            break;
          }
          byte = src[pos - 1];
          code = byte >> 4;
        } else {
          code = byte & 0x0F;
        }
        highNibble = !highNibble;
        if (code >= 8) code -= 16;
        Channel& s = ch[c];
        const std::int32_t d = s.delta;
        // The step is a 32-bit product: a run of large codes wraps it, as it always has.
        const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(kAdaptation[code & 15]) *
                                                       static_cast<std::uint32_t>(d));
        s.delta = std::max(product >> 8, kMinStep);
        const std::int64_t prediction =
            (std::int64_t{s.samp1} * s.coef1 + std::int64_t{s.samp2} * s.coef2) >> 8;
        const auto sample = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(std::int64_t{code} * d + prediction, -32768, 32767));
        out.put(sample);
        s.samp2 = s.samp1;
        s.samp1 = sample;
      }
      if (!ended) ++decoded;
    }
    if (ended) break;
  }
  return decoded * (width / 8) * channels;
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
