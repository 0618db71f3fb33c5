#pragma once
// The player's settings and playback state: set up at start-up, filled in by the
// format reader that recognises the file, read by the buffer filler and the playback
// control. One instance lives for the whole run; one file is played per run.

#include <array>
#include <cstdint>
#include <iostream>
#include <memory>
#include <vector>

#include "player/ByteSource.h"
#include "player/WaveOut.h"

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

struct PlayerState {
  std::uint16_t speed = 0;  // samples per second per channel; 0 = not set yet
  Encoding style = Encoding::Unsigned;
  SampleSize size = SampleSize::Bits8;
  // The data holds two interleaved channels. Once the device is open: the filler mixes
  // each pair down to one sample.
  bool stereo = false;
  const char* type = nullptr;  // short name of the recognised format, or none
  std::array<std::uint8_t, kHeaderBytes> header{};  // the file's first bytes

  ByteSource* infile = nullptr;   // the readers' position
  ByteSource* infile2 = nullptr;  // the sample data's position

  std::uint32_t data_bytes = kNoDataLimit;  // sample bytes still allowed to be read
  std::uint32_t adpcm_bytes = 0;            // ADPCM bytes still to be read
  std::vector<std::uint8_t> adpcm_data;     // the WAVE format block (see AdpcmFormat.h)
  std::array<std::uint8_t, 16> pcm_data{};  // the decoder's output format

  bool two_buffers = true;
  std::uint32_t buffer2_size = 0;  // capacity of each buffer and bytes read per fill
  std::unique_ptr<std::uint8_t[]> lpData[2];
  WaveHeader lpWaveHdr[2];
  bool abort_output = false;

  // ADPCM only: one encoded block, its decoded samples, and how many of those have been
  // delivered (the rest is handed out at the start of the next fill).
  std::unique_ptr<std::uint8_t[]> filbuf;
  std::unique_ptr<std::uint8_t[]> pcmbuf;
  std::uint32_t pcmDecoded = 0;    // j
  std::uint32_t pcmDelivered = 0;  // k

  // Where the readers write their diagnostics.
  std::ostream* diagnostics = &std::cout;
};

}  // namespace tunvox
