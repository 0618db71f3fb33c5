#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "player/Adpcm.h"
#include "player/AdpcmFormat.h"

namespace tunvox::test {
namespace {

Bytes pcmOut(std::uint16_t bits) {
  Bytes b(16, 0);
  b[kPcmBitsPerSample] = static_cast<std::uint8_t>(bits);
  return b;
}

std::vector<std::int16_t> decode16(const Bytes& fmt, const Bytes& src) {
  Bytes dst(4 * src.size() + 4);
  const std::uint32_t n = adpcmDecode4Bit(fmt, src.data(), pcmOut(16), dst.data(),
                                          static_cast<std::uint32_t>(src.size()));
  std::vector<std::int16_t> s;
  for (std::uint32_t i = 0; i + 1 < n; i += 2)
    s.push_back(static_cast<std::int16_t>(dst[i] | dst[i + 1] << 8));
  return s;
}

Bytes decode8(const Bytes& fmt, const Bytes& src) {
  Bytes dst(2 * src.size() + 2);
  const std::uint32_t n = adpcmDecode4Bit(fmt, src.data(), pcmOut(8), dst.data(),
                                          static_cast<std::uint32_t>(src.size()));
  dst.resize(n);
  return dst;
}

const Bytes kMono = standardAdpcmFormat(1, 8000, kKnownBlockAlign, kKnownSamplesPerBlock);

TEST(PlayerAdpcm, KnownMonoBlock) {
  EXPECT_EQ(decode16(kMono, knownAdpcmBlock()), (std::vector<std::int16_t>{2048, 4096, 6656, 5536}));
  EXPECT_EQ(decode8(kMono, knownAdpcmBlock()), (Bytes{0x88, 0x90, 0x9A, 0x95}));
}

TEST(PlayerAdpcm, KnownStereoBlockInterleavesHighNibbleLeft) {
  const Bytes fmt = standardAdpcmFormat(2, 8000, 15, 3);
  const Bytes block = ByteWriter()
                          .u8(1).u8(1)            // predictors
                          .le16(512).le16(512)    // steps
                          .le16(4096).le16(4096)  // sample 1
                          .le16(2048).le16(2048)  // sample 2
                          .u8(0x18)               // left 1, right -8
                          .done();
  EXPECT_EQ(decode16(fmt, block), (std::vector<std::int16_t>{2048, 2048, 4096, 4096, 6656, 2048}));
}

TEST(PlayerAdpcm, SamplesClampAtSixteenBits) {
  const Bytes fmt = standardAdpcmFormat(1, 8000, 8, 3);
  const Bytes block = ByteWriter().u8(0).le16(4000).le16(32000).le16(-100 & 0xFFFF).u8(0x70).done();
  EXPECT_EQ(decode16(fmt, block), (std::vector<std::int16_t>{-100, 32000, 32767}));
}

TEST(PlayerAdpcm, SeveralBlocksInOneCall) {
  const Bytes two = ByteWriter().bytes(knownAdpcmBlock()).bytes(knownAdpcmBlock()).done();
  EXPECT_EQ(decode8(kMono, two), (Bytes{0x88, 0x90, 0x9A, 0x95, 0x88, 0x90, 0x9A, 0x95}));
}

TEST(PlayerAdpcm, InvalidPredictorVoidsTheCallThenTheNextBlockDecodes) {
  Bytes bad = knownAdpcmBlock();
  bad[0] = 7;  // not below wNumCoef 7
  EXPECT_EQ(decode8(kMono, ByteWriter().bytes(knownAdpcmBlock()).bytes(bad).done()), Bytes{});
  EXPECT_EQ(decode8(kMono, knownAdpcmBlock()), (Bytes{0x88, 0x90, 0x9A, 0x95}));
}

TEST(PlayerAdpcm, PartialLastBlockGivesOnlyCompleteFrames) {
  const Bytes fmt = standardAdpcmFormat(2, 8000, 16, 4);
  const Bytes block = ByteWriter()
                          .u8(0).u8(0).le16(16).le16(16).le16(0x1000).le16(0x2000).le16(0x1000).le16(0x2000)
                          .u8(0x00).u8(0x00)
                          .done();
  EXPECT_EQ(decode8(fmt, block).size(), 8u);  // 4 frames of 2 channels
  const Bytes cut(block.begin(), block.end() - 1);
  EXPECT_EQ(decode8(fmt, cut).size(), 6u);    // the last frame has no byte
  const Bytes headerOnly(block.begin(), block.begin() + 13);
  EXPECT_EQ(decode8(fmt, headerOnly).size(), 0u);  // not even a whole header
}

TEST(PlayerAdpcm, PredictorsBeyondTheStoredPairsAreRefused) {
  // The count says 3 but the block holds one pair: predictor 2 would lie outside it.
  const Bytes fmt = adpcmFormat(1, 8000, 8, 4, 3, {{256, 0}});
  Bytes block = knownAdpcmBlock();
  block[0] = 2;
  EXPECT_EQ(decode8(fmt, block), Bytes{});
  block[0] = 0;
  EXPECT_EQ(decode8(fmt, block).size(), 4u);
}

TEST(PlayerAdpcm, MoreThanTwoChannelsDecodeToNothing) {
  const Bytes fmt = standardAdpcmFormat(3, 8000, 64, 10);
  EXPECT_EQ(decode8(fmt, Bytes(64, 0)), Bytes{});
}

struct ProblemRow {
  std::uint16_t channels;
  std::uint16_t blockAlign;
  bool refused;
};

class PlayerAdpcmFormat : public ::testing::TestWithParam<ProblemRow> {};

TEST_P(PlayerAdpcmFormat, ImpossibleBlocksAreRefused) {
  const ProblemRow& row = GetParam();
  EXPECT_EQ(adpcmFormatProblem(standardAdpcmFormat(row.channels, 8000, row.blockAlign, 100)).has_value(),
            row.refused);
}

INSTANTIATE_TEST_SUITE_P(PlayerBlocks, PlayerAdpcmFormat,
                         ::testing::Values(ProblemRow{1, 0, true}, ProblemRow{1, 6, true}, ProblemRow{1, 7, false},
                                           ProblemRow{2, 13, true}, ProblemRow{2, 2048, false},
                                           ProblemRow{2, 32768, false}, ProblemRow{2, 32769, true},
                                           ProblemRow{1, 65535, true}, ProblemRow{0, 256, true},
                                           ProblemRow{3, 256, true}));

}  // namespace
}  // namespace tunvox::test
