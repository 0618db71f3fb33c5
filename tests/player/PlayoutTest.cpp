// The playout queue as a pulling device drives it: each pull is the device asking for its
// next block, which it does only once it has played what it held.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "PlayerLoop.h"
#include "SoundFiles.h"
#include "player/PlayoutQueue.h"

namespace tunvox::test {
namespace {

using ::testing::ElementsAre;
using std::chrono::milliseconds;

constexpr std::uint8_t kSilence = 0x80;

// Done notices waiting on the player's queue, by buffer index, without blocking.
std::vector<int> doneNotices(EventQueue& queue) {
  std::vector<int> done;
  while (!queue.empty()) {
    const Event e = queue.wait();
    if (e.kind == EventKind::DeviceDone) done.push_back(e.header);
  }
  return done;
}

struct Buffer {
  Bytes bytes;
  WaveHeader header;
  Buffer(std::uint32_t index, Bytes b) : bytes(std::move(b)) {
    header.data = bytes.data();
    header.bufferLength = static_cast<std::uint32_t>(bytes.size());
    header.user = index;
    header.prepared = true;
  }
};

Bytes pull(PlayoutQueue& playout, std::size_t len) {
  Bytes block(len, 0);
  playout.pull(block.data(), len, kSilence);
  return block;
}

Bytes join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

struct HeardRow {
  std::uint32_t heardAfterBlocks;
  std::vector<std::vector<int>> noticesAfterEachBlock;
};

void PrintTo(const HeardRow& r, std::ostream* os) { *os << "heard after " << r.heardAfterBlocks << " blocks"; }

class PlayerPlayout : public ::testing::TestWithParam<HeardRow> {};

TEST_P(PlayerPlayout, ABufferComesBackOnlyOnceTheDeviceHasPlayedIt) {
  const HeardRow& row = GetParam();
  EventQueue queue;
  PlayoutQueue playout(queue, milliseconds(0));
  playout.start(row.heardAfterBlocks);
  Buffer first(0, ramp(100, 0x10)), second(1, ramp(100, 0x90));
  playout.push(first.header);
  playout.push(second.header);

  // The blocks hold the buffers in order, then silence.
  std::vector<Bytes> blocks;
  std::vector<std::vector<int>> notices;
  for (std::size_t i = 0; i < row.noticesAfterEachBlock.size(); ++i) {
    blocks.push_back(pull(playout, 150));
    notices.push_back(doneNotices(queue));
  }
  EXPECT_EQ(blocks[0], join({first.bytes, Bytes(second.bytes.begin(), second.bytes.begin() + 50)}));
  EXPECT_EQ(blocks[1], join({Bytes(second.bytes.begin() + 50, second.bytes.end()), Bytes(100, kSilence)}));
  EXPECT_EQ(notices, row.noticesAfterEachBlock);
  EXPECT_FALSE(playout.holds(first.header));
  EXPECT_FALSE(playout.holds(second.header));
}

// The first buffer's last byte goes out in block 1 and the second's in block 2; each
// comes back when the device asks for the block that follows what it holds.
INSTANTIATE_TEST_SUITE_P(
    PlayerDevices, PlayerPlayout,
    ::testing::Values(HeardRow{1, {{}, {0}, {1}}},                  // a file: written once the next block is asked for
                      HeardRow{3, {{}, {}, {}, {0}, {1}}}),         // a sound card holding two blocks
    [](const ::testing::TestParamInfo<HeardRow>& info) {
      return "HeardAfter" + std::to_string(info.param.heardAfterBlocks) + "Blocks";
    });

TEST(PlayerPlayoutReset, ReturnsEveryBufferAtOnceHeardOrNot) {
  EventQueue queue;
  PlayoutQueue playout(queue, milliseconds(0));
  playout.start(3);
  Buffer first(0, ramp(100, 0x10)), second(1, ramp(100, 0x90));
  playout.push(first.header);
  playout.push(second.header);
  pull(playout, 100);  // the first is with the device, not yet heard
  EXPECT_THAT(doneNotices(queue), ElementsAre());
  EXPECT_TRUE(playout.holds(first.header));
  playout.reset();
  EXPECT_THAT(doneNotices(queue), ElementsAre(0, 1));
  EXPECT_FALSE(playout.holds(first.header));
  EXPECT_FALSE(playout.holds(second.header));
  EXPECT_EQ(pull(playout, 10), Bytes(10, kSilence));
  EXPECT_THAT(doneNotices(queue), ElementsAre());
}

// While the player handles a notice, the device waits for its refill instead of playing a
// gap; once the player has nothing more to do, it does not wait at all.
TEST(PlayerPlayoutRefill, WaitsForABusyPlayerButNeverForAnIdleOne) {
  EventQueue queue;
  PlayoutQueue playout(queue, std::chrono::seconds(20));
  playout.start(1);
  Buffer refill(0, ramp(100, 0x10));

  queue.post(Event{EventKind::DeviceOpen, 0, 0, {}});  // the player has work: it is busy
  auto block = std::async(std::launch::async, [&] { return pull(playout, 100); });
  std::this_thread::sleep_for(milliseconds(50));
  playout.push(refill.header);
  EXPECT_EQ(block.get(), refill.bytes);

  // The player's thread now waits with nothing queued.
  std::thread player([&] {
    while (queue.wait().kind != EventKind::Quit) {
    }
  });
  while (!queue.idle()) std::this_thread::sleep_for(milliseconds(1));
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(pull(playout, 100), Bytes(100, kSilence));
  // Far below the refill wait of 20 s: nothing was waited for.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
  queue.post(Event{EventKind::Quit, 0, 0, {}});
  player.join();
}

// A file driver takes both buffers per block. While the player waits with nothing to do,
// the notices of the buffers played are handled on the device's own thread during its
// pull, so the next block holds both refills although the device never waits for one.
TEST(PlayerPlayoutRefill, ThePlayedBuffersAreRefilledWithinThePullThatReturnsThem) {
  EventQueue queue;
  PlayoutQueue playout(queue, milliseconds(0));
  playout.start(1);
  Buffer buffers[2] = {Buffer(0, ramp(100, 0x10)), Buffer(1, ramp(100, 0x90))};
  int refills = 0;
  std::vector<std::thread::id> refilledOn;
  const EventHandler refill = [&](Event& e) {
    if (e.kind != EventKind::DeviceDone || refills == 2) return;
    Buffer& b = buffers[e.header];
    b.bytes = ramp(100, static_cast<std::uint8_t>(0x20 + 0x40 * e.header));
    b.header.data = b.bytes.data();
    ++refills;
    refilledOn.push_back(std::this_thread::get_id());
    playout.push(b.header);
  };
  playout.push(buffers[0].header);
  playout.push(buffers[1].header);
  LoopThread player(queue, refill);

  EXPECT_EQ(pull(playout, 200), join({ramp(100, 0x10), ramp(100, 0x90)}));
  EXPECT_EQ(pull(playout, 200), join({ramp(100, 0x20), ramp(100, 0x60)}));
  EXPECT_EQ(refilledOn, (std::vector<std::thread::id>{std::this_thread::get_id(), std::this_thread::get_id()}));
}

}  // namespace
}  // namespace tunvox::test
