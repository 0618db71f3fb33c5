#include "player/sdl/SdlWaveOut.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace tunvox {
namespace {

constexpr Uint8 kSilence = 0x80;  // unsigned 8-bit
// SDL asks for sound in blocks of about a tenth of a second: short enough for a stop to
// be heard at once, long enough that the audio thread wakes rarely.
Uint16 framesPerCallback(std::uint32_t rate) {
  Uint16 frames = 256;
  while (frames < rate / 10 && frames < 2048) frames = static_cast<Uint16>(frames * 2);
  return frames;
}
// How long the audio thread waits for the player's next buffer before it plays silence.
constexpr auto kRefillWait = std::chrono::milliseconds(250);

}  // namespace

SdlWaveOut::~SdlWaveOut() { close(); }

int SdlWaveOut::open(const WaveFormat& format, bool /*allowSync*/) {
  if (device_ != 0) return kWaveAllocated;
  if (format.formatTag != 1 || format.bitsPerSample != 8 || format.samplesPerSec == 0 ||
      format.channels < 1 || format.channels > 2)
    return kWaveBadFormat;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    sdlError_ = SDL_GetError();
    return kWaveBadDevice;
  }
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(format.samplesPerSec);
  want.format = AUDIO_U8;
  want.channels = static_cast<Uint8>(format.channels);
  want.samples = framesPerCallback(format.samplesPerSec);
  want.callback = &SdlWaveOut::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  {
    std::lock_guard lock(mutex_);
    closing_ = false;
    pending_.clear();
    offset_ = 0;
  }
  // SDL converts to whatever the hardware wants, so any rate and channel count opens.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    sdlError_ = SDL_GetError();
    const bool busy = sdlError_.find("busy") != std::string::npos;
    return busy ? kWaveAllocated : kWaveBadDevice;
  }
  SDL_PauseAudioDevice(device_, 0);
  queue_.post(Event{EventKind::DeviceOpen, 0, 0, {}});
  return kWaveOk;
}

int SdlWaveOut::prepare(WaveHeader& header) {
  if (device_ == 0) return kWaveInvalidHandle;
  header.prepared = true;
  return kWaveOk;
}

bool SdlWaveOut::queued(const WaveHeader& header) const {
  return std::find(pending_.begin(), pending_.end(), &header) != pending_.end();
}

int SdlWaveOut::unprepare(WaveHeader& header) {
  std::lock_guard lock(mutex_);
  if (queued(header)) return kWaveStillPlaying;
  header.prepared = false;
  return kWaveOk;
}

int SdlWaveOut::write(WaveHeader& header) {
  if (device_ == 0) return kWaveInvalidHandle;
  if (!header.prepared) return kWaveUnprepared;
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(&header);
  }
  written_.notify_one();
  return kWaveOk;
}

int SdlWaveOut::reset() {
  if (device_ == 0) return kWaveInvalidHandle;
  std::lock_guard lock(mutex_);
  for (WaveHeader* h : pending_) queue_.post(Event{EventKind::DeviceDone, static_cast<int>(h->user), 0, {}});
  pending_.clear();
  offset_ = 0;
  return kWaveOk;
}

int SdlWaveOut::close() {
  if (device_ == 0) return kWaveInvalidHandle;
  {
    // The audio thread may be waiting for a buffer while SDL holds the device lock that
    // closing needs: wake it first.
    std::lock_guard lock(mutex_);
    closing_ = true;
    pending_.clear();
  }
  written_.notify_all();
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  return kWaveOk;
}

std::string SdlWaveOut::errorText(int code) const {
  std::string text = waveErrorText(code);
  if ((code == kWaveBadDevice || code == kWaveAllocated) && !sdlError_.empty())
    text += "\n(" + sdlError_ + ")";
  return text;
}

void SDLCALL SdlWaveOut::callback(void* self, Uint8* stream, int len) {
  static_cast<SdlWaveOut*>(self)->pull(stream, static_cast<std::size_t>(len));
}

void SdlWaveOut::pull(Uint8* stream, std::size_t len) {
  std::unique_lock lock(mutex_);
  std::size_t done = 0;
  while (done < len) {
    if (pending_.empty()) {
      if (closing_ ||
          !written_.wait_for(lock, kRefillWait, [this] { return closing_ || !pending_.empty(); }) ||
          closing_)
        break;
    }
    WaveHeader* h = pending_.front();
    const std::size_t count = std::min<std::size_t>(h->bufferLength - offset_, len - done);
    std::memcpy(stream + done, h->data + offset_, count);
    done += count;
    offset_ += count;
    if (offset_ >= h->bufferLength) {
      pending_.pop_front();
      offset_ = 0;
      queue_.post(Event{EventKind::DeviceDone, static_cast<int>(h->user), 0, {}});
    }
  }
  std::memset(stream + done, kSilence, len - done);
}

}  // namespace tunvox
