#include "player/Playback.h"

#include <deque>
#include <new>
#include <thread>

#include "player/AdpcmFormat.h"
#include "player/Filler.h"

namespace tunvox {
namespace {

std::unique_ptr<std::uint8_t[]> allocateBytes(std::size_t n) {
  return std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[n == 0 ? 1 : n]);
}

}  // namespace

Playback::Playback(PlayerState& st, EventQueue& queue, WaveOut& device, MessageBoxes& boxes)
    : st_(st), queue_(queue), device_(device), boxes_(boxes) {}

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
      onStop();
      if (e.handled) e.handled();
    } else {
      deferred.push_back(std::move(e));
    }
  }
  shower.join();
  queue_.requeueFront(std::move(deferred));
  return answer;
}

int Playback::messageLoop() {
  // A done notice handed over by the device's thread while this one waits is handled
  // there, as it would be here.
  const EventHandler handleHere = [this](Event& e) { handle(e); };
  int code = 0;
  while (true) {
    Event e = queue_.waitServing(handleHere);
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
  return code;
}

void Playback::handle(Event& e) {
  if (e.kind == EventKind::Stop) {
    onStop();
    if (e.handled) e.handled();
    return;
  }
  if (quitting_) return;
  if (e.kind == EventKind::DeviceOpen) onDeviceOpen();
  if (e.kind == EventKind::DeviceDone) onDeviceDone(e.header);
}

void Playback::postQuit(int code) {
  quitting_ = true;
  queue_.post(Event{EventKind::Quit, 0, code, {}});
}

void Playback::deviceFailure(int err, const char* caption) {
  showBox(Box{device_.errorText(err), caption});
  postQuit(0);
}

void Playback::releaseBuffers() {
  for (WaveHeader& h : st_.lpWaveHdr) {
    if (h.prepared) device_.unprepare(h);
    h = WaveHeader{};
  }
  st_.lpData[0].reset();
  st_.lpData[1].reset();
  st_.filbuf.reset();
  st_.pcmbuf.reset();
}

bool Playback::allocate() {
  st_.lpData[0] = allocateBytes(st_.buffer2_size);
  st_.lpData[1] = allocateBytes(st_.two_buffers ? st_.buffer2_size : 1);
  if (st_.style == Encoding::MsAdpcm) {
    const std::size_t block = AdpcmFormatView{st_.adpcm_data}.blockAlign();
    st_.filbuf = allocateBytes(block);
    st_.pcmbuf = allocateBytes(4 * block);
    if (!st_.filbuf || !st_.pcmbuf) return false;
  }
  return st_.lpData[0] && st_.lpData[1];
}

void Playback::onDeviceOpen() {
  if (!allocate()) {
    releaseBuffers();
    deviceFailure(kWaveNoMemory, kCaption);
    return;
  }
  const char* prepareCaptions[2] = {"Tunvox:[0]", "Tunvox:[1]"};
  for (std::uint32_t i = 0; i < 2; ++i) {
    WaveHeader& h = st_.lpWaveHdr[i];
    h = WaveHeader{};
    h.data = st_.lpData[i].get();
    h.bufferLength = (i == 1 && !st_.two_buffers) ? 1 : st_.buffer2_size;
    h.user = i;
    if (const int err = device_.prepare(h); err != kWaveOk) {
      releaseBuffers();
      deviceFailure(err, prepareCaptions[i]);
      return;
    }
  }
  // In single-buffer mode the second header stays idle for the whole run.
  if (!st_.two_buffers) st_.lpWaveHdr[1].bufferLength = 0;

  // The first buffer is submitted even when empty: its return then ends playback.
  st_.lpWaveHdr[0].bufferLength = static_cast<std::uint32_t>(fill_block(st_, 0));
  if (const int err = device_.write(st_.lpWaveHdr[0]); err != kWaveOk) {
    deviceFailure(err, kCaption);
    return;
  }
  if (st_.two_buffers) {
    st_.lpWaveHdr[1].bufferLength = static_cast<std::uint32_t>(fill_block(st_, 1));
    if (st_.lpWaveHdr[1].bufferLength != 0) {
      if (const int err = device_.write(st_.lpWaveHdr[1]); err != kWaveOk)
        deviceFailure(err, kCaption);
    }
  }
}

void Playback::onDeviceDone(int index) {
  if (index < 0 || index > 1 || !st_.lpData[0]) return;
  WaveHeader& h = st_.lpWaveHdr[index];
  h.bufferLength = 0;
  if (st_.lpWaveHdr[0].bufferLength == 0 && st_.lpWaveHdr[1].bufferLength == 0) {
    releaseBuffers();
    device_.close();
    postQuit(0);
    return;
  }
  // After a stop nothing is refilled: the other buffer's return ends playback.
  if (st_.abort_output || !st_.two_buffers) return;
  h.bufferLength = static_cast<std::uint32_t>(fill_block(st_, index));
  if (h.bufferLength != 0) {
    if (const int err = device_.write(h); err != kWaveOk) deviceFailure(err, kCaption);
  }
}

void Playback::onStop() {
  st_.abort_output = true;
  if (device_.isOpen()) device_.reset();
}

}  // namespace tunvox
