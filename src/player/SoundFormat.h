#pragma once
// What the format readers found in a sound file, over what the command line set: the
// format's name, the rate, the sample encoding and width, the channels, where the samples
// begin and how many bytes of them may be read. A value: start-up gets it from the
// readers and hands it to the filler and to playback.

#include <array>
#include <cstdint>
#include <vector>

namespace tunvox {

enum class Encoding : std::uint16_t {
  Unsigned = 0,  // 8-bit bytes as stored
  Signed = 1,    // two's complement; the top bit is flipped for output
  MuLaw = 2,
  MsAdpcm = 3,
};

enum class SampleSize : std::uint16_t {
  Bits8 = 0,
  Bits16Big = 1,     // most significant byte first
  Bits16Little = 2,  // least significant byte first
};

inline constexpr std::size_t kHeaderBytes = 132;
inline constexpr std::uint32_t kNoDataLimit = 0x7FFFFFFF;

using Header = std::array<std::uint8_t, kHeaderBytes>;  // the file's first bytes

struct SoundFormat {
  const char* type = nullptr;  // short name of the recognised format, or none
  std::uint16_t speed = 0;     // samples per second per channel; 0 = not set yet
  Encoding style = Encoding::Unsigned;
  SampleSize size = SampleSize::Bits8;
  bool stereo = false;  // the data holds two interleaved channels

  std::uint64_t dataStart = 0;              // offset of the first sample byte
  std::uint32_t dataBytes = kNoDataLimit;   // sample bytes that may be read
  std::uint32_t adpcmBytes = 0;             // MS ADPCM: encoded bytes that may be read
  std::vector<std::uint8_t> adpcmFormat;    // the WAVE format block (see AdpcmFormat.h)
  std::array<std::uint8_t, 16> pcmFormat{};  // the decoder's output format
};

}  // namespace tunvox
