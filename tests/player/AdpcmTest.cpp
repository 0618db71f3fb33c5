/*
 * Feeds hand-built and random Microsoft ADPCM blocks to adpcmDecode4Bit and compares the samples
 * with worked values or with a second, simpler decoder. The helpers decode16 and decode8 size the
 * output buffer, ask for one output width and cut the result to the byte count returned, so an
 * empty result means the call produced nothing. The fixed cases cover sample order, clamping, cut
 * blocks and refused predictors. The random cases then run referenceDecode over the same bytes and
 * expect equal output at both widths. The last, parameterised test checks which channel counts and
 * block sizes adpcmFormatProblem turns down before any decoding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "SoundFiles.h"
#include "player/Adpcm.h"
#include "player/AdpcmFormat.h"

namespace tunvox::test {
namespace {

// An output format block that is zero except for the sample width. Only the low byte of the width
// is stored, which is enough for the 8 and 16 used here.
Bytes pcmOut(std::uint16_t bits) {
  Bytes b(16, 0);
  b[kPcmBitsPerSample] = static_cast<std::uint8_t>(bits);
  return b;
}

// A code byte holds two samples of two bytes each, so four output bytes per source byte is the
// most a block can give; its header gives less. The returned count, not the buffer size, decides
// how many samples are read.
std::vector<std::int16_t> decode16(const Bytes& fmt, const Bytes& src) {
  Bytes dst(4 * src.size() + 4);
  const std::uint32_t n = adpcmDecode4Bit(fmt, src.data(), pcmOut(16), dst.data(),
                                          static_cast<std::uint32_t>(src.size()));
  std::vector<std::int16_t> s;
  for (std::uint32_t i = 0; i + 1 < n; i += 2)
    s.push_back(static_cast<std::int16_t>(dst[i] | dst[i + 1] << 8));
  return s;
}

// Two output bytes per source byte suffice here, one for each 4-bit code. The buffer is cut to the
// returned count, so tests can use size() to count samples.
Bytes decode8(const Bytes& fmt, const Bytes& src) {
  Bytes dst(2 * src.size() + 2);
  const std::uint32_t n = adpcmDecode4Bit(fmt, src.data(), pcmOut(8), dst.data(),
                                          static_cast<std::uint32_t>(src.size()));
  dst.resize(n);
  return dst;
}

const Bytes kMono = standardAdpcmFormat(1, 8000, kKnownBlockAlign, kKnownSamplesPerBlock);

// The 8-bit values are the 16-bit ones shifted down by 8 plus 128: 6656 gives 26 + 128 = 0x9A, and
// 5536 gives 21 + 128 = 0x95.
TEST(PlayerAdpcm, KnownMonoBlock) {
  EXPECT_EQ(decode16(kMono, knownAdpcmBlock()), (std::vector<std::int16_t>{2048, 4096, 6656, 5536}));
  EXPECT_EQ(decode8(kMono, knownAdpcmBlock()), (Bytes{0x88, 0x90, 0x9A, 0x95}));
}

// Predictor 1 is the pair 512, -256, so both channels predict (4096 * 512 - 2048 * 256) / 256 =
// 6144. Left adds 1 * 512 for 6656, right adds -8 * 512 for 2048. Sample 2 is the older one, so
// the header plays it before sample 1.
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

// Predictor 0 repeats the previous sample, so the code 7 asks for 32000 + 7 * 4000 = 60000 and is
// held at 32767. With three samples per block, the low nibble of the code byte is not played.
TEST(PlayerAdpcm, SamplesClampAtSixteenBits) {
  const Bytes fmt = standardAdpcmFormat(1, 8000, 8, 3);
  const Bytes block = ByteWriter().u8(0).le16(4000).le16(32000).le16(-100 & 0xFFFF).u8(0x70).done();
  EXPECT_EQ(decode16(fmt, block), (std::vector<std::int16_t>{-100, 32000, 32767}));
}

// Each block's header sets predictor, step and history afresh, so the same block twice gives the
// same bytes twice.
TEST(PlayerAdpcm, SeveralBlocksInOneCall) {
  const Bytes two = ByteWriter().bytes(knownAdpcmBlock()).bytes(knownAdpcmBlock()).done();
  EXPECT_EQ(decode8(kMono, two), (Bytes{0x88, 0x90, 0x9A, 0x95, 0x88, 0x90, 0x9A, 0x95}));
}

// The good first block is lost along with the bad second one: the call reports zero bytes, not a
// partial result. The second call shows that the failure leaves nothing behind.
TEST(PlayerAdpcm, InvalidPredictorVoidsTheCallThenTheNextBlockDecodes) {
  Bytes bad = knownAdpcmBlock();
  bad[0] = 7;  // not below wNumCoef 7
  EXPECT_EQ(decode8(kMono, ByteWriter().bytes(knownAdpcmBlock()).bytes(bad).done()), Bytes{});
  EXPECT_EQ(decode8(kMono, knownAdpcmBlock()), (Bytes{0x88, 0x90, 0x9A, 0x95}));
}

// Sixteen bytes are a 14-byte stereo header, giving two frames, and two code bytes giving one
// frame each. One byte less loses one frame, and 13 bytes fall one short of the header.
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
  // Predictor 0 is the stored pair, so the same format block decodes: what is refused is the
  // predictor a block asks for, not the overstated count.
  block[0] = 0;
  EXPECT_EQ(decode8(fmt, block).size(), 4u);
}

// The zero bytes name predictor 0 and no extreme values, which leaves the channel count as the
// reason for the empty result.
TEST(PlayerAdpcm, MoreThanTwoChannelsDecodeToNothing) {
  const Bytes fmt = standardAdpcmFormat(3, 8000, 64, 10);
  EXPECT_EQ(decode8(fmt, Bytes(64, 0)), Bytes{});
}

// The decoder as the format describes it, one sample at a time and in 64 bits: each
// block's header samples, then per sample number each channel's next code.
std::vector<std::int16_t> referenceDecode(std::uint16_t channels, std::uint16_t samplesPerBlock,
                                          const std::vector<std::pair<std::int16_t, std::int16_t>>& coefs,
                                          const Bytes& src) {
  // Step factors in 1/256, indexed by the raw nibble and not the signed code: 768 at index 8, the
  // code -8, triples the step, while 230 shrinks it.
  static constexpr std::int64_t kAdapt[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                              768, 614, 512, 409, 307, 230, 230, 230};
  const std::size_t c = channels;
  // Seven header bytes per channel (predictor, step, two samples), then half a byte per coded
  // sample: stereo with 3 samples takes 14 + 1 = 15. For mono the coded count must be even, or the
  // division drops a nibble.
  const std::size_t blockBytes = 7 * c + (samplesPerBlock - 2) * c / 2;
  std::vector<std::int16_t> out;
  auto s16 = [&](std::size_t at) { return static_cast<std::int16_t>(src[at] | src[at + 1] << 8); };
  // A block that is not complete at the end of the source is left out, so this decoder does not
  // model partial blocks.
  for (std::size_t block = 0; block + blockBytes <= src.size(); block += blockBytes) {
    std::int64_t c1[2], c2[2], delta[2], s1[2], s2[2];
    for (std::size_t ch = 0; ch < c; ++ch) {
      // The predictor is used as an index unchecked. Callers must keep it below the number of
      // pairs, and channels at two or fewer for the arrays above.
      c1[ch] = coefs[src[block + ch]].first;
      c2[ch] = coefs[src[block + ch]].second;
      delta[ch] = s16(block + c + 2 * ch);
      s1[ch] = s16(block + 3 * c + 2 * ch);
      s2[ch] = s16(block + 5 * c + 2 * ch);
    }
    for (std::size_t ch = 0; ch < c; ++ch) out.push_back(static_cast<std::int16_t>(s2[ch]));
    for (std::size_t ch = 0; ch < c; ++ch) out.push_back(static_cast<std::int16_t>(s1[ch]));
    // The nibble count runs on across channels, high nibble first: in stereo, left gets the high
    // half and right the low, while mono takes both in turn.
    std::size_t nibble = 0;
    for (std::size_t n = 2; n < samplesPerBlock; ++n) {
      for (std::size_t ch = 0; ch < c; ++ch, ++nibble) {
        const std::uint8_t byte = src[block + 7 * c + nibble / 2];
        const std::int64_t u = nibble % 2 == 0 ? byte >> 4 : byte & 15;
        const std::int64_t code = u >= 8 ? u - 16 : u;
        // The sample is built with the step from before this code's adaptation, so the old value
        // is kept while delta moves on.
        const std::int64_t d = delta[ch];
        // The step's product is 32 bits wide and wraps.
        const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(kAdapt[u] * d));
        // The floor of 16 also catches wrapped products: a step of 2796203 times 768 passes 2^31,
        // turns negative and becomes 16.
        delta[ch] = std::max<std::int64_t>(product >> 8, 16);
        // The shift rounds down, so a sum of -1 predicts -1 where a division would give 0.
        const std::int64_t prediction = (s1[ch] * c1[ch] + s2[ch] * c2[ch]) >> 8;
        const std::int64_t sample = std::clamp<std::int64_t>(code * d + prediction, -32768, 32767);
        out.push_back(static_cast<std::int16_t>(sample));
        // The older sample must be moved before s1 is overwritten. The clamped value goes into the
        // history, so clipping affects later predictions.
        s2[ch] = s1[ch];
        s1[ch] = sample;
      }
    }
  }
  return out;
}

// Every path of the decoder (mono, stereo, each output width) against the plain
// description, over blocks of random codes, headers and coefficients, extremes included.
TEST(PlayerAdpcm, MatchesThePlainDescriptionOnRandomBlocks) {
  // The fixed start value makes a failing round come back in the same build. The unsigned
  // arithmetic wraps, as the generator needs.
  std::uint32_t seed = 2024;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  const std::int16_t extremes[] = {-32768, -32767, -1, 0, 1, 255, 256, 512, 32767};
  for (int round = 0; round < 60; ++round) {
    const std::uint16_t channels = round % 2 == 0 ? 2 : 1;
    // Whole code bytes per block: an even number of coded samples for one channel.
    const std::uint16_t samplesPerBlock = static_cast<std::uint16_t>(channels == 2 ? 3 + next() % 300 : 4 + 2 * (next() % 150));
    std::vector<std::pair<std::int16_t, std::int16_t>> coefs;
    for (int i = 0; i < 4; ++i) {
      const bool extreme = next() % 3 == 0;
      coefs.emplace_back(extreme ? extremes[next() % 9] : static_cast<std::int16_t>(next() >> 16),
                         extreme ? extremes[next() % 9] : static_cast<std::int16_t>(next() >> 16));
    }
    // These rounds are even and so stereo. Each product is 2^30 when both samples are -32768, and
    // their sum no longer fits a signed 32-bit integer.
    if (round % 10 == 4) coefs[1] = {-32768, -32768};  // the sum of two products reaches 2^31
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(7 * channels + (samplesPerBlock - 2) * channels / 2);
    const Bytes fmt = adpcmFormat(channels, 8000, blockAlign, samplesPerBlock, 4, coefs);
    ByteWriter src;
    for (int block = 0; block < 3; ++block) {
      // Predictors stay in 0 to 3, matching the four pairs, because one bad predictor would void
      // the whole call.
      for (int ch = 0; ch < channels; ++ch) src.u8(static_cast<std::uint8_t>(next() % 4));
      // One step in five is any 16-bit pattern, negative ones included; the others lie between 16
      // and 615.
      for (int ch = 0; ch < channels; ++ch) src.le16(static_cast<std::uint16_t>(next() % 5 == 0 ? next() >> 16 : 16 + next() % 600));
      for (int i = 0; i < 2 * channels; ++i)
        src.le16(static_cast<std::uint16_t>(next() % 4 == 0 ? extremes[next() % 9] : static_cast<std::int16_t>(next() >> 16)));
      for (int i = 7 * channels; i < blockAlign; ++i) src.u8(static_cast<std::uint8_t>(next() >> 24));
    }
    const Bytes bytes = src.done();
    const std::vector<std::int16_t> expected = referenceDecode(channels, samplesPerBlock, coefs, bytes);
    ASSERT_EQ(decode16(fmt, bytes), expected) << "round " << round;
    Bytes expected8;
    // The expected 8-bit sample is the high byte moved to unsigned: -32768 becomes 0, -100 becomes
    // 127 and 32767 becomes 255.
    for (std::int16_t s : expected) expected8.push_back(static_cast<std::uint8_t>((s >> 8) + 128));
    ASSERT_EQ(decode8(fmt, bytes), expected8) << "round " << round;
  }
}

struct ProblemRow {
  std::uint16_t channels;
  std::uint16_t blockAlign;
  bool refused;
};

// The name uses letters and digits only, as GoogleTest requires of parameter names, and the values
// in it keep the rows distinct.
std::string rowName(const ProblemRow& r) {
  return std::to_string(r.channels) + "Channels" + std::to_string(r.blockAlign) + "ByteBlocks" +
         (r.refused ? "Refused" : "Played");
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in ProblemRow's namespace;
// otherwise failures print raw bytes.
void PrintTo(const ProblemRow& r, std::ostream* os) { *os << rowName(r); }

class PlayerAdpcmFormat : public ::testing::TestWithParam<ProblemRow> {};

// The 100 samples per block stay fixed, and a mono block of 7 bytes, just a header, still passes:
// the check does not demand room for all samples.
TEST_P(PlayerAdpcmFormat, ImpossibleBlocksAreRefused) {
  const ProblemRow& row = GetParam();
  EXPECT_EQ(adpcmFormatProblem(standardAdpcmFormat(row.channels, 8000, row.blockAlign, 100)).has_value(),
            row.refused);
}

// The rows stand on both sides of each limit: 6 and 7 bytes around the mono header, 13 just below
// the stereo header, 32768 and 32769 around the largest stereo block, and 0 and 3 around the
// channel counts.
INSTANTIATE_TEST_SUITE_P(PlayerBlocks, PlayerAdpcmFormat,
                         ::testing::Values(ProblemRow{1, 0, true}, ProblemRow{1, 6, true}, ProblemRow{1, 7, false},
                                           ProblemRow{2, 13, true}, ProblemRow{2, 2048, false},
                                           ProblemRow{2, 32768, false}, ProblemRow{2, 32769, true},
                                           ProblemRow{1, 65535, true}, ProblemRow{0, 256, true},
                                           ProblemRow{3, 256, true}),
                         [](const ::testing::TestParamInfo<ProblemRow>& info) { return rowName(info.param); });

}  // namespace
}  // namespace tunvox::test
