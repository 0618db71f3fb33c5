#include "player/EventQueue.h"

namespace tunvox {

void EventQueue::post(Event e) {
  {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(e));
  }
  // All waiters: a handler shown a box waits here beside the held-off loop.
  ready_.notify_all();
}

void EventQueue::deliver(Event e) {
  std::unique_lock lock(mutex_);
  if (serving_ == nullptr || !events_.empty() || handlerThread_ != std::thread::id{}) {
    lock.unlock();
    post(std::move(e));
    return;
  }
  // The loop cannot leave waitServing(), and so drop its handler, while this runs.
  const EventHandler& handler = *serving_;
  handlerThread_ = std::this_thread::get_id();
  lock.unlock();
  handler(e);
  lock.lock();
  handlerThread_ = {};
  const bool more = !events_.empty();
  lock.unlock();
  if (more) ready_.notify_all();
}

Event EventQueue::wait() { return waitFor(nullptr); }

Event EventQueue::waitServing(const EventHandler& handler) { return waitFor(&handler); }

Event EventQueue::waitFor(const EventHandler* serving) {
  std::unique_lock lock(mutex_);
  ++waiters_;
  if (events_.empty() && idleListener_) {
    // The listener takes the device's lock, and the device asks idle() under it.
    lock.unlock();
    idleListener_();
    lock.lock();
  }
  if (serving != nullptr) serving_ = serving;
  const std::thread::id self = std::this_thread::get_id();
  // While a delivered event is being handled, only its own thread (waiting inside the
  // handler, for a box) takes events.
  ready_.wait(lock, [&] {
    return !events_.empty() && (handlerThread_ == std::thread::id{} || handlerThread_ == self);
  });
  if (serving != nullptr) serving_ = nullptr;
  --waiters_;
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
  ready_.notify_all();
}

bool EventQueue::idle() const {
  std::lock_guard lock(mutex_);
  return waiters_ > 0 && events_.empty() && handlerThread_ == std::thread::id{};
}

bool EventQueue::empty() const {
  std::lock_guard lock(mutex_);
  return events_.empty();
}

}  // namespace tunvox
