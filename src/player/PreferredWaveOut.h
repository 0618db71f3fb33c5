#pragma once
// One device in front of two: the preferred one (the sound server's own output) is used
// as long as it can be reached; when its open finds no device there (kWaveBadDevice),
// the other (SDL's drivers) takes over for this open and every later one. Any other
// answer of the preferred device is its own: a server that is there says what is wrong.

#include "player/WaveOut.h"

namespace tunvox {

class PreferredWaveOut final : public WaveOut {
public:
  // preferred may be null: the other device alone.
  PreferredWaveOut(WaveOut* preferred, WaveOut& fallback) : active_(preferred ? preferred : &fallback), fallback_(fallback) {}

  int open(const WaveFormat& format, bool allowSync) override;
  int prepare(WaveHeader& header) override { return active_->prepare(header); }
  int unprepare(WaveHeader& header) override { return active_->unprepare(header); }
  int write(WaveHeader& header) override { return active_->write(header); }
  int reset() override { return active_->reset(); }
  int close() override { return active_->close(); }
  bool isOpen() const override { return active_->isOpen(); }
  std::string errorText(int code) const override { return active_->errorText(code); }

  // The device in use (the fallback once the preferred one could not be reached).
  const WaveOut& active() const { return *active_; }

private:
  WaveOut* active_;
  WaveOut& fallback_;
};

// Whether the sound server's own output is the one to try, for the value of
// SDL_AUDIODRIVER (null when unset): when it is unset or empty, or names SDL's PulseAudio
// driver (or its old name `pulse`) first. Any other driver named there is SDL's to open.
bool serverOutputWanted(const char* sdlAudioDriver);

}  // namespace tunvox
