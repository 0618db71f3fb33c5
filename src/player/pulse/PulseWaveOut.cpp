#include "player/pulse/PulseWaveOut.h"

#include <pulse/error.h>
#include <pulse/rtclock.h>
#include <pulse/timeval.h>

#include <algorithm>

#include "player/QuietStderr.h"

namespace tunvox {
namespace {

constexpr std::uint8_t kSilence = 0x80;  // unsigned 8-bit
// The server's buffer for the stream and the least it asks for at a time: the process
// wakes about every kServerRequestMs. The server asks the sink for a latency of the
// buffer less two requests (200 ms here), so that the sink never wants more than the
// stream holds; a listener with a lower latency (a recorder on the monitor) makes it
// render more often, not the player wake more often. A stop flushes the buffer, so its
// length does not delay a stop.
constexpr std::uint32_t kServerBufferMs = 500;
constexpr std::uint32_t kServerRequestMs = 150;
// How far ahead of the server the player may be besides: a refill may come this late (a
// slow disk, a busy machine) without a gap.
constexpr std::uint32_t kLeadMs = 400;
// A server that takes longer than this to answer the connection or the stream is taken as
// not there.
constexpr std::uint32_t kConnectMs = 5000;
// A server that stops asking for samples holds a close no longer than the sound plus this:
// beyond its buffer for the stream, a sink may render up to 2 s at a time (a null sink
// nobody listens to with a low latency, a sound card on timer scheduling).
constexpr std::uint32_t kDrainGraceMs = 3000;

class MainloopLock {
public:
  explicit MainloopLock(pa_threaded_mainloop* m) : m_(m) { pa_threaded_mainloop_lock(m_); }
  ~MainloopLock() { pa_threaded_mainloop_unlock(m_); }
  MainloopLock(const MainloopLock&) = delete;
  MainloopLock& operator=(const MainloopLock&) = delete;

private:
  pa_threaded_mainloop* m_;
};

}  // namespace

PulseWaveOut::~PulseWaveOut() {
  if (stream_ != nullptr) {
    reset();
    close();
  }
  release();
}

template <class Done>
bool PulseWaveOut::waitFor(Done done, std::uint32_t ms) {
  timedOut_ = false;
  deadline_ = pa_context_rttime_new(context_, pa_rtclock_now() + pa_usec_t{ms} * PA_USEC_PER_MSEC,
                                    &PulseWaveOut::deadlinePassed, this);
  while (!done() && !failed_ && !timedOut_) pa_threaded_mainloop_wait(mainloop_);
  if (deadline_ != nullptr) {
    pa_threaded_mainloop_get_api(mainloop_)->time_free(deadline_);
    deadline_ = nullptr;
  }
  return done();
}

int PulseWaveOut::open(const WaveFormat& format, bool /*allowSync*/) {
  if (mainloop_ != nullptr) return kWaveAllocated;
  if (format.formatTag != 1 || format.bitsPerSample != 8 || format.channels < 1 || format.channels > 2)
    return kWaveBadFormat;
  const pa_sample_spec spec{PA_SAMPLE_U8, format.samplesPerSec, static_cast<std::uint8_t>(format.channels)};
  if (pa_sample_spec_valid(&spec) == 0) return kWaveBadFormat;
  failed_ = false;
  serverError_ = 0;
  frameBytes_ = format.channels;
  bytesPerSecond_ = format.samplesPerSec * format.channels;
  const auto framesFor = [this](std::uint32_t ms) {
    const std::size_t bytes = std::size_t{bytesPerSecond_} * ms / 1000;
    return static_cast<std::uint32_t>(std::max(bytes - bytes % frameBytes_, frameBytes_));
  };
  if (!playout_.start(framesFor(kLeadMs))) return kWaveNoMemory;

  mainloop_ = pa_threaded_mainloop_new();
  if (mainloop_ == nullptr) return kWaveNoMemory;
  // The client library may say on standard error what it did not find (a cookie, a
  // configuration); the player's word on a failure is its box.
  QuietStderr quiet;
  context_ = pa_context_new(pa_threaded_mainloop_get_api(mainloop_), "Tunvox");
  if (context_ == nullptr) {
    release();
    return kWaveNoMemory;
  }
  pa_context_set_state_callback(context_, &PulseWaveOut::contextState, this);
  // No server is started on the player's behalf: without one, SDL's drivers are tried.
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    serverError_ = pa_context_errno(context_);
    release();
    return kWaveBadDevice;
  }
  if (pa_threaded_mainloop_start(mainloop_) < 0) {
    release();
    return kWaveError;
  }
  int code = kWaveOk;
  {
    MainloopLock lock(mainloop_);
    if (!waitFor([this] { return pa_context_get_state(context_) == PA_CONTEXT_READY; }, kConnectMs)) {
      if (serverError_ == 0) serverError_ = PA_ERR_TIMEOUT;
      code = kWaveBadDevice;
    }
    if (code == kWaveOk) {
      stream_ = pa_stream_new(context_, "Tunvox", &spec, nullptr);
      if (stream_ == nullptr) {
        serverError_ = pa_context_errno(context_);
        code = serverError_ == PA_ERR_INVALID || serverError_ == PA_ERR_NOTSUPPORTED ? kWaveBadFormat : kWaveNoMemory;
      }
    }
    if (code == kWaveOk) {
      pa_buffer_attr want{};
      want.maxlength = static_cast<std::uint32_t>(-1);
      want.tlength = framesFor(kServerBufferMs);
      // It plays from the first frame: the first write is already a buffer's worth.
      want.prebuf = static_cast<std::uint32_t>(frameBytes_);
      want.minreq = framesFor(kServerRequestMs);
      want.fragsize = static_cast<std::uint32_t>(-1);
      pa_stream_set_state_callback(stream_, &PulseWaveOut::streamState, this);
      pa_stream_set_write_callback(stream_, &PulseWaveOut::streamWritable, this);
      if (pa_stream_connect_playback(stream_, nullptr, &want, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0 ||
          !waitFor([this] { return pa_stream_get_state(stream_) == PA_STREAM_READY; }, kConnectMs)) {
        if (serverError_ == 0) serverError_ = pa_context_errno(context_);
        if (serverError_ == 0) serverError_ = PA_ERR_TIMEOUT;
        // A server that is there but plays nothing (no sink) is as good as none.
        code = serverError_ == PA_ERR_INVALID || serverError_ == PA_ERR_NOTSUPPORTED ? kWaveBadFormat : kWaveBadDevice;
      }
    }
    if (code == kWaveOk) {
      if (const pa_buffer_attr* got = pa_stream_get_buffer_attr(stream_)) {
        serverBuffer_ = got->tlength;
        serverRequest_ = got->minreq;
      }
    }
  }
  if (code != kWaveOk) {
    release();
    return code;
  }
  queue_.post(Event{EventKind::DeviceOpen, 0, 0, {}});
  return kWaveOk;
}

int PulseWaveOut::prepare(WaveHeader& header) {
  if (stream_ == nullptr) return kWaveInvalidHandle;
  header.prepared = true;
  return kWaveOk;
}

int PulseWaveOut::unprepare(WaveHeader& header) {
  if (stream_ != nullptr) {
    MainloopLock lock(mainloop_);
    if (playout_.holds(header)) return kWaveStillPlaying;
  }
  header.prepared = false;
  return kWaveOk;
}

int PulseWaveOut::write(WaveHeader& header) {
  if (stream_ == nullptr) return kWaveInvalidHandle;
  if (!header.prepared) return kWaveUnprepared;
  MainloopLock lock(mainloop_);
  if (failed_) return kWaveError;
  if (!playout_.push(header)) return kWaveStillPlaying;
  feed();
  return kWaveOk;
}

int PulseWaveOut::reset() {
  if (stream_ == nullptr) return kWaveInvalidHandle;
  MainloopLock lock(mainloop_);
  playout_.reset();
  // What the server holds is dropped too: a stop is not heard a buffer late.
  if (!failed_) {
    if (pa_operation* o = pa_stream_flush(stream_, nullptr, nullptr)) pa_operation_unref(o);
  }
  return kWaveOk;
}

void PulseWaveOut::drain() {
  if (failed_) return;
  const auto msFor = [this](std::size_t bytes) {
    return static_cast<std::uint32_t>(1000ull * bytes / std::max<std::uint32_t>(bytesPerSecond_, 1));
  };
  // The ring goes to the server as it asks for more.
  waitFor([this] { return playout_.ready() < frameBytes_; }, msFor(playout_.ready() + serverBuffer_) + kDrainGraceMs);
  if (failed_ || timedOut_) return;
  if (playout_.ready() > 0) {
    // A last frame the sound left unfinished, filled up with silence.
    std::uint8_t frame[2] = {kSilence, kSilence};
    playout_.take(frame, frameBytes_, 1);
    pa_stream_write(stream_, frame, frameBytes_, nullptr, 0, PA_SEEK_RELATIVE);
  }
  operationsDone_ = 0;
  pa_operation* o = pa_stream_drain(stream_, &PulseWaveOut::operationDone, this);
  if (o == nullptr) return;
  waitFor([this] { return operationsDone_ > 0; }, msFor(serverBuffer_) + kDrainGraceMs);
  if (pa_operation_get_state(o) == PA_OPERATION_RUNNING) pa_operation_cancel(o);
  pa_operation_unref(o);
}

int PulseWaveOut::close() {
  if (stream_ == nullptr) return kWaveInvalidHandle;
  {
    MainloopLock lock(mainloop_);
    drain();
  }
  release();
  return kWaveOk;
}

void PulseWaveOut::release() {
  if (mainloop_ == nullptr) return;
  {
    MainloopLock lock(mainloop_);
    if (stream_ != nullptr) {
      pa_stream_set_state_callback(stream_, nullptr, nullptr);
      pa_stream_set_write_callback(stream_, nullptr, nullptr);
      pa_stream_disconnect(stream_);
      pa_stream_unref(stream_);
      stream_ = nullptr;
    }
    if (context_ != nullptr) {
      pa_context_set_state_callback(context_, nullptr, nullptr);
      pa_context_disconnect(context_);
      pa_context_unref(context_);
      context_ = nullptr;
    }
  }
  pa_threaded_mainloop_stop(mainloop_);
  pa_threaded_mainloop_free(mainloop_);
  mainloop_ = nullptr;
  // Buffers still waiting come back, as after a reset.
  playout_.reset();
}

std::string PulseWaveOut::errorText(int code) const {
  std::string text = waveErrorText(code);
  const int error = serverError_;
  if ((code == kWaveBadDevice || code == kWaveError || code == kWaveBadFormat) && error != 0)
    text += "\n(" + std::string(pa_strerror(error)) + ")";
  return text;
}

void PulseWaveOut::feed() noexcept {
  if (stream_ == nullptr || failed_) return;
  std::size_t room = pa_stream_writable_size(stream_);
  if (room == static_cast<std::size_t>(-1)) return;
  while (room >= frameBytes_ && playout_.ready() >= frameBytes_) {
    std::size_t n = std::min(room, playout_.ready());
    n -= n % frameBytes_;
    void* data = nullptr;
    if (pa_stream_begin_write(stream_, &data, &n) < 0 || data == nullptr) return;
    const std::size_t got = playout_.take(static_cast<std::uint8_t*>(data), n, frameBytes_);
    if (got == 0) {
      pa_stream_cancel_write(stream_);
      return;
    }
    if (pa_stream_write(stream_, data, got, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
    room -= std::min(room, got);
  }
}

void PulseWaveOut::lost(int error) noexcept {
  if (!failed_) serverError_ = error != 0 ? error : PA_ERR_CONNECTIONTERMINATED;
  failed_ = true;
  playout_.reset();
  pa_threaded_mainloop_signal(mainloop_, 0);
}

void PulseWaveOut::contextState(pa_context* c, void* self) {
  auto* me = static_cast<PulseWaveOut*>(self);
  switch (pa_context_get_state(c)) {
    case PA_CONTEXT_READY: pa_threaded_mainloop_signal(me->mainloop_, 0); break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED: me->lost(pa_context_errno(c)); break;
    default: break;
  }
}

void PulseWaveOut::streamState(pa_stream* s, void* self) {
  auto* me = static_cast<PulseWaveOut*>(self);
  switch (pa_stream_get_state(s)) {
    case PA_STREAM_READY: pa_threaded_mainloop_signal(me->mainloop_, 0); break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED: me->lost(pa_context_errno(me->context_)); break;
    default: break;
  }
}

void PulseWaveOut::streamWritable(pa_stream* /*s*/, std::size_t /*bytes*/, void* self) {
  auto* me = static_cast<PulseWaveOut*>(self);
  me->feed();
  pa_threaded_mainloop_signal(me->mainloop_, 0);  // a close waits for the ring to empty
}

void PulseWaveOut::operationDone(pa_stream* /*s*/, int /*success*/, void* self) {
  auto* me = static_cast<PulseWaveOut*>(self);
  ++me->operationsDone_;
  pa_threaded_mainloop_signal(me->mainloop_, 0);
}

void PulseWaveOut::deadlinePassed(pa_mainloop_api* /*api*/, pa_time_event* /*e*/, const struct timeval* /*tv*/,
                                  void* self) {
  auto* me = static_cast<PulseWaveOut*>(self);
  me->timedOut_ = true;
  pa_threaded_mainloop_signal(me->mainloop_, 0);
}

}  // namespace tunvox
