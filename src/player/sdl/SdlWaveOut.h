#pragma once
// The wave-output device over SDL audio. Written buffers wait in a playout queue; SDL's
// audio thread takes them block by block, and a buffer's done notice follows once the
// device has played it (see PlayoutQueue.h). A reset empties the queue and returns every
// buffer at once; closing stops the device where it stands.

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

  int open(const WaveFormat& format, bool allowSync) override;
  int prepare(WaveHeader& header) override;
  int unprepare(WaveHeader& header) override;
  int write(WaveHeader& header) override;
  int reset() override;
  int close() override;
  bool isOpen() const override { return device_ != 0; }
  std::string errorText(int code) const override;

private:
  static void SDLCALL callback(void* self, Uint8* stream, int len);

  EventQueue& queue_;
  PlayoutQueue playout_;
  SDL_AudioDeviceID device_ = 0;
  bool parkAfterCallback_ = false;  // closed on SDL's thread, inside the callback
  std::string sdlError_;
};

}  // namespace tunvox
