#pragma once
// The player's message queue. The wave device posts its open and done notices here, the
// single-instance link posts the stop request, a box shown off the player's thread posts
// its answer, and the player takes them in order, one at a time, blocking while there is
// nothing to do.
//
// The done notice of a played buffer comes from the sound device's own thread, inside its
// audio callback, which must never wait or allocate: postDeviceDone() puts it into a
// small ring of its own without a lock and wakes the player through an atomic (a futex
// wake, which never blocks). Done notices reach the player in the order they were posted.

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace tunvox {

enum class EventKind {
  DeviceOpen,  // the wave device is open
  DeviceDone,  // a buffer has been played; `header` is its index
  Stop,        // another start asks this one to stop; call `handled` when done
  BoxClosed,   // a message box shown off the player's thread was dismissed
  Quit,        // ends the message loop with `code`
};

struct Event {
  EventKind kind = EventKind::Quit;
  int header = 0;
  int code = 0;
  std::function<void()> handled;
};

class EventQueue {
public:
  void post(Event e);
  // The device's done notice for buffer `header`: no lock, no allocation. One producer at
  // a time (the device serialises its callback and its own calls with its lock). False
  // when the ring is full, which the two-buffer protocol never lets happen.
  bool postDeviceDone(int header) noexcept;
  // Waits for the next event: done notices first, in their order, then the others.
  Event wait();
  // Puts events back at the front, keeping their order.
  void requeueFront(std::deque<Event> events);
  bool empty() const;

private:
  static constexpr std::size_t kDoneRing = 16;

  void wake() noexcept;
  bool takeDone(int& header) noexcept;

  mutable std::mutex mutex_;
  std::deque<Event> events_;
  std::array<int, kDoneRing> done_{};
  std::atomic<std::uint32_t> doneHead_{0};  // next to take (the player)
  std::atomic<std::uint32_t> doneTail_{0};  // next to fill (the device)
  std::atomic<std::uint32_t> generation_{0};  // changes with every post
};

}  // namespace tunvox
