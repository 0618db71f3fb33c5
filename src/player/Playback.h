#pragma once
// The player's control: it receives the device's open and done notices and the stop
// request on its queue, keeps two buffers in flight (one playing while the other is
// refilled), and ends when both have come back empty. It also shows message boxes
// without deafening itself: while a box is open, a stop request is still handled.
// Everything here runs on the player's thread.

#include <cstdint>
#include <memory>
#include <optional>

#include "player/ByteSource.h"
#include "player/EventQueue.h"
#include "player/Filler.h"
#include "player/Seams.h"
#include "player/SoundFormat.h"
#include "player/WaveOut.h"

namespace tunvox {

// How the sound is streamed, as the device open decided it.
struct StreamPlan {
  bool twoBuffers = true;
  std::uint32_t bufferSize = 0;  // capacity of each buffer and input bytes read per fill
  bool mixDown = false;          // a stereo file on a device opened with one channel
};

class Playback {
public:
  Playback(EventQueue& queue, WaveOut& device, MessageBoxes& boxes);
  ~Playback();
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  // Shows a box; the player's queue keeps being served for stop requests meanwhile.
  BoxAnswer showBox(const Box& box);

  // Runs the message loop over an opened device until the quit message and returns its
  // code. The device is released when it ends, whatever the path.
  int messageLoop(const SoundFormat& format, ByteSource& samples, const StreamPlan& plan);

  // A stop request has been handled (also one that came before the device was open).
  bool stopped() const { return abortOutput_; }

private:
  void handle(Event& e);
  void onDeviceOpen();
  void onDeviceDone(int index);
  void onStop();
  void postQuit(int code);
  void deviceFailure(int err, const char* caption);
  void releaseBuffers();
  bool allocate();

  EventQueue& queue_;
  WaveOut& device_;
  MessageBoxes& boxes_;
  bool abortOutput_ = false;
  bool quitting_ = false;

  const SoundFormat* format_ = nullptr;
  ByteSource* samples_ = nullptr;
  StreamPlan plan_;
  std::optional<Filler> filler_;
  std::unique_ptr<std::uint8_t[]> data_[2];
  WaveHeader headers_[2];
};

}  // namespace tunvox
