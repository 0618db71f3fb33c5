// The SDL device in this process, through SDL's disk driver (what would be heard goes to
// a file): it opens, plays, closes and lets SDL go, and opens again in the same process.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include "FakeDesktop.h"
#include "player/sdl/SdlWaveOut.h"

namespace tunvox::test {
namespace {

constexpr std::uint8_t kSilence = 0x80;

WaveFormat mono8000() {
  WaveFormat f;
  f.samplesPerSec = 8000;
  f.avgBytesPerSec = 8000;
  return f;
}

Event next(EventQueue& queue) {
  auto e = std::async(std::launch::async, [&] { return queue.wait(); });
  if (e.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "no event within 10 s";
    queue.post(Event{EventKind::Quit, 0, 0, {}});  // ends the wait
  }
  return e.get();
}

Bytes soundIn(const Bytes& heard) {
  std::size_t start = 0, end = heard.size();
  while (start < end && heard[start] == kSilence) ++start;
  while (end > start && heard[end - 1] == kSilence) --end;
  return Bytes(heard.begin() + static_cast<long>(start), heard.begin() + static_cast<long>(end));
}

// One buffer through an opened device, to its done notice and the close.
void playOnce(SdlWaveOut& device, EventQueue& queue, Bytes sound) {
  ASSERT_EQ(device.open(mono8000(), false), kWaveOk);
  EXPECT_EQ(next(queue).kind, EventKind::DeviceOpen);
  EXPECT_GT(device.blockFrames(), 0);
  WaveHeader h;
  h.data = sound.data();
  h.bufferLength = static_cast<std::uint32_t>(sound.size());
  ASSERT_EQ(device.prepare(h), kWaveOk);
  ASSERT_EQ(device.write(h), kWaveOk);
  const Event done = next(queue);
  EXPECT_EQ(done.kind, EventKind::DeviceDone);
  EXPECT_EQ(done.header, 0);
  EXPECT_EQ(device.unprepare(h), kWaveOk);
  EXPECT_EQ(device.close(), kWaveOk);
  EXPECT_FALSE(device.isOpen());
}

class PlayerSdlDevice : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
  }
  void heardInto(const std::string& name) { setenv("SDL_DISKAUDIOFILE", dir.file(name).c_str(), 1); }
  TempFolder dir;
  EventQueue queue;
};

TEST_F(PlayerSdlDevice, OpensAgainAfterAClose) {
  SdlWaveOut device(queue);
  heardInto("first.raw");
  playOnce(device, queue, ramp(3000, 1));
  heardInto("second.raw");
  playOnce(device, queue, ramp(5000, 7));
  EXPECT_EQ(soundIn(readFile(dir.file("first.raw"))), ramp(3000, 1));
  EXPECT_EQ(soundIn(readFile(dir.file("second.raw"))), ramp(5000, 7));
}

// The device lets SDL's audio go when it goes; the next one starts it again.
TEST_F(PlayerSdlDevice, ASecondDeviceAfterTheFirstHasGonePlays) {
  {
    SdlWaveOut device(queue);
    heardInto("first.raw");
    playOnce(device, queue, ramp(3000, 1));
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  SdlWaveOut again(queue);
  heardInto("second.raw");
  playOnce(again, queue, ramp(4000, 3));
  EXPECT_EQ(soundIn(readFile(dir.file("second.raw"))), ramp(4000, 3));
}

// A device destroyed while it plays (a failure path) is closed, not left running.
TEST_F(PlayerSdlDevice, DestroyedWhilePlayingCloses) {
  Bytes sound = ramp(40000, 1);
  {
    SdlWaveOut device(queue);
    heardInto("cut.raw");
    ASSERT_EQ(device.open(mono8000(), false), kWaveOk);
    WaveHeader h;
    h.data = sound.data();
    h.bufferLength = static_cast<std::uint32_t>(sound.size());
    device.prepare(h);
    device.write(h);
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace tunvox::test
