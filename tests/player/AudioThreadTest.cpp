// The audio-thread rule, with the whole player over a device whose callback thread runs
// the way SDL's does (its own lock held, a block at a time, fast) and counts every read,
// allocation and lock or condition wait made on it: the callback copies prepared samples
// and posts done notices, nothing else. Reading, decoding and refilling happen on the
// player's thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "PlayerRig.h"
#include "RealTimeGuard.h"
#include "player/PlayoutQueue.h"

namespace tunvox::test {
namespace {

constexpr std::uint8_t kSilence = 0x80;
constexpr std::size_t kBlock = 256;

// How the device's thread takes its samples: a block at a time, silence where there is
// nothing (SDL's callback), or what there is in whole frames (a sound server's stream, as
// its main loop's callbacks hand samples on).
enum class Pulls { Blocks, WhatThereIs };

// A device with a thread of its own that pulls a block every few hundred microseconds.
class ThreadedWaveOut final : public WaveOut {
public:
  explicit ThreadedWaveOut(EventQueue& queue, Pulls pulls = Pulls::Blocks)
      : queue_(queue), playout_(queue), pulls_(pulls) {}
  ~ThreadedWaveOut() override { stopThread(); }

  int open(const WaveFormat&, bool) override {
    if (!playout_.start(2000)) return kWaveNoMemory;
    heard_.reserve(1 << 22);
    running_ = true;
    thread_ = std::thread([this] { run(); });
    queue_.post(Event{EventKind::DeviceOpen, 0, 0, {}});
    return kWaveOk;
  }
  int prepare(WaveHeader& h) override {
    h.prepared = true;
    return kWaveOk;
  }
  int unprepare(WaveHeader& h) override {
    h.prepared = false;
    return kWaveOk;
  }
  int write(WaveHeader& h) override {
    std::lock_guard lock(deviceLock_);
    return playout_.push(h) ? kWaveOk : kWaveStillPlaying;
  }
  int reset() override {
    std::lock_guard lock(deviceLock_);
    playout_.reset();
    return kWaveOk;
  }
  int close() override {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      {
        std::lock_guard lock(deviceLock_);
        if (playout_.idle() && (pulls_ == Pulls::WhatThereIs || playout_.silentBlocks() > 0)) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    stopThread();
    return kWaveOk;
  }
  bool isOpen() const override { return running_; }
  std::string errorText(int code) const override { return "threaded device error " + std::to_string(code); }

  Bytes heard() const { return Bytes(heard_.begin(), heard_.end()); }
  int blocks() const { return blocks_; }

private:
  void run() {
    std::uint8_t block[kBlock];
    while (running_) {
      std::size_t n = kBlock;
      {
        std::lock_guard lock(deviceLock_);  // as SDL holds its device lock around the callback
        CallbackScope callback;
        if (pulls_ == Pulls::Blocks) {
          playout_.pull(block, kBlock, kSilence);
        } else {
          n = playout_.take(block, kBlock - 1, 2);  // an odd request: whole frames only
          if (n == 0 && playout_.ready() > 0) n = playout_.take(block, kBlock, 1);  // a last odd byte
        }
      }
      heard_.insert(heard_.end(), block, block + n);
      ++blocks_;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  void stopThread() {
    running_ = false;
    if (thread_.joinable()) thread_.join();
  }

  EventQueue& queue_;
  std::mutex deviceLock_;
  PlayoutQueue playout_;
  Pulls pulls_;
  std::atomic<bool> running_{false};
  std::thread thread_;
  std::vector<std::uint8_t> heard_;
  std::atomic<int> blocks_{0};
};

// The sound without the silence the device played when the ring was empty: before,
// after, and wherever this device, far faster than real time, outran a refill on a busy
// machine. The test sounds never hold the silence byte.
Bytes withoutSilence(const Bytes& heard) {
  Bytes sound;
  for (std::uint8_t b : heard)
    if (b != kSilence) sound.push_back(b);
  return sound;
}

struct Rig {
  explicit Rig(Pulls pulls = Pulls::Blocks) : device(queue, pulls) {}
  TempFolder dir;
  EventQueue queue;
  ThreadedWaveOut device;
  RecordingBoxes boxes;
  RecordingHelp help;
  std::ostringstream diagnostics;

  PlayerRun run(const std::vector<std::string>& args) {
    PlayerSeams seams{boxes, help, device, queue, dir.path(), diagnostics};
    clearRealTimeViolations();
    return runPlayer(args, seams);
  }
};

TEST(PlayerAudioThread, TheGuardSeesWhatItIsThereToSee) {
  TempFolder dir;
  const std::string f = dir.write("x.raw", ramp(10));
  const int fd = ::open(f.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  clearRealTimeViolations();
  {
    CallbackScope callback;
    int* volatile p = new int(1);  // volatile: the allocation may not be elided
    delete p;
    std::mutex m;
    m.lock();
    m.unlock();
    std::uint8_t b[4];
    EXPECT_EQ(::pread(fd, b, 4, 0), 4);
  }
  ::close(fd);
  const RealTimeViolations v = realTimeViolations();
  EXPECT_EQ(v.allocations, 1);
  EXPECT_EQ(v.waits, 1);
  EXPECT_EQ(v.reads, 1);
  clearRealTimeViolations();
  int* volatile q = new int(2);  // not marked: not counted
  delete q;
  EXPECT_FALSE(realTimeViolations().any());
}

struct FileRow {
  const char* name;
  Bytes file;
  Bytes expected;
};

void PrintTo(const FileRow& r, std::ostream* os) { *os << r.name; }

class PlayerAudioThreadFiles : public ::testing::TestWithParam<FileRow> {};

TEST_P(PlayerAudioThreadFiles, TheCallbackOnlyCopiesAndPostsNotices) {
  const FileRow& row = GetParam();
  Rig rig;
  const PlayerRun r = rig.run({rig.dir.write("sound", row.file)});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_GT(rig.device.blocks(), 50);  // the callback ran many times while the player worked
  const RealTimeViolations v = realTimeViolations();
  EXPECT_EQ(v.reads, 0);
  EXPECT_EQ(v.allocations, 0);
  EXPECT_EQ(v.waits, 0);
  EXPECT_EQ(withoutSilence(rig.device.heard()), row.expected);
  EXPECT_TRUE(rig.boxes.boxes().empty());
}

// The same over a device that takes what there is, as the sound server's stream does.
TEST_P(PlayerAudioThreadFiles, AStreamThatTakesWhatThereIsOnlyCopiesToo) {
  const FileRow& row = GetParam();
  Rig rig(Pulls::WhatThereIs);
  const PlayerRun r = rig.run({rig.dir.write("sound", row.file)});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_GT(rig.device.blocks(), 50);
  const RealTimeViolations v = realTimeViolations();
  EXPECT_EQ(v.reads, 0);
  EXPECT_EQ(v.allocations, 0);
  EXPECT_EQ(v.waits, 0);
  EXPECT_EQ(rig.device.heard(), row.expected);  // nothing added: no silence to take out
  EXPECT_TRUE(rig.boxes.boxes().empty());
}

Bytes adpcmBlocks(int count) {
  ByteWriter w;
  for (int i = 0; i < count; ++i) w.bytes(knownAdpcmBlock());
  return w.done();
}

Bytes repeatedPcm(int count) {
  Bytes out;
  for (int i = 0; i < count; ++i) out.insert(out.end(), {0x88, 0x90, 0x9A, 0x95});
  out.pop_back();  // the short final fill drops its last byte
  return out;
}

Bytes rampOf(std::size_t n) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i % 97 + 1);  // never silence
  return b;
}

Bytes lessLast(Bytes b) {
  b.pop_back();
  return b;
}

INSTANTIATE_TEST_SUITE_P(
    PlayerFiles, PlayerAudioThreadFiles,
    ::testing::Values(
        FileRow{"raw", rampOf(60000), lessLast(rampOf(60000))},
        FileRow{"adpcm",
                waveFile({riffChunk("fmt ", standardAdpcmFormat(1, 8000, kKnownBlockAlign, kKnownSamplesPerBlock)),
                          riffChunk("data", adpcmBlocks(5000))}),
                repeatedPcm(5000)}),
    [](const auto& info) { return std::string(info.param.name); });

// A stop while the callback runs: the reset happens on the player's thread, under the
// device's lock, and the callback still only copies.
TEST(PlayerAudioThread, AStopWhilePlayingKeepsTheRule) {
  Rig rig;
  const std::string f = rig.dir.write("long.raw", rampOf(4 << 20));
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    rig.queue.post(Event{EventKind::Stop, 0, 0, {}});
  });
  const PlayerRun r = rig.run({f});
  stopper.join();
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.stopped);
  EXPECT_FALSE(realTimeViolations().any());
  const Bytes heard = withoutSilence(rig.device.heard());
  EXPECT_LT(heard.size(), std::size_t{4} << 20);
  EXPECT_EQ(heard, Bytes(rampOf(heard.size())));  // what was heard came in order, whole
}

}  // namespace
}  // namespace tunvox::test
