// The sound server's device in this process, on a private PulseAudio daemon whose sink's
// monitor is recorded: it plays a sound whole, opens again after a close, a reset
// silences what the server still holds, and a server that is not there or goes away
// gives the layer's error codes instead of a hang.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <optional>
#include <thread>

#include "HeardSound.h"
#include "PulseDaemon.h"
#include "player/pulse/PulseWaveOut.h"

namespace tunvox::test {
namespace {

constexpr std::uint32_t kRate = 22050;

WaveFormat mono22050() {
  WaveFormat f;
  f.samplesPerSec = kRate;
  f.avgBytesPerSec = kRate;
  return f;
}

// A square wave of the given length and level, unsigned 8-bit mono at kRate.
Bytes square(double seconds, int level) {
  Bytes b(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < b.size(); ++i)
    b[i] = static_cast<std::uint8_t>((i / 25) % 2 == 0 ? 128 + level : 128 - level);
  return b;
}

std::optional<Event> next(EventQueue& queue, int seconds = 10) {
  auto e = std::async(std::launch::async, [&] { return queue.wait(); });
  if (e.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready) {
    queue.post(Event{EventKind::Quit, 0, 0, {}});  // ends the wait
    e.get();
    return std::nullopt;
  }
  return e.get();
}

struct Buffer {
  Bytes bytes;
  WaveHeader header;
  Buffer(std::uint32_t index, Bytes b) : bytes(std::move(b)) {
    header.data = bytes.data();
    header.bufferLength = static_cast<std::uint32_t>(bytes.size());
    header.user = index;
  }
};

// The stretches of sound in a recording, in seconds: silences shorter than 50 ms (the
// wave's own crossings) do not split one.
std::vector<double> bursts(const Bytes& raw) {
  std::vector<double> lengths;
  const std::size_t split = kRecordRate / 20;
  std::size_t start = 0, last = 0;
  bool in = false;
  for (std::size_t i = 0; 2 * i + 1 < raw.size(); ++i) {
    const int v = static_cast<std::int16_t>(raw[2 * i] | raw[2 * i + 1] << 8);
    if (std::abs(v) <= kHeardThreshold) continue;
    if (in && i - last > split) {
      lengths.push_back(static_cast<double>(last - start) / kRecordRate);
      in = false;
    }
    if (!in) start = i;
    in = true;
    last = i;
  }
  if (in) lengths.push_back(static_cast<double>(last - start) / kRecordRate);
  return lengths;
}

class PlayerPulseDevice : public ::testing::Test {
protected:
  void SetUp() override {
    if (!pulseInstalled()) GTEST_SKIP() << "PulseAudio is not installed (packages pulseaudio and pulseaudio-utils)";
    if (!pulse.start()) GTEST_SKIP() << "the PulseAudio daemon could not start here:\n" << pulse.log();
    setenv("PULSE_SERVER", pulse.serverAddress().c_str(), 1);
    setenv("HOME", dir.file("home").c_str(), 1);
    recorder.emplace(pulse, dir);
    ASSERT_TRUE(recorder->started());
  }
  void TearDown() override { unsetenv("PULSE_SERVER"); }

  // Plays one buffer to its done notice and closes.
  void playOnce(PulseWaveOut& device, Buffer& b) {
    ASSERT_EQ(device.open(mono22050(), false), kWaveOk);
    const auto opened = next(queue);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->kind, EventKind::DeviceOpen);
    ASSERT_EQ(device.prepare(b.header), kWaveOk);
    ASSERT_EQ(device.write(b.header), kWaveOk);
    const auto done = next(queue);
    ASSERT_TRUE(done) << "no done notice";
    EXPECT_EQ(done->kind, EventKind::DeviceDone);
    EXPECT_EQ(done->header, static_cast<int>(b.header.user));
    EXPECT_EQ(device.unprepare(b.header), kWaveOk);
    EXPECT_EQ(device.close(), kWaveOk);
    EXPECT_FALSE(device.isOpen());
  }

  TempFolder dir;
  PrivatePulse pulse{dir};
  std::optional<MonitorRecorder> recorder;
  EventQueue queue;
};

TEST_F(PlayerPulseDevice, PlaysEachSoundWholeAndOpensAgainAfterAClose) {
  PulseWaveOut device(queue);
  // Longer than the ring: the buffer is taken in pieces as the server asks.
  Buffer first(0, square(0.8, 40)), second(1, square(0.3, 90));
  playOnce(device, first);
  EXPECT_GT(device.serverBufferBytes(), device.serverRequestBytes());
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // two sounds in the recording
  playOnce(device, second);
  const std::vector<double> heard = bursts(recorder->stop());
  ASSERT_EQ(heard.size(), 2u) << heard[0];
  EXPECT_NEAR(heard[0], 0.8, 0.02);
  EXPECT_NEAR(heard[1], 0.3, 0.02);
}

// A reset drops the ring and flushes the server's buffer: the sound ends where it was,
// not after the half second the server held.
TEST_F(PlayerPulseDevice, AResetSilencesWhatTheServerHolds) {
  PulseWaveOut device(queue);
  Buffer b(0, square(5, 60));
  ASSERT_EQ(device.open(mono22050(), false), kWaveOk);
  ASSERT_TRUE(next(queue));
  ASSERT_EQ(device.prepare(b.header), kWaveOk);
  const auto written = std::chrono::steady_clock::now();
  ASSERT_EQ(device.write(b.header), kWaveOk);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(device.reset(), kWaveOk);
  const double resetAfter = std::chrono::duration<double>(std::chrono::steady_clock::now() - written).count();
  const auto done = next(queue);
  ASSERT_TRUE(done) << "the buffer did not come back";
  EXPECT_EQ(done->kind, EventKind::DeviceDone);
  EXPECT_EQ(device.close(), kWaveOk);
  const std::vector<double> heard = bursts(recorder->stop());
  ASSERT_EQ(heard.size(), 1u);
  // Heard at most until the reset, and a sink's block after it.
  EXPECT_LT(heard[0], resetAfter + 0.15) << "reset after " << resetAfter << " s";
  EXPECT_GT(heard[0], 0.1);
}

TEST_F(PlayerPulseDevice, AServerThatGoesAwayReturnsTheBuffersAndFailsTheNextWrite) {
  PulseWaveOut device(queue);
  Buffer first(0, square(5, 60)), second(1, square(0.5, 60));
  ASSERT_EQ(device.open(mono22050(), false), kWaveOk);
  ASSERT_TRUE(next(queue));
  ASSERT_EQ(device.prepare(first.header), kWaveOk);
  ASSERT_EQ(device.prepare(second.header), kWaveOk);
  ASSERT_EQ(device.write(first.header), kWaveOk);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  recorder->stop();
  pulse.stop();
  const auto done = next(queue);
  ASSERT_TRUE(done) << "the buffer never came back";
  EXPECT_EQ(done->kind, EventKind::DeviceDone);
  EXPECT_EQ(done->header, 0);
  EXPECT_EQ(device.write(second.header), kWaveError);
  const std::string text = device.errorText(kWaveError);
  EXPECT_NE(text.find(waveErrorText(kWaveError)), std::string::npos) << text;
  EXPECT_NE(text.find("(Connection terminated)"), std::string::npos) << text;
  EXPECT_TRUE(queue.empty());  // the failed write holds nothing
  EXPECT_EQ(device.unprepare(first.header), kWaveOk);
  EXPECT_EQ(device.close(), kWaveOk);
  EXPECT_FALSE(device.isOpen());
}

// Nothing listens at the address: no device, said as the layer says it, every time.
TEST(PlayerPulseDeviceAbsent, NoServerIsNoDevice) {
  TempFolder dir;
  setenv("PULSE_SERVER", ("unix:" + dir.file("nobody")).c_str(), 1);
  EventQueue queue;
  PulseWaveOut device(queue);
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(device.open(mono22050(), false), kWaveBadDevice);
    EXPECT_FALSE(device.isOpen());
    const std::string text = device.errorText(kWaveBadDevice);
    EXPECT_EQ(text.rfind(waveErrorText(kWaveBadDevice), 0), 0u) << text;
    EXPECT_NE(text.find("\n("), std::string::npos) << text;  // and the server's reason
  }
  EXPECT_TRUE(queue.empty());
  WaveHeader h;
  EXPECT_EQ(device.prepare(h), kWaveInvalidHandle);
  EXPECT_EQ(device.write(h), kWaveInvalidHandle);
  EXPECT_EQ(device.reset(), kWaveInvalidHandle);
  EXPECT_EQ(device.close(), kWaveInvalidHandle);
  unsetenv("PULSE_SERVER");
}

TEST(PlayerPulseDeviceAbsent, AFormatTheServerCannotTakeIsRefusedBeforeConnecting) {
  EventQueue queue;
  PulseWaveOut device(queue);
  WaveFormat sixteen = mono22050();
  sixteen.bitsPerSample = 16;
  EXPECT_EQ(device.open(sixteen, false), kWaveBadFormat);
  WaveFormat tooFast = mono22050();
  tooFast.samplesPerSec = 10'000'000;
  EXPECT_EQ(device.open(tooFast, false), kWaveBadFormat);
  WaveFormat three = mono22050();
  three.channels = 3;
  EXPECT_EQ(device.open(three, false), kWaveBadFormat);
  EXPECT_FALSE(device.isOpen());
}

}  // namespace
}  // namespace tunvox::test
