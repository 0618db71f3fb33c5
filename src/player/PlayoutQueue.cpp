#include "player/PlayoutQueue.h"

#include <algorithm>
#include <cstring>

#include "player/Spin.h"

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
  pendingCount_.store(0, std::memory_order_release);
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
    pendingCount_.store(pending_.size(), std::memory_order_release);
  }
  written_.notify_all();
}

bool PlayoutQueue::holds(const WaveHeader& header) const {
  std::lock_guard lock(mutex_);
  return std::find(pending_.begin(), pending_.end(), &header) != pending_.end() ||
         std::any_of(handed_.begin(), handed_.end(), [&](const Handed& h) { return h.header == &header; });
}

void PlayoutQueue::postDone(const WaveHeader& header) {
  queue_.post(Event{EventKind::DeviceDone, static_cast<int>(header.user), 0, {}});
}

void PlayoutQueue::reset() {
  std::lock_guard lock(mutex_);
  // In the order they were written: those already handed to the device first.
  for (const Handed& h : handed_) postDone(*h.header);
  for (const WaveHeader* h : pending_) postDone(*h);
  handed_.clear();
  pending_.clear();
  pendingCount_.store(0, std::memory_order_release);
  offset_ = 0;
}

void PlayoutQueue::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    pending_.clear();
    pendingCount_.store(0, std::memory_order_release);
    handed_.clear();
  }
  written_.notify_all();
}

void PlayoutQueue::pull(std::uint8_t* out, std::size_t len, std::uint8_t silence) {
  std::unique_lock lock(mutex_);
  // The device asks for this block only once it has played what it held before.
  ++blocks_;
  while (!handed_.empty() && handed_.front().heardAtBlock <= blocks_) {
    postDone(*handed_.front().header);
    handed_.pop_front();
  }
  std::size_t done = 0;
  while (done < len) {
    if (pending_.empty()) {
      // A refill is on its way only while the player handles a notice; waiting for it
      // keeps a late refill from becoming a gap. An idle player sends nothing more.
      if (stopped_ || queue_.idle()) break;
      lock.unlock();
      spinUntil([this] { return pendingCount_.load(std::memory_order_acquire) != 0; });
      lock.lock();
      if (pending_.empty())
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
      pendingCount_.store(pending_.size(), std::memory_order_release);
      offset_ = 0;
      handed_.push_back(Handed{h, blocks_ + heardAfter_});
    }
  }
  if (done < len) std::memset(out + done, silence, len - done);
}

}  // namespace tunvox
