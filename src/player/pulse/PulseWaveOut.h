#pragma once
// The wave-output device as a playback stream on the sound server (PulseAudio, or
// PipeWire speaking its protocol), through libpulse's threaded main loop.
//
// Written buffers are taken into a ring of prepared samples (see PlayoutQueue.h) and
// handed on to the server as far as its buffer has room; the rest goes when the server
// asks for more, on the main loop's thread, whose callbacks only copy from the ring and
// post done notices. The server's buffer is a few hundred milliseconds with a large
// minimum request, so the process wakes a few times a second; a reset flushes the server's
// buffer as well as the ring, so a stop is silent at once, whatever the buffer's length.
// Closing plays out what was written (the ring, then the server's drain) before the
// stream goes. Every call of the player's thread that touches the ring holds the main
// loop's lock, which the main loop holds around its callbacks.
//
// When the server goes away (or drops the stream) while a sound plays, every buffer comes
// back at once and later writes fail with kWaveError; a server that cannot be reached at
// the open gives kWaveBadDevice.

#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "player/EventQueue.h"
#include "player/PlayoutQueue.h"
#include "player/WaveOut.h"

namespace tunvox {

class PulseWaveOut final : public WaveOut {
public:
  explicit PulseWaveOut(EventQueue& queue) : queue_(queue), playout_(queue) {}
  ~PulseWaveOut() override;
  PulseWaveOut(const PulseWaveOut&) = delete;
  PulseWaveOut& operator=(const PulseWaveOut&) = delete;

  int open(const WaveFormat& format, bool allowSync) override;
  int prepare(WaveHeader& header) override;
  int unprepare(WaveHeader& header) override;
  int write(WaveHeader& header) override;
  int reset() override;
  int close() override;
  bool isOpen() const override { return stream_ != nullptr; }
  std::string errorText(int code) const override;

  // What the server granted: its buffer for the stream and the least it asks for, in bytes.
  std::uint32_t serverBufferBytes() const { return serverBuffer_; }
  std::uint32_t serverRequestBytes() const { return serverRequest_; }

private:
  static void contextState(pa_context* c, void* self);
  static void streamState(pa_stream* s, void* self);
  static void streamWritable(pa_stream* s, std::size_t bytes, void* self);
  static void operationDone(pa_stream* s, int success, void* self);
  static void deadlinePassed(pa_mainloop_api* api, pa_time_event* e, const struct timeval* tv, void* self);

  // With the main loop's lock held: what the ring holds goes to the server, as far as it
  // has room.
  void feed() noexcept;
  // The server is gone or has dropped the stream: every buffer comes back.
  void lost(int error) noexcept;
  // Waits (the lock held) until done() holds, the connection is lost, or ms have passed.
  template <class Done> bool waitFor(Done done, std::uint32_t ms);
  void drain();
  void release();

  EventQueue& queue_;
  PlayoutQueue playout_;
  pa_threaded_mainloop* mainloop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  pa_time_event* deadline_ = nullptr;
  bool timedOut_ = false;
  bool failed_ = false;  // the connection or the stream was lost
  int operationsDone_ = 0;
  // The server's error code for the last failure; errorText reads it off the lock.
  std::atomic<int> serverError_{0};
  std::uint32_t bytesPerSecond_ = 0;
  std::size_t frameBytes_ = 1;
  std::uint32_t serverBuffer_ = 0;
  std::uint32_t serverRequest_ = 0;
};

}  // namespace tunvox
