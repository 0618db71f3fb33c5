/*
 * Turns queue events into the playback of one sound: the open notice allocates, prepares and fills
 * the buffers, and a done notice leads to a refill of the buffer it names while data lasts. A
 * header's bufferLength doubles as its state, zero meaning that nothing of it is in flight, and
 * the end is detected from that. Failures show a box and then post a quit event, so messageLoop
 * has a single way out.
 */
#include "player/Playback.h"

#include <deque>
#include <new>
#include <thread>

namespace tunvox {
namespace {

// Gives null instead of throwing when memory runs out; a size of zero still yields one addressable
// byte.
std::unique_ptr<std::uint8_t[]> allocateBytes(std::size_t n) {
  return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[n == 0 ? 1 : n]);
}

}  // namespace

Playback::Playback(EventQueue& queue, WaveOut& device, MessageBoxes& boxes)
    : queue_(queue), device_(device), boxes_(boxes) {}

Playback::~Playback() { releaseBuffers(); }

BoxAnswer Playback::showBox(const Box& box) {
  // The box runs on a helper thread so that this one can still answer a stop request,
  // as a modal box's own loop would; other notices wait until the box is closed.
  std::thread shower([&] {
    const BoxAnswer a = boxes_.show(box);
    queue_.post(Event{EventKind::BoxClosed, 0, static_cast<int>(a), {}});
  });
  std::deque<Event> deferred;
  BoxAnswer answer = BoxAnswer::Ok;
  while (true) {
    Event e = queue_.wait();
    if (e.kind == EventKind::BoxClosed) {
      answer = static_cast<BoxAnswer>(e.code);
      break;
    }
    if (e.kind == EventKind::Stop) {
      // The handler runs after the device reset, since it is what tells the requester that the
      // stop is done.
      onStop();
      if (e.handled) e.handled();
    } else {
      deferred.push_back(std::move(e));
    }
  }
  shower.join();
  // The deferred events are older than those still queued, so they go back in front to keep the
  // order of arrival.
  queue_.requeueFront(std::move(deferred));
  return answer;
}

int Playback::messageLoop(const SoundFormat& format, ByteSource& samples, const StreamPlan& plan) {
  format_ = &format;
  samples_ = &samples;
  plan_ = plan;
  int code = 0;
  while (true) {
    Event e = queue_.wait();
    if (e.kind == EventKind::Quit) {
      code = e.code;
      break;
    }
    handle(e);
  }
  if (device_.isOpen()) {
    device_.reset();
    device_.close();
  }
  releaseBuffers();
  filler_.reset();
  format_ = nullptr;
  samples_ = nullptr;
  return code;
}

void Playback::handle(Event& e) {
  if (e.kind == EventKind::Stop) {
    onStop();
    if (e.handled) e.handled();
    return;
  }
  // The quit event waits behind events already queued. Open and done notices among those are
  // dropped here, while a stop is still carried out and answered above.
  if (quitting_) return;
  if (e.kind == EventKind::DeviceOpen) onDeviceOpen();
  if (e.kind == EventKind::DeviceDone) onDeviceDone(e.header);
}

void Playback::postQuit(int code) {
  quitting_ = true;
  queue_.post(Event{EventKind::Quit, 0, code, {}});
}

// The box comes first because showBox needs the queue. Notices it deferred are queued again before
// postQuit sets quitting_, so handle drops them.
void Playback::deviceFailure(int err, const char* caption) {
  showBox(Box{device_.errorText(err), caption});
  postQuit(0);
}

// Unprepares each header while its data is still allocated, then blanks it, so a repeated call,
// such as the destructor's, finds nothing left to unprepare.
void Playback::releaseBuffers() {
  for (WaveHeader& h : headers_) {
    if (h.prepared) device_.unprepare(h);
    h = WaveHeader{};
  }
  data_[0].reset();
  data_[1].reset();
}

bool Playback::allocate() {
  data_[0] = allocateBytes(plan_.bufferSize);
  // Single-buffer mode still gets one byte here, so both headers can be prepared alike and the
  // null check below holds for both modes.
  data_[1] = allocateBytes(plan_.twoBuffers ? plan_.bufferSize : 1);
  filler_.emplace(*format_, *samples_, plan_.bufferSize, plan_.mixDown);
  return filler_->allocate() && data_[0] && data_[1];
}

void Playback::onDeviceOpen() {
  if (format_ == nullptr) return;
  if (!allocate()) {
    releaseBuffers();
    deviceFailure(kWaveNoMemory, kCaption);
    return;
  }
  const char* prepareCaptions[2] = {"Tunvox:[0]", "Tunvox:[1]"};
  for (std::uint32_t i = 0; i < 2; ++i) {
    WaveHeader& h = headers_[i];
    h = WaveHeader{};
    h.data = data_[i].get();
    h.bufferLength = (i == 1 && !plan_.twoBuffers) ? 1 : plan_.bufferSize;
    // The playout queue posts this number back when it has taken the header, and onDeviceDone uses
    // it to pick the buffer.
    h.user = i;
    if (const int err = device_.prepare(h); err != kWaveOk) {
      releaseBuffers();
      deviceFailure(err, prepareCaptions[i]);
      return;
    }
  }
  // In single-buffer mode the second header stays idle for the whole run.
  if (!plan_.twoBuffers) headers_[1].bufferLength = 0;

  // The first buffer is submitted even when empty: its return then ends playback.
  headers_[0].bufferLength = static_cast<std::uint32_t>(filler_->fill(data_[0].get()));
  if (const int err = device_.write(headers_[0]); err != kWaveOk) {
    deviceFailure(err, kCaption);
    return;
  }
  if (plan_.twoBuffers) {
    headers_[1].bufferLength = static_cast<std::uint32_t>(filler_->fill(data_[1].get()));
    if (headers_[1].bufferLength != 0) {
      if (const int err = device_.write(headers_[1]); err != kWaveOk) deviceFailure(err, kCaption);
    }
  }
}

void Playback::onDeviceDone(int index) {
  if (index < 0 || index > 1 || !data_[0] || !filler_) return;
  WaveHeader& h = headers_[index];
  // Marks this buffer as returned before both are checked. Suppose buffer 0 holds the last data:
  // buffer 1 returns, its refill yields 0 and it is not written; when buffer 0 returns, both
  // lengths are 0 and playback ends.
  h.bufferLength = 0;
  if (headers_[0].bufferLength == 0 && headers_[1].bufferLength == 0) {
    releaseBuffers();
    device_.close();
    postQuit(0);
    return;
  }
  // After a stop nothing is refilled: the other buffer's return ends playback.
  if (abortOutput_ || !plan_.twoBuffers) return;
  h.bufferLength = static_cast<std::uint32_t>(filler_->fill(data_[index].get()));
  if (h.bufferLength != 0) {
    if (const int err = device_.write(h); err != kWaveOk) deviceFailure(err, kCaption);
  }
}

void Playback::onStop() {
  abortOutput_ = true;
  if (device_.isOpen()) device_.reset();
}

}  // namespace tunvox
