#pragma once
// The player's message queue. The wave device posts its open and done notices here
// (from its own thread), the single-instance link posts the stop request, and the
// player's one thread takes them in order, blocking while there is nothing to do.

#include <atomic>
#include <condition_variable>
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
  // Waits for the next event.
  Event wait();
  // Puts events back at the front, keeping their order.
  void requeueFront(std::deque<Event> events);
  bool empty() const;

  // True while the player's thread waits with nothing queued: no refill is on its way.
  bool idle() const;
  // Runs on the player's thread (outside the queue's lock) each time it starts waiting
  // with nothing queued. Set and cleared on the player's thread.
  void setIdleListener(std::function<void()> listener) { idleListener_ = std::move(listener); }

private:
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Event> events_;
  std::atomic<std::size_t> size_{0};  // events_.size(), readable without the lock
  bool waiting_ = false;
  std::function<void()> idleListener_;
};

}  // namespace tunvox
