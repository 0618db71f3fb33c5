#pragma once
// The wave-output device over SDL audio. Written buffers are queued; SDL's audio thread
// copies them out in order and posts a done notice for each as soon as its last byte has
// been taken, so the player can refill it while the other one plays. When the queue runs
// dry the audio thread waits briefly for the next buffer instead of inserting silence.

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

#include "player/EventQueue.h"
#include "player/WaveOut.h"

namespace tunvox {

class SdlWaveOut final : public WaveOut {
public:
  explicit SdlWaveOut(EventQueue& queue) : queue_(queue) {}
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
  void pull(Uint8* stream, std::size_t len);
  bool queued(const WaveHeader& header) const;

  EventQueue& queue_;
  SDL_AudioDeviceID device_ = 0;
  std::string sdlError_;

  std::mutex mutex_;
  std::condition_variable written_;
  std::deque<WaveHeader*> pending_;
  std::size_t offset_ = 0;  // bytes of the front buffer already taken
  bool closing_ = false;
};

}  // namespace tunvox
