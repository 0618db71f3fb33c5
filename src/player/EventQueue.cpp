#include "player/EventQueue.h"

namespace tunvox {

void EventQueue::post(Event e) {
  {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(e));
  }
  ready_.notify_one();
}

Event EventQueue::wait() {
  std::unique_lock lock(mutex_);
  if (events_.empty()) {
    waiting_ = true;
    if (idleListener_) {
      // The listener takes the device's lock, and the device asks idle() under it.
      lock.unlock();
      idleListener_();
      lock.lock();
    }
    ready_.wait(lock, [this] { return !events_.empty(); });
  }
  waiting_ = false;
  Event e = std::move(events_.front());
  events_.pop_front();
  return e;
}

void EventQueue::requeueFront(std::deque<Event> events) {
  {
    std::lock_guard lock(mutex_);
    while (!events.empty()) {
      events_.push_front(std::move(events.back()));
      events.pop_back();
    }
  }
  ready_.notify_one();
}

bool EventQueue::idle() const {
  std::lock_guard lock(mutex_);
  return waiting_ && events_.empty();
}

bool EventQueue::empty() const {
  std::lock_guard lock(mutex_);
  return events_.empty();
}

}  // namespace tunvox
