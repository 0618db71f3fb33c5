#pragma once
// Filling output buffers with 8-bit unsigned samples from the sample data of one file.
// The filler owns what it keeps between fills: the bytes still allowed to be read and,
// for MS ADPCM, the block being decoded and what of it has not been delivered yet.

#include <cstdint>
#include <memory>

#include "player/ByteSource.h"
#include "player/SoundFormat.h"

namespace tunvox {

class Filler {
public:
  // samples stands at the first sample byte and outlives the filler. Each fill reads up
  // to bufferSize bytes of input and places its output at the start of a buffer of that
  // size. mixDown: the file is stereo and the device took one channel, so each pair of
  // output samples becomes one.
  Filler(const SoundFormat& format, ByteSource& samples, std::uint32_t bufferSize, bool mixDown);

  // Allocates the ADPCM block buffers; false when there is not enough memory.
  bool allocate();

  // Fills w and returns the bytes ready to play at its start; 0 when the data is
  // exhausted (and from then on).
  std::int32_t fill(std::uint8_t* w);

  std::uint32_t bufferSize() const { return bufferSize_; }

private:
  std::uint32_t fillAdpcm(std::uint8_t* w);

  const SoundFormat& format_;
  ByteSource& samples_;
  const std::uint32_t bufferSize_;
  const bool mixDown_;
  std::uint32_t dataBytes_;   // sample bytes still allowed to be read
  std::uint32_t adpcmBytes_;  // ADPCM bytes still to be read
  // ADPCM only: one encoded block, its decoded samples, and how many of those have been
  // delivered (the rest is handed out at the start of the next fill).
  std::unique_ptr<std::uint8_t[]> filbuf_;
  std::unique_ptr<std::uint8_t[]> pcmbuf_;
  std::uint32_t pcmDecoded_ = 0;    // j
  std::uint32_t pcmDelivered_ = 0;  // k
};

// The G.711 mu-law expansion to 16-bit linear.
std::int16_t ulawToLinear(std::uint8_t b);

}  // namespace tunvox
