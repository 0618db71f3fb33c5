/*
 * Merges a mutex-guarded deque and a lock-free ring of done notices into one blocking wait.
 * Posting stores the event first and then calls wake, which changes generation_; wait sleeps only
 * while that counter still has the value read before looking. The ring relies on a single
 * consumer, so only one thread at a time may call wait.
 */
#include "player/EventQueue.h"

namespace tunvox {

void EventQueue::wake() noexcept {
  generation_.fetch_add(1, std::memory_order_release);
  generation_.notify_all();
}

void EventQueue::post(Event e) {
  {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(e));
  }
  wake();
}

bool EventQueue::postDeviceDone(int header) noexcept {
  const std::uint32_t tail = doneTail_.load(std::memory_order_relaxed);
  // Both counters run freely, and their unsigned difference is the fill level even after wrapping.
  // With tail 18 and head 3, 15 slots are taken and the notice goes into slot 2.
  if (tail - doneHead_.load(std::memory_order_acquire) >= kDoneRing) return false;
  done_[tail % kDoneRing] = header;
  doneTail_.store(tail + 1, std::memory_order_release);
  wake();
  return true;
}

bool EventQueue::takeDone(int& header) noexcept {
  const std::uint32_t head = doneHead_.load(std::memory_order_relaxed);
  if (head == doneTail_.load(std::memory_order_acquire)) return false;
  header = done_[head % kDoneRing];
  // This release gives the slot back to the producer, so it must follow the read of header.
  doneHead_.store(head + 1, std::memory_order_release);
  return true;
}

Event EventQueue::wait() {
  while (true) {
    // Read before looking, so that a post after the look changes it and ends the wait.
    const std::uint32_t seen = generation_.load(std::memory_order_acquire);
    if (int header = 0; takeDone(header)) return Event{EventKind::DeviceDone, header, 0, {}};
    {
      std::lock_guard lock(mutex_);
      if (!events_.empty()) {
        Event e = std::move(events_.front());
        events_.pop_front();
        return e;
      }
    }
    generation_.wait(seen, std::memory_order_acquire);
  }
}

void EventQueue::requeueFront(std::deque<Event> events) {
  {
    std::lock_guard lock(mutex_);
    // Working from the back keeps the order: A, B put before C gives A, B, C.
    while (!events.empty()) {
      events_.push_front(std::move(events.back()));
      events.pop_back();
    }
  }
  wake();
}

bool EventQueue::empty() const {
  std::lock_guard lock(mutex_);
  return events_.empty() && doneHead_.load(std::memory_order_acquire) == doneTail_.load(std::memory_order_acquire);
}

}  // namespace tunvox
