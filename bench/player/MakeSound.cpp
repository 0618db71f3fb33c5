// Writes the sound files that pipeline.sh plays when sox is not there to make them:
//   player_make_sound adpcm|pcm16|ulaw <file> <seconds>
// adpcm: stereo 22050 Hz Microsoft ADPCM WAVE; pcm16: stereo 44100 Hz 16-bit PCM WAVE;
// ulaw: mono 8000 Hz mu-law AU. Each holds two gliding tones.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <vector>

#include "AdpcmFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void le16(Bytes& b, std::uint32_t v) { b.push_back(v & 0xFF); b.push_back((v >> 8) & 0xFF); }
void le32(Bytes& b, std::uint32_t v) { le16(b, v & 0xFFFF); le16(b, v >> 16); }
void be32(Bytes& b, std::uint32_t v) { for (int s = 24; s >= 0; s -= 8) b.push_back((v >> s) & 0xFF); }
void text(Bytes& b, const char* s) { while (*s) b.push_back(static_cast<std::uint8_t>(*s++)); }

// The two amplitudes add up to at most 0.45, so 32767 times the result stays within about 14745
// either way and fits 16 bits without clipping.
double tone(std::uint64_t n, std::uint32_t rate, int channel) {
  const double t = static_cast<double>(n) / rate;
  const double glide = 1.0 + 0.25 * std::sin(2 * std::numbers::pi * 0.05 * t);
  return 0.3 * std::sin(2 * std::numbers::pi * (channel == 0 ? 220.0 : 330.0) * glide * t) +
         0.15 * std::sin(2 * std::numbers::pi * 1375.0 / glide * t);
}

Bytes pcm16Wave(double seconds) {
  const std::uint32_t rate = 44100;
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  Bytes b;
  text(b, "RIFF");
  // 36 is the 4 bytes of WAVE, 24 for the format chunk and 8 for the data chunk's header. Half a
  // second gives 22050 frames, 88200 data bytes and 88236 here.
  le32(b, 36 + frames * 4);
  text(b, "WAVEfmt ");
  le32(b, 16);
  le16(b, 1);
  le16(b, 2);
  le32(b, rate);
  le32(b, rate * 4);
  le16(b, 4);
  le16(b, 16);
  text(b, "data");
  le32(b, frames * 4);
  for (std::uint32_t n = 0; n < frames; ++n)
    for (int c = 0; c < 2; ++c) le16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(32767 * tone(n, rate, c))));
  return b;
}

// G.711 mu-law of a 16-bit sample.
std::uint8_t muLaw(std::int32_t s) {
  const std::uint8_t sign = s < 0 ? 0x80 : 0;
  // The bias of 0x84 guarantees that bit 7 or a higher one is set, and the clip at 32635 keeps the
  // sum within 15 bits. The exponent is then the top set bit's position above bit 7, and the
  // mantissa the four bits below it. For 1000, m is 1132 with top bit 10, so exponent 3, mantissa
  // 1 and, inverted, 0xCE; for 0 the result is 0xFF.
  std::int32_t m = std::min(s < 0 ? -s : s, 32635) + 0x84;
  int exponent = 7;
  for (std::int32_t mask = 0x4000; (m & mask) == 0 && exponent > 0; mask >>= 1) --exponent;
  const auto mantissa = static_cast<std::uint8_t>((m >> (exponent + 3)) & 0x0F);
  return static_cast<std::uint8_t>(~(sign | exponent << 4 | mantissa));
}

Bytes ulawAu(double seconds) {
  const std::uint32_t rate = 8000;
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  Bytes b;
  text(b, ".snd");
  be32(b, 24);
  // One byte per frame in mono, so the frame count is also the data size.
  be32(b, frames);
  be32(b, 1);  // mu-law
  be32(b, rate);
  be32(b, 1);
  for (std::uint32_t n = 0; n < frames; ++n) b.push_back(muLaw(static_cast<std::int32_t>(32767 * tone(n, rate, 0))));
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s adpcm|pcm16|ulaw <file> <seconds>\n", argv[0]);
    return 2;
  }
  // Text that is not a number reads as 0, which yields a file with headers and no samples.
  const double seconds = std::atof(argv[3]);
  Bytes bytes;
  if (std::strcmp(argv[1], "adpcm") == 0) bytes = tunvox::bench::makeAdpcmWave(seconds);
  else if (std::strcmp(argv[1], "pcm16") == 0) bytes = pcm16Wave(seconds);
  else if (std::strcmp(argv[1], "ulaw") == 0) bytes = ulawAu(seconds);
  else return 2;
  std::FILE* f = std::fopen(argv[2], "wb");
  if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) return 1;
  // Buffered bytes may reach the disk only here, so a failed close counts as a failed write.
  return std::fclose(f) == 0 ? 0 : 1;
}
