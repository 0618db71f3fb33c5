#pragma once
// The wave-output device as the player drives it: open with a PCM format (the open
// notice follows on the player's queue), prepare and write buffer headers (each written
// buffer comes back through a done notice, also when its length is 0), reset (every
// queued buffer comes back at once), close. Calls return 0 or an error code, for which
// errorText gives a readable text.

#include <cstdint>
#include <string>

namespace tunvox {

// Error codes of the device layer.
enum WaveError : int {
  kWaveOk = 0,
  kWaveError = 1,        // unspecified failure
  kWaveBadDevice = 2,    // no device could be opened
  kWaveAllocated = 4,    // the device is in use
  kWaveInvalidHandle = 5,
  kWaveNoMemory = 7,
  kWaveBadFormat = 32,
  kWaveStillPlaying = 33,
  kWaveUnprepared = 34,
};

struct WaveFormat {
  std::uint16_t formatTag = 1;  // PCM
  std::uint16_t channels = 1;
  std::uint32_t samplesPerSec = 0;
  std::uint32_t avgBytesPerSec = 0;
  std::uint16_t blockAlign = 1;
  std::uint16_t bitsPerSample = 8;
};

struct WaveHeader {
  std::uint8_t* data = nullptr;
  std::uint32_t bufferLength = 0;  // bytes to play; 0 = idle
  std::uint32_t user = 0;          // the buffer's index
  std::uint32_t flags = 0;
  std::uint32_t loops = 0;
  bool prepared = false;
};

class WaveOut {
public:
  virtual ~WaveOut() = default;
  // allowSync: a device that cannot stream may be used; the player then sends the whole
  // sound in one buffer.
  virtual int open(const WaveFormat& format, bool allowSync) = 0;
  virtual int prepare(WaveHeader& header) = 0;
  virtual int unprepare(WaveHeader& header) = 0;
  virtual int write(WaveHeader& header) = 0;
  virtual int reset() = 0;
  virtual int close() = 0;
  virtual bool isOpen() const = 0;
  virtual std::string errorText(int code) const = 0;
};

// The texts shared by every device for the layer's own codes.
std::string waveErrorText(int code);

}  // namespace tunvox
