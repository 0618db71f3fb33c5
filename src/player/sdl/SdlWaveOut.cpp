#include "player/sdl/SdlWaveOut.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "player/QuietStderr.h"

namespace tunvox {
namespace {

constexpr Uint8 kSilence = 0x80;  // unsigned 8-bit
constexpr std::uint32_t kBlockMs = 100;
// How far ahead of what is heard the player may be: a refill may come this late (a slow
// disk, a busy machine) without a gap.
constexpr std::uint32_t kLeadMs = 400;
// Blocks of silence the device asks for after the last samples before they count as
// heard.
constexpr std::uint32_t kHeldBlocks = 2;
// A device that stops asking for blocks (a sound server gone) holds a close no longer.
constexpr auto kDrainGrace = std::chrono::seconds(1);

class DeviceLock {
public:
  explicit DeviceLock(SDL_AudioDeviceID d) : d_(d) { SDL_LockAudioDevice(d_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(d_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

private:
  SDL_AudioDeviceID d_;
};

}  // namespace

Uint16 framesPerBlock(std::uint32_t rate) {
  Uint16 frames = 128;
  while (2u * frames <= rate * kBlockMs / 1000 && frames < 8192) frames = static_cast<Uint16>(frames * 2);
  return frames;
}

SdlWaveOut::~SdlWaveOut() {
  if (device_ != 0) {
    reset();
    close();
  }
  if (startedAudio_) {
    QuietStderr quiet;  // sound libraries say goodbye on standard error
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

int SdlWaveOut::open(const WaveFormat& format, bool /*allowSync*/) {
  if (device_ != 0) return kWaveAllocated;
  if (format.formatTag != 1 || format.bitsPerSample != 8 || format.samplesPerSec == 0 ||
      format.channels < 1 || format.channels > 2)
    return kWaveBadFormat;
  QuietStderr quiet;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      sdlError_ = SDL_GetError();
      return kWaveBadDevice;
    }
    startedAudio_ = true;
  }
  bytesPerSecond_ = format.samplesPerSec * format.channels;
  const Uint16 frames = framesPerBlock(format.samplesPerSec);
  const std::size_t blockBytes = std::size_t{frames} * format.channels;
  const std::size_t lead = std::max<std::size_t>(std::size_t{bytesPerSecond_} * kLeadMs / 1000, 2 * blockBytes);
  if (!playout_.start(lead)) return kWaveNoMemory;
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(format.samplesPerSec);
  want.format = AUDIO_U8;
  want.channels = static_cast<Uint8>(format.channels);
  want.samples = frames;
  want.callback = &SdlWaveOut::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts to whatever the hardware wants, so any rate and channel count opens.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    sdlError_ = SDL_GetError();
    const bool busy = sdlError_.find("busy") != std::string::npos;
    return busy ? kWaveAllocated : kWaveBadDevice;
  }
  blockFrames_ = have.samples;
  blockBytes_ = have.size;
  // SDL's thread asks for its first block at once. Holding its lock until the player has
  // filled the ring makes that block the start of the sound, not a block of silence.
  SDL_LockAudioDevice(device_);
  heldForPriming_ = true;
  SDL_PauseAudioDevice(device_, 0);
  queue_.post(Event{EventKind::DeviceOpen, 0, 0, {}});
  return kWaveOk;
}

int SdlWaveOut::prepare(WaveHeader& header) {
  if (device_ == 0) return kWaveInvalidHandle;
  header.prepared = true;
  return kWaveOk;
}

int SdlWaveOut::unprepare(WaveHeader& header) {
  if (device_ != 0) {
    DeviceLock lock(device_);
    if (playout_.holds(header)) return kWaveStillPlaying;
  }
  header.prepared = false;
  return kWaveOk;
}

void SdlWaveOut::letThrough() {
  if (!heldForPriming_) return;
  heldForPriming_ = false;
  SDL_UnlockAudioDevice(device_);
}

int SdlWaveOut::write(WaveHeader& header) {
  if (device_ == 0) return kWaveInvalidHandle;
  if (!header.prepared) return kWaveUnprepared;
  DeviceLock lock(device_);
  if (!playout_.push(header)) return kWaveStillPlaying;
  // The ring is full (the buffer waits for room) or the sound has ended: play.
  if (playout_.holds(header) || header.bufferLength == 0) letThrough();
  return kWaveOk;
}

int SdlWaveOut::reset() {
  if (device_ == 0) return kWaveInvalidHandle;
  letThrough();
  DeviceLock lock(device_);
  playout_.reset();
  return kWaveOk;
}

void SdlWaveOut::waitUntilPlayed() {
  const auto started = std::chrono::steady_clock::now();
  const auto msFor = [this](std::size_t bytes) {
    return std::chrono::milliseconds(1000ull * bytes / std::max<std::uint32_t>(bytesPerSecond_, 1));
  };
  // Played out: the ring is empty and the device has since asked for blocks of silence
  // while it played the last ones it was given (a sound server holds about one block
  // besides the one being filled; SDL's close then waits two more).
  const auto playedOut = [this] { return playout_.buffered() == 0 && playout_.silentBlocks() >= kHeldBlocks; };
  std::size_t left;
  bool done;
  {
    DeviceLock lock(device_);
    left = playout_.buffered();
    done = playedOut();
  }
  const auto limit = msFor(left + kHeldBlocks * blockBytes_) + kDrainGrace;
  // A short first look: a driver that writes to a file plays it out at once. Then a look
  // every block's worth at most.
  auto pause = std::chrono::milliseconds(1);
  while (!done && std::chrono::steady_clock::now() - started < limit) {
    std::this_thread::sleep_for(pause);
    pause = std::clamp(msFor(left), std::chrono::milliseconds(1), msFor(blockBytes_));
    DeviceLock lock(device_);
    left = playout_.buffered();
    done = playedOut();
  }
}

int SdlWaveOut::close() {
  if (device_ == 0) return kWaveInvalidHandle;
  letThrough();
  // What has been taken is still to be heard; SDL's own close then plays out the blocks
  // it has handed on before it lets the device go.
  waitUntilPlayed();
  {
    QuietStderr quiet;
    SDL_CloseAudioDevice(device_);
  }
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
  static_cast<SdlWaveOut*>(self)->playout_.pull(stream, static_cast<std::size_t>(len), kSilence);
}

}  // namespace tunvox
