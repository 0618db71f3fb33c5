// The real tunvox on a real sound server: a private PulseAudio daemon with a null sink, in
// a runtime folder of its own, SDL left to choose its driver, and the sink's monitor
// recorded with parec. What the recording holds is what a listener would have heard.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <atomic>
#include <thread>
#include <unistd.h>

#include "HeardSound.h"
#include "Process.h"
#include "PulseDaemon.h"

namespace tunvox::test {
namespace {

// Half a second at 22050 Hz: a square wave of moderate level, its last 50 ms louder, so
// that the end of the sound can be told from the rest in the recording.
constexpr double kSoundSeconds = 0.5;
constexpr double kLoudEndSeconds = 0.05;

Bytes testSound() {
  const int rate = 22050;
  const auto frames = static_cast<int>(rate * kSoundSeconds);
  const auto loudFrom = frames - static_cast<int>(rate * kLoudEndSeconds);
  Bytes samples;
  for (int i = 0; i < frames; ++i) {
    const int level = i >= loudFrom ? 100 : 40;
    samples.push_back(static_cast<std::uint8_t>((i / 25) % 2 == 0 ? 128 + level : 128 - level));
  }
  return waveFile({riffChunk("fmt ", pcmFormat(1, 1, rate, 8)), riffChunk("data", samples)});
}

TEST(PlayerPulseAudio, TheWholeSoundIsHeardToItsEnd) {
  if (!isExecutable("/usr/bin/pulseaudio") || !isExecutable("/usr/bin/parec") || !isExecutable("/usr/bin/pactl"))
    GTEST_SKIP() << "PulseAudio is not installed (packages pulseaudio and pulseaudio-utils)";
  TempFolder dir;
  PrivatePulse pulse(dir);
  if (!pulse.start()) GTEST_SKIP() << "the PulseAudio daemon could not start here:\n" << pulse.log();

  const std::string recording = dir.file("heard.s16");
  std::vector<std::string> parecArgs = {"/usr/bin/parec", "--device=tunvox_test.monitor", "--format=s16le",
                                        "--rate=" + std::to_string(kRecordRate), "--channels=1",
                                        "--latency-msec=10"};
  const pid_t parec = spawnProgram(parecArgs, pulse.clientEnv(), recording, dir.file("parec.err"));
  ASSERT_GT(parec, 0);
  // Recording starts once parec's stream is attached to the monitor.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline &&
         !(pulse.pactl({"list", "short", "source-outputs"}) == 0 && !pulse.pactlOutput().empty()))
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  waitUntilRecording(recording);

  TunvoxProcess tunvox(dir, TUNVOX_BINARY);
  tunvox.audioDriver.clear();  // SDL's own choice, which finds the server
  tunvox.extraEnv = {"HOME=" + dir.file("home"), "PULSE_SERVER=" + pulse.serverAddress()};
  const ProcessResult r = tunvox.run({dir.write("sound.wav", testSound())});
  // What the server still renders after the player has gone would not count.
  kill(parec, SIGINT);
  waitForExit(parec, 5000);
  pulse.stop();
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");

  const Bytes raw = readFile(recording);
  std::vector<int> heard;
  for (std::size_t i = 0; i + 1 < raw.size(); i += 2)
    heard.push_back(static_cast<std::int16_t>(raw[i] | raw[i + 1] << 8));
  // Levels in the recording: the body's +-40 is about +-10240, the end's +-100 about
  // +-25600; the thresholds lie between silence, body and end.
  auto first = [&](int threshold) {
    for (std::size_t i = 0; i < heard.size(); ++i)
      if (std::abs(heard[i]) > threshold) return static_cast<long>(i);
    return -1L;
  };
  auto last = [&](int threshold) {
    for (std::size_t i = heard.size(); i-- > 0;)
      if (std::abs(heard[i]) > threshold) return static_cast<long>(i);
    return -1L;
  };
  const long start = first(4000), end = last(4000);
  ASSERT_GE(start, 0) << "nothing was heard";
  const double span = static_cast<double>(end - start) / kRecordRate;
  EXPECT_NEAR(span, kSoundSeconds, 0.020) << "heard from sample " << start << " to " << end;
  const long loudStart = first(18000), loudEnd = last(18000);
  ASSERT_GE(loudStart, 0) << "the last 50 ms were not heard";
  EXPECT_GE(static_cast<double>(loudEnd - loudStart) / kRecordRate, kLoudEndSeconds - 0.005);
  EXPECT_LE(static_cast<double>(end - loudEnd) / kRecordRate, 0.005);
}

}  // namespace
}  // namespace tunvox::test

namespace tunvox::test {
namespace {

// A busy loop on every core for as long as it lives.
class BusyMachine {
public:
  BusyMachine() {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < cores; ++i)
      spinners_.emplace_back([this] {
        volatile std::uint64_t n = 0;
        while (!done_.load(std::memory_order_relaxed)) n = n + 1;
      });
  }
  ~BusyMachine() {
    done_ = true;
    for (std::thread& t : spinners_) t.join();
  }

private:
  std::atomic<bool> done_{false};
  std::vector<std::thread> spinners_;
};

constexpr int kLoadedSeconds = 6;

// 16-bit stereo at 44100 Hz, the most bytes read per second of the three encodings: a
// square wave, loud enough everywhere that any gap shows as silence.
Bytes loadedSound() {
  ByteWriter frames;
  for (int i = 0; i < 44100 * kLoadedSeconds; ++i) {
    const std::int16_t v = (i / 50) % 2 == 0 ? 12000 : -12000;
    frames.le16(static_cast<std::uint16_t>(v)).le16(static_cast<std::uint16_t>(v));  // the monitor mixes the two
  }
  return waveFile({riffChunk("fmt ", pcmFormat(1, 2, 44100, 16)), riffChunk("data", frames.done())});
}

// Every read of the file takes 50 ms longer (a preloaded shim) and every core is busy:
// the player reads ahead of what is heard, so the sound comes out whole, without a gap.
TEST(PlayerPulseAudio, SlowReadsOnABusyMachineLeaveNoGap) {
  if (!isExecutable("/usr/bin/pulseaudio") || !isExecutable("/usr/bin/parec") || !isExecutable("/usr/bin/pactl"))
    GTEST_SKIP() << "PulseAudio is not installed (packages pulseaudio and pulseaudio-utils)";
  TempFolder dir;
  PrivatePulse pulse(dir);
  if (!pulse.start(true)) GTEST_SKIP() << "the PulseAudio daemon could not start here:\n" << pulse.log();
  const std::string sound = dir.write("loaded.wav", loadedSound());
  MonitorRecorder recorder(pulse, dir);
  ASSERT_TRUE(recorder.started());

  TunvoxProcess tunvox(dir, TUNVOX_BINARY);
  tunvox.audioDriver.clear();
  tunvox.extraEnv = {"HOME=" + dir.file("home"), "PULSE_SERVER=" + pulse.serverAddress(),
                     std::string("LD_PRELOAD=") + TUNVOX_SLOW_READ_SHIM, "TUNVOX_SLOW_READ_NAME=loaded.wav",
                     "TUNVOX_SLOW_READ_MS=50", "TUNVOX_SLOW_READ_LOG=" + dir.file("slow.log")};
  ProcessResult r;
  {
    BusyMachine busy;
    r = tunvox.run({sound}, 60000);
  }
  const Bytes raw = recorder.stop();
  pulse.stop();
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The shim did slow the reads: the file is read in 64 KB pieces.
  EXPECT_GE(readFile(dir.file("slow.log")).size(), 10u);

  const HeardSpan span = heardSpan(std::vector<unsigned char>(raw.begin(), raw.end()));
  ASSERT_TRUE(span.heard) << "nothing was heard";
  const double heard = static_cast<double>(span.last - span.first) / kRecordRate;
  EXPECT_NEAR(heard, kLoadedSeconds, 0.03);
  EXPECT_LE(span.longestGap, static_cast<std::size_t>(kRecordRate / 1000))  // 1 ms
      << "a gap of " << 1000.0 * static_cast<double>(span.longestGap) / kRecordRate << " ms, ending "
      << static_cast<double>(span.gapAt - span.first) / kRecordRate << " s into the sound";
}

}  // namespace
}  // namespace tunvox::test

namespace tunvox::test {
namespace {

// A second start while the first plays: the first is silenced (what the server still held
// for it included) and ends with 0, the second ends with 1 and plays nothing.
TEST(PlayerPulseAudio, ASecondStartSilencesTheFirst) {
  if (!pulseInstalled()) GTEST_SKIP() << "PulseAudio is not installed (packages pulseaudio and pulseaudio-utils)";
  TempFolder dir;
  PrivatePulse pulse(dir);
  if (!pulse.start()) GTEST_SKIP() << "the PulseAudio daemon could not start here:\n" << pulse.log();
  ByteWriter samples;
  for (int i = 0; i < 22050 * 10; ++i) samples.u8(static_cast<std::uint8_t>((i / 25) % 2 == 0 ? 188 : 68));
  const std::string sound = dir.write("long.wav", waveFile({riffChunk("fmt ", pcmFormat(1, 1, 22050, 8)),
                                                            riffChunk("data", samples.done())}));
  MonitorRecorder recorder(pulse, dir);
  ASSERT_TRUE(recorder.started());

  TunvoxProcess tunvox(dir, TUNVOX_BINARY);
  tunvox.audioDriver.clear();
  tunvox.extraEnv = {"HOME=" + dir.file("home"), "PULSE_SERVER=" + pulse.serverAddress()};
  const pid_t first = tunvox.start({sound}, "first");
  // Until the first one listens for a stop, then a little more of its sound.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline && access((tunvox.runtimeFolder() + "/tunvox.sock").c_str(), F_OK) != 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const ProcessResult second = tunvox.wait(tunvox.start({sound}, "second"), "second");
  const ProcessResult firstRun = tunvox.wait(first, "first", 10000);
  const Bytes raw = recorder.stop();
  pulse.stop();
  EXPECT_EQ(second.exitCode, 1) << second.err;
  EXPECT_EQ(firstRun.exitCode, 0) << firstRun.err;

  const HeardSpan span = heardSpan(std::vector<unsigned char>(raw.begin(), raw.end()));
  ASSERT_TRUE(span.heard) << "the first was never heard";
  // Far less than its ten seconds: it stopped.
  EXPECT_LT(static_cast<double>(span.last - span.first) / kRecordRate, 5.0);
}

}  // namespace
}  // namespace tunvox::test
