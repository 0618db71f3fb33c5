#include "player/EventQueue.h"

#include "player/Spin.h"

namespace tunvox {

void EventQueue::post(Event e) {
  {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(e));
    size_.store(events_.size(), std::memory_order_release);
  }
  ready_.notify_one();
}

Event EventQueue::wait() {
  std::unique_lock lock(mutex_);
  if (events_.empty()) {
    // The device's next notice is often only microseconds away.
    lock.unlock();
    spinUntil([this] { return size_.load(std::memory_order_acquire) != 0; });
    lock.lock();
  }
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
  size_.store(events_.size(), std::memory_order_release);
  return e;
}

void EventQueue::requeueFront(std::deque<Event> events) {
  {
    std::lock_guard lock(mutex_);
    while (!events.empty()) {
      events_.push_front(std::move(events.back()));
      events.pop_back();
    }
    size_.store(events_.size(), std::memory_order_release);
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
