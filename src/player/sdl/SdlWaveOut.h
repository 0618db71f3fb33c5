#pragma once
// The wave-output device over SDL audio. Written buffers are taken into a ring of
// prepared samples (see PlayoutQueue.h); SDL's audio thread copies blocks out of it and
// posts the done notices, nothing else. Every call of the player's thread that touches
// the ring holds SDL's device lock, which SDL holds around the callback, so the callback
// itself takes no lock. A reset drops what is still to be played and returns every
// buffer at once; closing lets the ring play out, then closes the SDL device. SDL's audio
// subsystem is shut down with the object when this object started it.

#include <SDL.h>

#include <string>

#include "player/EventQueue.h"
#include "player/PlayoutQueue.h"
#include "player/WaveOut.h"

namespace tunvox {

class SdlWaveOut final : public WaveOut {
public:
  explicit SdlWaveOut(EventQueue& queue) : queue_(queue), playout_(queue) {}
  ~SdlWaveOut() override;
  SdlWaveOut(const SdlWaveOut&) = delete;
  SdlWaveOut& operator=(const SdlWaveOut&) = delete;

  int open(const WaveFormat& format, bool allowSync) override;
  int prepare(WaveHeader& header) override;
  int unprepare(WaveHeader& header) override;
  int write(WaveHeader& header) override;
  int reset() override;
  int close() override;
  bool isOpen() const override { return device_ != 0; }
  std::string errorText(int code) const override;

  // What the device asked for: frames per block, as SDL granted them.
  int blockFrames() const { return blockFrames_; }

private:
  static void SDLCALL callback(void* self, Uint8* stream, int len);
  void waitUntilPlayed();

  EventQueue& queue_;
  PlayoutQueue playout_;
  SDL_AudioDeviceID device_ = 0;
  bool startedAudio_ = false;  // this object initialised SDL's audio subsystem
  std::uint32_t bytesPerSecond_ = 0;
  int blockFrames_ = 0;
  std::size_t blockBytes_ = 0;
  std::string sdlError_;
};

// Frames per device block for a rate: about 40 ms, a power of two. Long enough that the
// device wakes the program seldom, short enough that a stop and the start are heard on
// time (a sound server holds about one block besides the one being filled).
Uint16 framesPerBlock(std::uint32_t rate);

}  // namespace tunvox
