#pragma once
// The player's message queue. The wave device posts its open and done notices here
// (from its own thread), the single-instance link posts the stop request, and the
// player takes them in order, one at a time, blocking while there is nothing to do.
//
// A done notice may also be handed over with deliver(): while the player's loop waits
// with nothing queued, the notice is handled at once on the device's thread, with the
// player's thread held off until the handler returns. Events are still handled one at a
// time and in order, and the device's thread need not wake the player's and wait for it
// for every buffer it plays.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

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

using EventHandler = std::function<void(Event&)>;

class EventQueue {
public:
  void post(Event e);
  // Handles e at once on this thread by the handler of the loop waiting in waitServing()
  // when nothing is queued or being handled; otherwise queues it like post().
  void deliver(Event e);
  // Waits for the next event.
  Event wait();
  // The player's loop: waits for the next event like wait(), while deliver() may run
  // `handler` on its own thread meanwhile.
  Event waitServing(const EventHandler& handler);
  // Puts events back at the front, keeping their order.
  void requeueFront(std::deque<Event> events);
  bool empty() const;

  // True while the player waits with nothing queued or being handled: no refill is on
  // its way.
  bool idle() const;
  // Runs on the waiting thread (outside the queue's lock) each time it starts waiting
  // with nothing queued. Set and cleared on the player's thread.
  void setIdleListener(std::function<void()> listener) { idleListener_ = std::move(listener); }

private:
  Event waitFor(const EventHandler* serving);

  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Event> events_;
  int waiters_ = 0;
  const EventHandler* serving_ = nullptr;  // the waiting loop's handler, for deliver()
  std::thread::id handlerThread_;          // the thread running it, while it runs
  std::function<void()> idleListener_;
};

}  // namespace tunvox
