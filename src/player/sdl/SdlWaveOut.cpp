#include "player/sdl/SdlWaveOut.h"

#include "player/sdl/QuietStderr.h"

#include <condition_variable>
#include <cstring>
#include <mutex>

namespace tunvox {
namespace {

constexpr Uint8 kSilence = 0x80;  // unsigned 8-bit

// Drivers that write the sound to a file or drop it: nothing is heard later than it is
// written, so blocks can be large.
bool writesAtOnce(const char* driver) {
  return driver != nullptr && (std::strcmp(driver, "disk") == 0 || std::strcmp(driver, "dummy") == 0);
}

// A sound card or sound server holds about two blocks besides the one being filled (SDL's
// ALSA output keeps two periods, its PulseAudio stream a target length of one block
// plus the server's own).
constexpr std::uint32_t kBlocksHeldByADevice = 2;

// Frames per block: about 20 ms on a real device, so that a stop and the end are heard on
// time. For a file, both streaming buffers (4096 frames of output each): each block costs
// the driver a write and a sleep, and a block can hold no more than the two buffers the
// player has in flight, since neither comes back before the block holding it is written.
Uint16 framesPerBlock(std::uint32_t rate, bool atOnce) {
  if (atOnce) return 8192;
  Uint16 frames = 128;
  while (frames < rate / 50 && frames < 1024) frames = static_cast<Uint16>(frames * 2);
  return frames;
}

// Set while this thread runs the audio callback.
thread_local bool inCallback = false;

}  // namespace

SdlWaveOut::~SdlWaveOut() { close(); }

int SdlWaveOut::open(const WaveFormat& format, bool /*allowSync*/) {
  if (device_ != 0) return kWaveAllocated;
  if (format.formatTag != 1 || format.bitsPerSample != 8 || format.samplesPerSec == 0 ||
      format.channels < 1 || format.channels > 2)
    return kWaveBadFormat;
  QuietStderr quiet;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    sdlError_ = SDL_GetError();
    return kWaveBadDevice;
  }
  const bool atOnce = writesAtOnce(SDL_GetCurrentAudioDriver());
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(format.samplesPerSec);
  want.format = AUDIO_U8;
  want.channels = static_cast<Uint8>(format.channels);
  want.samples = framesPerBlock(format.samplesPerSec, atOnce);
  want.callback = &SdlWaveOut::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  playout_.start(atOnce ? 1 : 1 + kBlocksHeldByADevice);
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

int SdlWaveOut::unprepare(WaveHeader& header) {
  if (playout_.holds(header)) return kWaveStillPlaying;
  header.prepared = false;
  return kWaveOk;
}

int SdlWaveOut::write(WaveHeader& header) {
  if (device_ == 0) return kWaveInvalidHandle;
  if (!header.prepared) return kWaveUnprepared;
  playout_.push(header);
  return kWaveOk;
}

int SdlWaveOut::reset() {
  if (device_ == 0) return kWaveInvalidHandle;
  playout_.reset();
  return kWaveOk;
}

int SdlWaveOut::close() {
  if (device_ == 0) return kWaveInvalidHandle;
  // The audio thread may be waiting for a refill: release it first.
  playout_.stop();
  // SDL's own close sleeps for two blocks after the last one, for the device to drain
  // (a second at 8000 Hz with a file's blocks). The player closes only once the sound has
  // been heard, so it stops the device instead: holding the device's lock keeps SDL's
  // thread from asking for, or writing, anything more, and the program then ends without
  // SDL's shutdown (see main.cpp), which would wait for that thread.
  // The last notice is usually handled on SDL's thread itself, inside the callback: the
  // lock it already holds would not stop it, so it stops once the callback is done.
  if (inCallback)
    parkAfterCallback_ = true;
  else
    SDL_LockAudioDevice(device_);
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
  auto* device = static_cast<SdlWaveOut*>(self);
  inCallback = true;
  device->playout_.pull(stream, static_cast<std::size_t>(len), kSilence);
  inCallback = false;
  if (device->parkAfterCallback_) {
    // Closed from inside the callback: this thread asks for and writes nothing more. It
    // holds the device's lock until the program ends (see close()).
    std::mutex park;
    std::unique_lock lock(park);
    std::condition_variable never;
    never.wait(lock, [] { return false; });
  }
}

}  // namespace tunvox
