// The playout queue as a pulling device drives it: written buffers go into the ring of
// prepared samples as room allows, each one's done notice once it has been taken whole,
// and each pull is one block for the device.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "player/PlayoutQueue.h"

namespace tunvox::test {
namespace {

using ::testing::ElementsAre;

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

TEST(PlayerPlayout, ABufferComesBackOnceTheRingHasTakenAllOfIt) {
  EventQueue queue;
  PlayoutQueue playout(queue);
  ASSERT_TRUE(playout.start(150));
  Buffer first(0, ramp(100, 0x10)), second(1, ramp(100, 0x90));
  ASSERT_TRUE(playout.push(first.header));
  EXPECT_THAT(doneNotices(queue), ElementsAre(0));  // taken whole at once
  ASSERT_TRUE(playout.push(second.header));
  EXPECT_THAT(doneNotices(queue), ElementsAre());  // half of it waits for room
  EXPECT_TRUE(playout.holds(second.header));
  EXPECT_EQ(playout.buffered(), 150u);

  // The blocks hold the buffers in order, then silence; the second is taken whole (and
  // comes back) as the first block makes room.
  EXPECT_EQ(pull(playout, 120), join({first.bytes, Bytes(second.bytes.begin(), second.bytes.begin() + 20)}));
  EXPECT_THAT(doneNotices(queue), ElementsAre(1));
  EXPECT_FALSE(playout.holds(second.header));
  EXPECT_EQ(pull(playout, 120), join({Bytes(second.bytes.begin() + 20, second.bytes.end()), Bytes(40, kSilence)}));
  EXPECT_TRUE(playout.idle());
  EXPECT_EQ(pull(playout, 10), Bytes(10, kSilence));
  EXPECT_THAT(doneNotices(queue), ElementsAre());
}

// The ring, not the two buffers, sets how far ahead the player may be: with room for
// several buffers, each is taken (and refilled) long before the device plays it.
TEST(PlayerPlayout, TheRingLetsThePlayerWorkAhead) {
  EventQueue queue;
  PlayoutQueue playout(queue);
  ASSERT_TRUE(playout.start(1000));
  Buffer buffers[2] = {Buffer(0, Bytes(100, 0)), Buffer(1, Bytes(100, 0))};
  Bytes expected;
  for (int refill = 0; refill < 10; ++refill) {
    Buffer& b = buffers[refill % 2];
    b.bytes = ramp(100, static_cast<std::uint8_t>(refill * 16));
    b.header.data = b.bytes.data();
    expected.insert(expected.end(), b.bytes.begin(), b.bytes.end());
    ASSERT_TRUE(playout.push(b.header));
    EXPECT_THAT(doneNotices(queue), ElementsAre(refill % 2)) << "refill " << refill;
  }
  EXPECT_EQ(playout.buffered(), 1000u);
  EXPECT_EQ(pull(playout, 1000), expected);
}

TEST(PlayerPlayout, ResetDropsWhatIsQueuedAndReturnsWhatWasNotTaken) {
  EventQueue queue;
  PlayoutQueue playout(queue);
  ASSERT_TRUE(playout.start(50));
  Buffer first(0, ramp(100, 0x10)), second(1, ramp(100, 0x90));
  playout.push(first.header);
  playout.push(second.header);
  EXPECT_THAT(doneNotices(queue), ElementsAre());
  playout.reset();
  EXPECT_THAT(doneNotices(queue), ElementsAre(0, 1));  // each once, in order
  EXPECT_TRUE(playout.idle());
  EXPECT_EQ(pull(playout, 10), Bytes(10, kSilence));
  EXPECT_THAT(doneNotices(queue), ElementsAre());
}

TEST(PlayerPlayout, AnEmptyBufferComesBackAtOnce) {
  EventQueue queue;
  PlayoutQueue playout(queue);
  ASSERT_TRUE(playout.start(64));
  Buffer empty(0, Bytes{});
  playout.push(empty.header);
  EXPECT_THAT(doneNotices(queue), ElementsAre(0));
  EXPECT_TRUE(playout.idle());
}

TEST(PlayerPlayout, WrapsAroundTheRing) {
  EventQueue queue;
  PlayoutQueue playout(queue);
  ASSERT_TRUE(playout.start(64));
  Bytes heard, written;
  Buffer b(0, Bytes{});
  for (int i = 0; i < 20; ++i) {
    b.bytes = ramp(40, static_cast<std::uint8_t>(i * 7));
    b.header.data = b.bytes.data();
    b.header.bufferLength = 40;
    written.insert(written.end(), b.bytes.begin(), b.bytes.end());
    playout.push(b.header);
    const Bytes block = pull(playout, 40);
    heard.insert(heard.end(), block.begin(), block.end());
    ASSERT_THAT(doneNotices(queue), ElementsAre(0));
  }
  EXPECT_EQ(heard, written);
}

// A stream that takes what there is (a sound server's): as much as asked for and ready,
// in whole frames only, the buffers waiting for room taken in (and sent back) as it goes.
TEST(PlayerPlayout, TakingGivesWholeFramesOfWhatIsReady) {
  EventQueue queue;
  PlayoutQueue playout(queue);
  ASSERT_TRUE(playout.start(64));
  Buffer first(0, ramp(101, 0x10)), second(1, ramp(50, 0x90));
  playout.push(first.header);
  playout.push(second.header);
  EXPECT_EQ(playout.ready(), 151u);
  EXPECT_THAT(doneNotices(queue), ElementsAre());

  Bytes out(200, 0);
  // More than the ring holds: the first buffer comes in whole, then the second.
  EXPECT_EQ(playout.take(out.data(), 120, 2), 120u);
  EXPECT_THAT(doneNotices(queue), ElementsAre(0, 1));
  const Bytes all = join({first.bytes, second.bytes});
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 120), Bytes(all.begin(), all.begin() + 120));
  // 31 bytes are left: whole stereo frames only, the last byte stays.
  EXPECT_EQ(playout.take(out.data(), 200, 2), 30u);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 30), Bytes(all.begin() + 120, all.begin() + 150));
  EXPECT_EQ(playout.ready(), 1u);
  EXPECT_EQ(playout.take(out.data(), 200, 2), 0u);
  // Asked for an odd length, it gives the frames that fit.
  Buffer third(0, ramp(9, 0x40));
  playout.push(third.header);
  EXPECT_EQ(playout.take(out.data(), 5, 2), 4u);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 4), Bytes({all[150], 0x40, 0x41, 0x42}));
  // Frame by frame of one byte, what is left goes out whole.
  EXPECT_EQ(playout.take(out.data(), 200, 1), 6u);
  EXPECT_TRUE(playout.idle());
}

// A frame split between the end of the ring and the buffer waiting for room is taken once
// its rest has come in, not left behind.
TEST(PlayerPlayout, AFrameSplitAtTheRingsEndIsTakenWhole) {
  EventQueue queue;
  PlayoutQueue playout(queue);
  ASSERT_TRUE(playout.start(5));
  Buffer b(0, ramp(12, 1));
  playout.push(b.header);
  Bytes heard, out(8, 0);
  for (int i = 0; i < 10 && !playout.idle(); ++i) {
    const std::size_t n = playout.take(out.data(), 8, 2);
    ASSERT_EQ(n % 2, 0u);
    heard.insert(heard.end(), out.begin(), out.begin() + static_cast<long>(n));
  }
  EXPECT_EQ(heard, b.bytes);
  EXPECT_THAT(doneNotices(queue), ElementsAre(0));
}

}  // namespace
}  // namespace tunvox::test
