#include "player/PlayoutQueue.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tunvox {

PlayoutQueue::PlayoutQueue(EventQueue& queue, std::chrono::milliseconds refillWait)
    : queue_(queue), refillWait_(refillWait) {
  // A block waiting for a refill gives up as soon as the player has nothing to do.
  queue_.setIdleListener([this] {
    std::lock_guard lock(mutex_);
    written_.notify_all();
  });
}

PlayoutQueue::~PlayoutQueue() { queue_.setIdleListener({}); }

void PlayoutQueue::start(std::uint32_t heardAfterBlocks) {
  std::lock_guard lock(mutex_);
  pending_.clear();
  handed_.clear();
  offset_ = 0;
  blocks_ = 0;
  heardAfter_ = std::max<std::uint32_t>(heardAfterBlocks, 1);
  stopped_ = false;
}

void PlayoutQueue::push(WaveHeader& header) {
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(&header);
  }
  written_.notify_all();
}

bool PlayoutQueue::holds(const WaveHeader& header) const {
  std::lock_guard lock(mutex_);
  return std::find(pending_.begin(), pending_.end(), &header) != pending_.end() ||
         std::any_of(handed_.begin(), handed_.end(), [&](const Handed& h) { return h.header == &header; });
}

Event PlayoutQueue::doneNotice(const WaveHeader& header) {
  return Event{EventKind::DeviceDone, static_cast<int>(header.user), 0, {}};
}

void PlayoutQueue::reset() {
  std::lock_guard lock(mutex_);
  // In the order they were written: those already handed to the device first.
  for (const Handed& h : handed_) queue_.post(doneNotice(*h.header));
  for (const WaveHeader* h : pending_) queue_.post(doneNotice(*h));
  handed_.clear();
  pending_.clear();
  offset_ = 0;
}

void PlayoutQueue::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    pending_.clear();
    handed_.clear();
  }
  written_.notify_all();
}

void PlayoutQueue::pull(std::uint8_t* out, std::size_t len, std::uint8_t silence) {
  std::unique_lock lock(mutex_);
  // The device asks for this block only once it has played what it held before.
  ++blocks_;
  // Each played buffer goes back outside the lock: a player waiting for work refills it
  // here and now, on this thread, and pushes it again.
  while (!handed_.empty() && handed_.front().heardAtBlock <= blocks_) {
    Event played = doneNotice(*handed_.front().header);
    handed_.pop_front();
    lock.unlock();
    queue_.deliver(std::move(played));
    lock.lock();
  }
  std::size_t done = 0;
  while (done < len) {
    if (pending_.empty()) {
      // A refill is on its way only while the player handles a notice; waiting for it
      // keeps a late refill from becoming a gap. An idle player sends nothing more.
      if (stopped_ || queue_.idle()) break;
      written_.wait_for(lock, refillWait_, [this] { return stopped_ || !pending_.empty() || queue_.idle(); });
      if (stopped_ || pending_.empty()) break;
    }
    WaveHeader* h = pending_.front();
    const std::size_t count = std::min<std::size_t>(h->bufferLength - offset_, len - done);
    if (count > 0) std::memcpy(out + done, h->data + offset_, count);
    done += count;
    offset_ += count;
    if (offset_ >= h->bufferLength) {
      pending_.pop_front();
      offset_ = 0;
      handed_.push_back(Handed{h, blocks_ + heardAfter_});
    }
  }
  if (done < len) std::memset(out + done, silence, len - done);
}

}  // namespace tunvox
