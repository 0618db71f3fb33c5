#pragma once
// The sound a device that pulls its blocks from a thread of its own (SDL's audio
// callback) plays next: a ring of prepared samples, filled from the buffers the player
// writes and emptied block by block by the device. A written buffer is copied into the
// ring as soon as there is room, and its done notice is posted then: the device has taken
// it, and the player refills it while the ring plays. So the ring, not the two buffers,
// is how far the player is ahead of what is heard, and a late refill (a slow read, a busy
// machine) shortens that lead instead of becoming a gap.
//
// Not thread-safe: the device calls pull() with its own lock held, and every other call
// is made under the same lock. pull() never allocates, waits or reads a file: it copies
// samples and posts notices.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "player/EventQueue.h"
#include "player/WaveOut.h"

namespace tunvox {

class PlayoutQueue {
public:
  explicit PlayoutQueue(EventQueue& queue) : queue_(queue) {}

  // A new run with a ring of ringBytes, nothing queued. False when there is not enough
  // memory for the ring. Not on the device's thread.
  bool start(std::size_t ringBytes);
  // Queues a written buffer (at most two are outstanding) and takes what fits.
  bool push(WaveHeader& header);
  // The buffer is written and not yet taken into the ring.
  bool holds(const WaveHeader& header) const;
  // Everything still to be played is dropped, and every buffer not yet taken comes back.
  void reset();
  // Samples taken and not yet pulled by the device.
  std::size_t buffered() const { return ringCount_; }
  // Blocks the device has asked for since it was last given a sample: each one says it
  // has played about a block more of what it holds.
  std::uint32_t silentBlocks() const { return silentBlocks_; }
  bool idle() const { return ringCount_ == 0 && pendingCount_ == 0; }

  // The device's thread: fills one block of len bytes, silence after the samples.
  void pull(std::uint8_t* out, std::size_t len, std::uint8_t silence) noexcept;
  // The device's thread, for a device that takes what there is (a sound server's
  // stream): copies up to len bytes of whole frames of frameBytes, taking written
  // buffers in as room appears, and returns how many it copied.
  std::size_t take(std::uint8_t* out, std::size_t len, std::size_t frameBytes) noexcept;
  // Bytes ready to be taken: the ring and the buffers still waiting for room.
  std::size_t ready() const noexcept;

private:
  static constexpr std::size_t kMaxPending = 4;

  void takeWritten() noexcept;

  EventQueue& queue_;
  std::unique_ptr<std::uint8_t[]> ring_;
  std::size_t ringSize_ = 0;
  std::size_t ringStart_ = 0;  // the next byte to play
  std::size_t ringCount_ = 0;
  std::array<WaveHeader*, kMaxPending> pending_{};
  std::size_t pendingCount_ = 0;
  std::size_t pendingOffset_ = 0;  // bytes of the front pending buffer already taken
  std::uint32_t silentBlocks_ = 0;
};

}  // namespace tunvox
