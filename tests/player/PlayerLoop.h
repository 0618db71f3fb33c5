#pragma once
// The player's message loop on a thread of its own, as Playback runs it: every event but
// Quit goes to `handler`, which the queue may also run on a thread that delivers a
// notice while the loop waits. Started, it waits until the loop idles; ended, it quits.

#include <chrono>
#include <thread>

#include "player/EventQueue.h"

namespace tunvox::test {

class LoopThread {
public:
  LoopThread(EventQueue& queue, EventHandler handler) : queue_(queue), handler_(std::move(handler)) {
    thread_ = std::thread([this] {
      while (true) {
        Event e = queue_.waitServing(handler_);
        if (e.kind == EventKind::Quit) break;
        handler_(e);
      }
    });
    while (!queue_.idle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopThread() {
    queue_.post(Event{EventKind::Quit, 0, 0, {}});
    thread_.join();
  }
  LoopThread(const LoopThread&) = delete;
  LoopThread& operator=(const LoopThread&) = delete;
  std::thread::id id() const { return thread_.get_id(); }

private:
  EventQueue& queue_;
  EventHandler handler_;
  std::thread thread_;
};

}  // namespace tunvox::test
