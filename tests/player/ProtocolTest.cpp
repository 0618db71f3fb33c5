/*
 * Runs the player against a fake device and checks the order of its opens, writes, resets and
 * closes. Each test writes a sound file into the rig's folder, calls run, and then reads what the
 * device, the boxes and the last run recorded. Refusals, failures and hooks must be set on the rig
 * before run, because they act while it is playing. Stop requests go through the same event queue
 * as the device's done notices, so their place in that queue decides how many buffers are still
 * written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "PlayerRig.h"

namespace tunvox::test {
namespace {

using ::testing::ElementsAre;

TEST(PlayerProtocol, TwoBuffersAlternate) {
  PlayerRig rig;
  const std::string f = rig.dir.write("raw.bin", ramp(3 * 4096 + 100, 0x20));
  EXPECT_EQ(rig.run({f}), 0);
  EXPECT_THAT(rig.writtenIndexes(), ElementsAre(0, 1, 0, 1));
  // The file has 12388 bytes: three full buffers take 12288 and leave 100. A fill that comes up
  // short loses its last byte, hence 99.
  EXPECT_THAT(rig.writtenLengths(), ElementsAre(4096, 4096, 4096, 99));
  // The third write reuses buffer 0 with new data. Its offset, 8192, is a multiple of 256, so the
  // cast brings the start value back to 0x20.
  EXPECT_EQ(rig.device.writes[2].bytes, ramp(4096, static_cast<std::uint8_t>(0x20 + 2 * 4096)));
  ASSERT_EQ(rig.device.opens.size(), 1u);
  EXPECT_EQ(rig.device.opens[0].format.channels, 1);
  // A file without a wave header is played as mono at 11000 Hz.
  EXPECT_EQ(rig.device.opens[0].format.samplesPerSec, 11000u);
  EXPECT_EQ(rig.device.closes, 1);
  EXPECT_TRUE(rig.boxes.boxes().empty());
}

// The file has no data chunk, yet one buffer of length 0 is still written, and the second is never
// used.
TEST(PlayerProtocol, EmptyDataEndsAfterOneEmptyBuffer) {
  PlayerRig rig;
  const std::string f =
      rig.dir.write("empty.wav", waveFile({riffChunk("fmt ", pcmFormat(1, 1, 8000, 8)), riffChunk("LIST", Bytes(120, 0))}));
  EXPECT_EQ(rig.run({f}), 0);
  EXPECT_THAT(rig.writtenIndexes(), ElementsAre(0));
  EXPECT_THAT(rig.writtenLengths(), ElementsAre(0));
  EXPECT_EQ(rig.device.closes, 1);
}

TEST(PlayerProtocol, StereoOnAStereoDevice) {
  PlayerRig rig;
  ByteWriter frames;
  for (int i = 0; i < 100; ++i) frames.u8(0x10).u8(0xF0);
  const std::string f =
      rig.dir.write("st.wav", waveFile({riffChunk("fmt ", pcmFormat(1, 2, 22050, 8)), riffChunk("data", frames.done())}));
  EXPECT_EQ(rig.run({f}), 0);
  ASSERT_EQ(rig.device.opens.size(), 1u);
  EXPECT_EQ(rig.device.opens[0].format.channels, 2);
  EXPECT_EQ(rig.device.opens[0].format.blockAlign, 2);
  EXPECT_EQ(rig.device.opens[0].format.avgBytesPerSec, 44100u);
  ASSERT_EQ(rig.device.writes.size(), 1u);
  // 100 frames of two bytes make 200, and the short fill drops one, so the last pair lacks its
  // second byte.
  EXPECT_EQ(rig.device.writes[0].bytes.size(), 199u);  // interleaved pairs as stored
  EXPECT_EQ(rig.device.writes[0].bytes[1], 0xF0);
}

TEST(PlayerProtocol, StereoRefusedMixesDownAtTheSameRate) {
  PlayerRig rig;
  rig.device.refuseStereo = true;
  ByteWriter frames;
  // The two channels average to (16 + 240) / 2 = 128, or 0x80. A mix that kept just one channel
  // would show 0x10 or 0xF0 instead.
  for (int i = 0; i < 100; ++i) frames.u8(0x10).u8(0xF0);
  const std::string f =
      rig.dir.write("st.wav", waveFile({riffChunk("fmt ", pcmFormat(1, 2, 22050, 8)), riffChunk("data", frames.done())}));
  EXPECT_EQ(rig.run({f}), 0);
  // The first open asks for stereo and is refused; the second asks for mono at the same rate, with
  // the byte rate halved to match.
  ASSERT_EQ(rig.device.opens.size(), 2u);
  EXPECT_EQ(rig.device.opens[0].format.channels, 2);
  EXPECT_EQ(rig.device.opens[1].format.channels, 1);
  EXPECT_EQ(rig.device.opens[1].format.samplesPerSec, 22050u);
  EXPECT_EQ(rig.device.opens[1].format.avgBytesPerSec, 22050u);
  ASSERT_EQ(rig.device.writes.size(), 1u);
  EXPECT_EQ(rig.device.writes[0].bytes, Bytes(99, 0x80));  // 199 bytes after the short fill, halved
}

TEST(PlayerProtocol, StreamingRefusedPlaysTheWholeFileInOneBuffer) {
  PlayerRig rig;
  rig.device.refuseStreaming = true;
  const Bytes raw = ramp(10000, 0x30);
  const std::string f = rig.dir.write("raw.bin", raw);
  EXPECT_EQ(rig.run({f}), 0);
  ASSERT_EQ(rig.device.opens.size(), 2u);
  EXPECT_FALSE(rig.device.opens[0].allowSync);
  // The retry differs in allowing a synchronous device, and the plan then drops to a single buffer
  // the size of the file.
  EXPECT_TRUE(rig.device.opens[1].allowSync);
  EXPECT_FALSE(rig.last.plan.twoBuffers);
  EXPECT_EQ(rig.last.plan.bufferSize, 10000u);
  ASSERT_EQ(rig.device.writes.size(), 1u);
  // Here the data fills the buffer exactly, so the fill is not short and no last byte is lost.
  EXPECT_EQ(rig.device.writes[0].bytes, raw);
}

TEST(PlayerProtocol, StreamingRefusedAdpcmBufferIsTwiceTheFile) {
  PlayerRig rig;
  rig.device.refuseStreaming = true;
  ByteWriter blocks;
  for (int i = 0; i < 20; ++i) blocks.bytes(knownAdpcmBlock());
  const Bytes file = waveFile({riffChunk("fmt ", standardAdpcmFormat(1, 8000, kKnownBlockAlign, kKnownSamplesPerBlock)),
                               riffChunk("data", blocks.done())});
  const std::string f = rig.dir.write("a.wav", file);
  EXPECT_EQ(rig.run({f}), 0);
  // Twice the file, headers included, is more than the decoded 80 bytes need, so this fill comes
  // up short and loses its last byte.
  EXPECT_EQ(rig.last.plan.bufferSize, 2 * file.size());
  ASSERT_EQ(rig.device.writes.size(), 1u);
  EXPECT_EQ(rig.device.writes[0].bytes.size(), 79u);  // 20 blocks of 4, less the last byte
}

TEST(PlayerProtocol, StopDuringTheVerboseBoxPlaysOnlyThePrimedBuffers) {
  PlayerRig rig;
  bool handled = false;
  rig.boxes.whileOpen = [&](const Box&) {
    // The event carries a callback, and handled shows that the player really took the stop from
    // the queue and ran it.
    rig.queue.post(Event{EventKind::Stop, 0, 0, [&] { handled = true; }});
  };
  const std::string f = rig.dir.write("raw.bin", ramp(6 * 4096, 0x20));
  EXPECT_EQ(rig.run({f, "-v"}), 0);
  EXPECT_TRUE(handled);
  EXPECT_TRUE(rig.last.stopped);
  // The file would fill six buffers; only the first fill of each of the two is written, so the
  // stop is taken before any refill.
  EXPECT_THAT(rig.writtenIndexes(), ElementsAre(0, 1));
  EXPECT_THAT(rig.writtenLengths(), ElementsAre(4096, 4096));
  EXPECT_EQ(rig.device.closes, 1);
}

TEST(PlayerProtocol, StopWhilePlayingRefillsNothingMore) {
  PlayerRig rig;
  const std::string f = rig.dir.write("raw.bin", ramp(20 * 4096, 0x20));
  // The stop request queues up behind the done notices of the buffers in flight.
  rig.device.afterWrite = [&](std::size_t n) {
    if (n == 3) rig.queue.post(Event{EventKind::Stop, 0, 0, {}});
  };
  EXPECT_EQ(rig.run({f}), 0);
  // Five writes out of twenty: done notices queued ahead of the stop still bring refills, and
  // after the stop there are none, only one reset and one close.
  EXPECT_THAT(rig.writtenIndexes(), ElementsAre(0, 1, 0, 1, 0));
  EXPECT_EQ(rig.device.resets, 1);
  EXPECT_EQ(rig.device.closes, 1);
}

// One failure to inject and what it should lead to. A -1 in prepareIndex or writeNumber turns that
// failure off, and each row sets just one of them.
struct FailureRow {
  int prepareIndex;
  int writeNumber;
  const char* caption;
  // Writes the device accepted before the failure; the failing one is not counted, so writeNumber
  // 3, counted from 0, leaves 3.
  std::size_t writes;
};

// GoogleTest allows only letters, digits and underscores in these names and needs them unique, so
// the -1 of the unused field must not appear.
std::string rowName(const FailureRow& r) {
  if (r.prepareIndex >= 0) return "PrepareOfBuffer" + std::to_string(r.prepareIndex) + "Fails";
  return "WriteNumber" + std::to_string(r.writeNumber) + "Fails";
}
// GoogleTest finds this by argument type and prints the row's name in place of its raw bytes.
void PrintTo(const FailureRow& r, std::ostream* os) { *os << rowName(r); }

class PlayerProtocolFailure : public ::testing::TestWithParam<FailureRow> {};

TEST_P(PlayerProtocolFailure, ShowsTheDeviceTextAndEnds) {
  const FailureRow& row = GetParam();
  PlayerRig rig;
  rig.device.failPrepareIndex = row.prepareIndex;
  rig.device.failWriteNumber = row.writeNumber;
  const std::string f = rig.dir.write("raw.bin", ramp(8 * 4096, 0x20));
  // A device failure is reported in a box, not by the exit code, which stays 0.
  EXPECT_EQ(rig.run({f}), 0);
  const auto boxes = rig.boxes.boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, row.caption);
  EXPECT_EQ(boxes[0].icon, BoxIcon::Exclamation);
  // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
  // error number open.
  EXPECT_EQ(boxes[0].text.rfind("fake error", 0), 0u);
  EXPECT_EQ(rig.device.writes.size(), row.writes);
  EXPECT_FALSE(rig.device.isOpen());
}

// Failed prepares put the buffer's index in the caption. Failing on buffer 1 also leaves 0 writes,
// because both buffers are prepared before the first is written.
INSTANTIATE_TEST_SUITE_P(PlayerFailures, PlayerProtocolFailure,
                         ::testing::Values(FailureRow{0, -1, "Tunvox:[0]", 0}, FailureRow{1, -1, "Tunvox:[1]", 0},
                                           FailureRow{-1, 0, "Tunvox", 0}, FailureRow{-1, 1, "Tunvox", 1},
                                           FailureRow{-1, 3, "Tunvox", 3}),
                         [](const ::testing::TestParamInfo<FailureRow>& info) { return rowName(info.param); });

}  // namespace
}  // namespace tunvox::test
