#pragma once
// The buffers written to a device that pulls its sound in blocks from a thread of its own
// (SDL's audio callback). Each block the device asks for is filled from the written
// buffers in order, silence after them. A buffer's done notice is posted only once the
// device has played it: when the device has asked for `heardAfterBlocks` more blocks
// after the one that took its last byte, which it does only as it plays what it holds.
// So the player closes the device after the last sample has been heard, not when it has
// merely been copied.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

#include "player/EventQueue.h"
#include "player/WaveOut.h"

namespace tunvox {

class PlayoutQueue {
public:
  // refillWait bounds how long a block waits for the player's refill while the player is
  // busy with a notice (it never waits for an idle player).
  explicit PlayoutQueue(EventQueue& queue,
                        std::chrono::milliseconds refillWait = std::chrono::milliseconds(250));
  ~PlayoutQueue();
  PlayoutQueue(const PlayoutQueue&) = delete;
  PlayoutQueue& operator=(const PlayoutQueue&) = delete;

  // A new run on an opened device, with nothing queued. Call on the player's thread.
  void start(std::uint32_t heardAfterBlocks);
  void push(WaveHeader& header);
  // The buffer is queued, or handed to the device and not yet heard.
  bool holds(const WaveHeader& header) const;
  // Every buffer comes back at once, played or not.
  void reset();
  // The device is closing: a block in progress stops waiting, and nothing comes back.
  void stop();

  // The device's thread: fills one block of len bytes.
  void pull(std::uint8_t* out, std::size_t len, std::uint8_t silence);

private:
  static Event doneNotice(const WaveHeader& header);

  struct Handed {
    WaveHeader* header;
    std::uint64_t heardAtBlock;  // the block whose request says it has been played
  };

  EventQueue& queue_;
  const std::chrono::milliseconds refillWait_;
  mutable std::mutex mutex_;
  std::condition_variable written_;
  std::deque<WaveHeader*> pending_;
  std::deque<Handed> handed_;
  std::size_t offset_ = 0;  // bytes of the front pending buffer already handed out
  std::uint64_t blocks_ = 0;
  std::uint32_t heardAfter_ = 1;
  bool stopped_ = false;
};

}  // namespace tunvox
