/*
 * Passes written buffers through a byte ring to whoever consumes the sound. Headers wait in the
 * order of push; takeWritten copies the front one into the ring as space allows and posts its done
 * notice once its last byte is in. Consumers either pull, which pads with silence, or take, which
 * hands out whole frames only, and both top the ring up again afterwards.
 */
#include "player/PlayoutQueue.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace tunvox {

bool PlayoutQueue::start(std::size_t ringBytes) {
  ring_.reset(new (std::nothrow) std::uint8_t[ringBytes == 0 ? 1 : ringBytes]);
  // At least 1 on success, so the modulo by ringSize_ is defined; after a failed allocation it is
  // 0 and the copy loops are not entered.
  ringSize_ = ring_ ? std::max<std::size_t>(ringBytes, 1) : 0;
  ringStart_ = 0;
  ringCount_ = 0;
  pendingCount_ = 0;
  pendingOffset_ = 0;
  silentBlocks_ = 0;
  return ring_ != nullptr;
}

// Only the header's address is kept, so the header and its data must stay unchanged until its done
// notice. When the list is full, nothing is stored and no notice follows.
bool PlayoutQueue::push(WaveHeader& header) {
  if (pendingCount_ == kMaxPending) return false;
  pending_[pendingCount_++] = &header;
  takeWritten();
  return true;
}

// Compares addresses, and turns false once the header has been copied whole, even if its bytes are
// still in the ring.
bool PlayoutQueue::holds(const WaveHeader& header) const {
  return std::find(pending_.begin(), pending_.begin() + static_cast<long>(pendingCount_), &header) !=
         pending_.begin() + static_cast<long>(pendingCount_);
}

void PlayoutQueue::reset() {
  ringStart_ = 0;
  ringCount_ = 0;
  // In the order they were written.
  for (std::size_t i = 0; i < pendingCount_; ++i) queue_.postDeviceDone(static_cast<int>(pending_[i]->user));
  pendingCount_ = 0;
  pendingOffset_ = 0;
}

void PlayoutQueue::takeWritten() noexcept {
  while (pendingCount_ > 0) {
    WaveHeader& h = *pending_[0];
    while (pendingOffset_ < h.bufferLength && ringCount_ < ringSize_) {
      const std::size_t end = (ringStart_ + ringCount_) % ringSize_;
      // Limited by the free space and by the distance to the ring's end. With size 8, start 6 and
      // count 1, the first copy takes 1 byte at 7 and the next up to 6 from 0.
      const std::size_t room = std::min(ringSize_ - ringCount_, ringSize_ - end);
      const std::size_t count = std::min<std::size_t>(room, h.bufferLength - pendingOffset_);
      std::memcpy(ring_.get() + end, h.data + pendingOffset_, count);
      ringCount_ += count;
      pendingOffset_ += count;
    }
    // pendingOffset_ remembers how far the front header got. One of length zero skips the copy and
    // is posted even when the ring is full.
    if (pendingOffset_ < h.bufferLength) return;  // the ring is full
    // Taken whole: the player may refill it.
    queue_.postDeviceDone(static_cast<int>(h.user));
    std::copy(pending_.begin() + 1, pending_.begin() + static_cast<long>(pendingCount_), pending_.begin());
    --pendingCount_;
    pendingOffset_ = 0;
  }
}

void PlayoutQueue::pull(std::uint8_t* out, std::size_t len, std::uint8_t silence) noexcept {
  if (ringCount_ == 0) {
    // Counts consecutive pulls that found the ring empty, and stops at the maximum instead of
    // wrapping to 0.
    if (silentBlocks_ < UINT32_MAX) ++silentBlocks_;
  } else {
    silentBlocks_ = 0;
  }
  std::size_t done = 0;
  while (done < len && ringCount_ > 0) {
    const std::size_t count = std::min({len - done, ringCount_, ringSize_ - ringStart_});
    std::memcpy(out + done, ring_.get() + ringStart_, count);
    done += count;
    ringStart_ = (ringStart_ + count) % ringSize_;
    ringCount_ -= count;
  }
  if (done < len) std::memset(out + done, silence, len - done);
  // Refilling comes after the padding, so a request longer than the ring's content ends in silence
  // even if more data is pending.
  takeWritten();
}

std::size_t PlayoutQueue::ready() const noexcept {
  std::size_t n = ringCount_;
  for (std::size_t i = 0; i < pendingCount_; ++i) n += pending_[i]->bufferLength;
  // The front header's copied part is already in ringCount_. With 8 bytes in the ring from a
  // 20-byte header, 8 + 20 - 8 gives 20.
  return n - pendingOffset_;
}

std::size_t PlayoutQueue::take(std::uint8_t* out, std::size_t len, std::size_t frameBytes) noexcept {
  if (frameBytes == 0) frameBytes = 1;
  len -= len % frameBytes;
  std::size_t done = 0;
  while (done < len && ringCount_ > 0) {
    // Only whole frames leave, so a frame split across the end of the ring and the next
    // buffer still waiting is taken once its rest has come in.
    const std::size_t available = std::min(len - done, ringCount_);
    // With 4-byte frames, 6 available bytes give 4, and the other 2 stay in the ring.
    const std::size_t whole = available - available % frameBytes;
    if (whole == 0) break;
    std::size_t copied = 0;
    while (copied < whole) {
      const std::size_t count = std::min(whole - copied, ringSize_ - ringStart_);
      std::memcpy(out + done + copied, ring_.get() + ringStart_, count);
      copied += count;
      ringStart_ = (ringStart_ + count) % ringSize_;
      ringCount_ -= count;
    }
    done += copied;
    // Topping up inside the loop lets one call deliver more than the ring can hold.
    takeWritten();
  }
  if (done > 0) silentBlocks_ = 0;
  return done;
}

}  // namespace tunvox
