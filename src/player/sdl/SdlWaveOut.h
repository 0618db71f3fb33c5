#pragma once
// The wave-output device over SDL audio. Written buffers are taken into a ring of
// prepared samples (see PlayoutQueue.h); SDL's audio thread copies blocks out of it and
// posts the done notices, nothing else. Every call of the player's thread that touches
// the ring holds SDL's device lock, which SDL holds around the callback, so the callback
// itself takes no lock. A reset drops what is still to be played and returns every
// buffer at once; closing lets the ring play out, then closes the SDL device. SDL's audio
// subsystem is shut down with the object when this object started it. From the open to
// the first write that fills the ring (or ends the sound) the player's thread holds SDL's
// lock, so that the first block SDL asks for is already sound.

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
  // Lets SDL's thread take its first block.
  void letThrough();

  EventQueue& queue_;
  PlayoutQueue playout_;
  SDL_AudioDeviceID device_ = 0;
  bool startedAudio_ = false;  // this object initialised SDL's audio subsystem
  bool heldForPriming_ = false;  // the player's thread holds SDL's lock until the ring is filled
  std::uint32_t bytesPerSecond_ = 0;
  int blockFrames_ = 0;
  std::size_t blockBytes_ = 0;
  std::string sdlError_;
};

// Frames per device block for a rate: the largest power of two that lasts at most 100 ms
// (at least 128 frames). On a sound server each block costs the process a few wake-ups,
// and a stop is heard about a block after it is made (SDL's output there holds about one
// block); measured on PulseAudio, 100 ms blocks cost little more CPU than 200 ms ones and
// stop about as soon as 50 ms ones.
Uint16 framesPerBlock(std::uint32_t rate);

}  // namespace tunvox
