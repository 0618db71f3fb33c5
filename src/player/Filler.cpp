#include "player/Filler.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "player/Adpcm.h"
#include "player/AdpcmFormat.h"

namespace tunvox {
namespace {

constexpr std::array<std::int16_t, 256> makeUlawTable() {
  std::array<std::int16_t, 256> t{};
  for (std::size_t i = 0; i < t.size(); ++i) {
    const int u = ~static_cast<int>(i) & 0xFF;
    const int exponent = (u >> 4) & 7;
    const int magnitude = (((u & 0x0F) << 3) + 0x84) << exponent;
    const int v = magnitude - 0x84;
    t[i] = static_cast<std::int16_t>((u & 0x80) != 0 ? -v : v);
  }
  return t;
}

constexpr std::array<std::int16_t, 256> kUlawTable = makeUlawTable();
static_assert(kUlawTable[0] == -32124 && kUlawTable[127] == 0 && kUlawTable[128] == 32124 &&
              kUlawTable[255] == 0);

// The output byte of each mu-law byte: the high byte of its linear value, made unsigned.
constexpr std::array<std::uint8_t, 256> makeUlawBytes() {
  std::array<std::uint8_t, 256> t{};
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<std::uint8_t>((kUlawTable[i] >> 8) ^ 0x80);
  return t;
}

constexpr std::array<std::uint8_t, 256> kUlawBytes = makeUlawBytes();

// Eight bytes at a time, then the rest.
void flipTopBits(std::uint8_t* w, std::uint32_t n) {
  constexpr std::uint64_t kTopBits = 0x8080808080808080ull;
  std::uint32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t v;
    std::memcpy(&v, w + i, 8);
    v ^= kTopBits;
    std::memcpy(w + i, &v, 8);
  }
  for (; i < n; ++i) w[i] ^= 0x80;
}

// Keeps byte `high` (0 or 1) of each whole pair of the n bytes at w, packed to the front:
// the high byte of each 16-bit sample. In place, 32 bytes at a time where SSE2 is there
// (every x86-64): a block's output ends before the next block's input begins.
void keepHighBytes(std::uint8_t* w, std::uint32_t n, int high) {
  std::uint32_t i = 0;
#if defined(__SSE2__)
  const __m128i lowBytes = _mm_set1_epi16(0x00FF);
  for (; i + 32 <= n; i += 32) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + i));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + i + 16));
    if (high == 1) {
      a = _mm_srli_epi16(a, 8);
      b = _mm_srli_epi16(b, 8);
    } else {
      a = _mm_and_si128(a, lowBytes);
      b = _mm_and_si128(b, lowBytes);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(w + i / 2), _mm_packus_epi16(a, b));
  }
#endif
  for (; i + 1 < n; i += 2) w[i / 2] = w[i + static_cast<std::uint32_t>(high)];
}

}  // namespace

std::int16_t ulawToLinear(std::uint8_t b) { return kUlawTable[b]; }

Filler::Filler(const SoundFormat& format, ByteSource& samples, std::uint32_t bufferSize, bool mixDown)
    : format_(format),
      samples_(samples),
      bufferSize_(bufferSize),
      mixDown_(mixDown),
      dataBytes_(format.dataBytes),
      adpcmBytes_(format.adpcmBytes) {}

bool Filler::allocate() {
  if (format_.style != Encoding::MsAdpcm) return true;
  const std::size_t block = AdpcmFormatView{format_.adpcmFormat}.blockAlign();
  filbuf_.reset(new (std::nothrow) std::uint8_t[block == 0 ? 1 : block]);
  pcmbuf_.reset(new (std::nothrow) std::uint8_t[block == 0 ? 1 : 4 * block]);
  return filbuf_ && pcmbuf_;
}

std::uint32_t Filler::fillAdpcm(std::uint8_t* w) {
  const std::uint32_t cap = bufferSize_;
  std::uint32_t n = 0;
  auto deliver = [&] {
    const std::uint32_t count = std::min(pcmDecoded_ - pcmDelivered_, cap - n);
    std::memcpy(w + n, pcmbuf_.get() + pcmDelivered_, count);
    pcmDelivered_ += count;
    n += count;
  };
  if (pcmDelivered_ < pcmDecoded_) deliver();
  const std::uint32_t blockAlign = AdpcmFormatView{format_.adpcmFormat}.blockAlign();
  std::size_t lastRead = 1;
  // A leftover that filled the buffer is still being delivered: no new block is read.
  while (n < cap && adpcmBytes_ != 0 && lastRead != 0 && filbuf_ && pcmbuf_) {
    lastRead = samples_.read(filbuf_.get(), blockAlign);
    lastRead = std::min<std::size_t>(lastRead, adpcmBytes_);
    pcmDecoded_ = adpcmDecode4Bit(format_.adpcmFormat, filbuf_.get(), format_.pcmFormat, pcmbuf_.get(),
                                  static_cast<std::uint32_t>(lastRead));
    pcmDelivered_ = 0;
    deliver();
    adpcmBytes_ -= static_cast<std::uint32_t>(lastRead);
  }
  return n;
}

std::int32_t Filler::fill(std::uint8_t* w) {
  const std::uint32_t cap = bufferSize_;
  if (w == nullptr) return 0;
  std::uint32_t n;
  if (format_.style == Encoding::MsAdpcm) {
    n = fillAdpcm(w);
  } else {
    n = static_cast<std::uint32_t>(samples_.read(w, cap));
    n = std::min(n, dataBytes_);
    dataBytes_ -= n;
  }
  if (format_.style == Encoding::Signed) {
    flipTopBits(w, n);
  } else if (format_.style == Encoding::MuLaw) {
    for (std::uint32_t i = 0; i < n; ++i) w[i] = kUlawBytes[w[i]];
  }
  // A short, final fill loses its last byte, which keeps 16-bit and stereo data whole.
  if (n >= 2 && n < cap) --n;
  // Pairs are taken while both bytes lie inside the data; an odd last byte would only
  // land past the count that is returned.
  if (format_.size == SampleSize::Bits16Big) {
    keepHighBytes(w, n, 0);
    n /= 2;
  } else if (format_.size == SampleSize::Bits16Little) {
    keepHighBytes(w, n, 1);
    n /= 2;
  }
  if (mixDown_) {
    for (std::uint32_t i = 0; i + 1 < n; i += 2)
      w[i / 2] = static_cast<std::uint8_t>((w[i] + w[i + 1]) / 2);
    n /= 2;
  }
  return static_cast<std::int32_t>(n);
}

}  // namespace tunvox
