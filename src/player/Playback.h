#pragma once
// The player's control: it receives the device's open and done notices and the stop
// request on its queue, keeps two buffers in flight (one playing while the other is
// refilled), and ends when both have come back empty. It also shows message boxes
// without deafening itself: while a box is open, a stop request is still handled.

#include "player/EventQueue.h"
#include "player/PlayerState.h"
#include "player/Seams.h"
#include "player/WaveOut.h"

namespace tunvox {

class Playback {
public:
  Playback(PlayerState& st, EventQueue& queue, WaveOut& device, MessageBoxes& boxes);

  // Shows a box; the player's queue keeps being served for stop requests meanwhile.
  BoxAnswer showBox(const Box& box);

  // Runs the message loop until the quit message and returns its code. The device is
  // released when it ends, whatever the path.
  int messageLoop();

  // The handlers, one per notice.
  void onDeviceOpen();
  void onDeviceDone(int index);
  void onStop();

private:
  // Any event but the quit message, on whichever thread holds the queue's turn.
  void handle(Event& e);
  void postQuit(int code);
  void deviceFailure(int err, const char* caption);
  void releaseBuffers();
  bool allocate();

  PlayerState& st_;
  EventQueue& queue_;
  WaveOut& device_;
  MessageBoxes& boxes_;
  bool quitting_ = false;
};

}  // namespace tunvox
