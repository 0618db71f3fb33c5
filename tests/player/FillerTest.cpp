#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "player/AdpcmFormat.h"
#include "player/Filler.h"

namespace tunvox::test {
namespace {

// A filler with buffers of `capacity` bytes reading `data` from the start.
struct FillRig {
  Bytes data;
  MemorySource source;
  SoundFormat format;
  std::uint32_t capacity;
  bool mixDown;
  Bytes buffers[2];
  std::unique_ptr<Filler> filler;

  FillRig(Bytes d, std::uint32_t cap, Encoding style, SampleSize size = SampleSize::Bits8, bool stereo = false)
      : data(std::move(d)), source(data), capacity(cap), mixDown(stereo) {
    format.style = style;
    format.size = size;
    format.stereo = stereo;
    buffers[0].resize(capacity);
    buffers[1].resize(capacity);
  }
  // Sets a data limit (as a WAVE "data" chunk does) before the first fill.
  void limit(std::uint32_t dataBytes) { format.dataBytes = dataBytes; }
  Bytes fill(int blk = 0) {
    if (!filler) {
      filler = std::make_unique<Filler>(format, source, capacity, mixDown);
      EXPECT_TRUE(filler->allocate());
    }
    const std::int32_t n = filler->fill(buffers[blk].data());
    return Bytes(buffers[blk].begin(), buffers[blk].begin() + n);
  }
};

struct ByteRow {
  Encoding style;
  std::uint8_t in;
  std::uint8_t out;
};

std::string rowName(const ByteRow& r) {
  static constexpr const char* kStyles[] = {"Unsigned", "Signed", "MuLaw", "MsAdpcm"};
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto hex = [&](std::uint8_t b) { return std::string{kHex[b >> 4], kHex[b & 15]}; };
  return std::string(kStyles[static_cast<int>(r.style)]) + "Byte" + hex(r.in) + "Gives" + hex(r.out);
}
void PrintTo(const ByteRow& r, std::ostream* os) { *os << rowName(r); }

class PlayerFillerBytes : public ::testing::TestWithParam<ByteRow> {};

TEST_P(PlayerFillerBytes, ConvertsEachByte) {
  const ByteRow& row = GetParam();
  FillRig rig(Bytes(8, row.in), 8, row.style);  // a full fill: nothing dropped
  EXPECT_EQ(rig.fill(), Bytes(8, row.out));
}

INSTANTIATE_TEST_SUITE_P(PlayerEncodings, PlayerFillerBytes,
                         ::testing::Values(ByteRow{Encoding::MuLaw, 0xFF, 128}, ByteRow{Encoding::MuLaw, 0x00, 2},
                                           ByteRow{Encoding::MuLaw, 0x80, 253}, ByteRow{Encoding::MuLaw, 0x40, 120},
                                           ByteRow{Encoding::Signed, 0x00, 128}, ByteRow{Encoding::Signed, 0x7F, 255},
                                           ByteRow{Encoding::Signed, 0x80, 0},
                                           ByteRow{Encoding::Unsigned, 0x42, 0x42}),
                         [](const ::testing::TestParamInfo<ByteRow>& info) { return rowName(info.param); });

TEST(PlayerFiller, MuLawTableEnds) {
  EXPECT_EQ(ulawToLinear(0), -32124);
  EXPECT_EQ(ulawToLinear(127), 0);
  EXPECT_EQ(ulawToLinear(128), 32124);
  EXPECT_EQ(ulawToLinear(255), 0);
}

TEST(PlayerFiller, ShortFinalFillDropsItsLastByte) {
  FillRig rig(ramp(10, 1), 4096, Encoding::Unsigned);
  EXPECT_EQ(rig.fill(), ramp(9, 1));
  EXPECT_EQ(rig.fill(1), Bytes{});
  EXPECT_EQ(rig.fill(0), Bytes{});  // exhausted for good
}

TEST(PlayerFiller, SingleLastByteIsKept) {
  FillRig rig(ramp(5, 1), 4, Encoding::Unsigned);
  EXPECT_EQ(rig.fill(), ramp(4, 1));
  EXPECT_EQ(rig.fill(), Bytes{5});
}

TEST(PlayerFiller, DataLengthLimitsTheRead) {
  FillRig rig(ramp(100, 1), 16, Encoding::Unsigned);
  rig.limit(20);
  EXPECT_EQ(rig.fill(), ramp(16, 1));
  EXPECT_EQ(rig.fill(), ramp(3, 17));  // 4 left, short: one dropped
  EXPECT_EQ(rig.fill(), Bytes{});
}

TEST(PlayerFiller, SixteenBitLittleEndianKeepsHighBytesSignFlipped) {
  // 50 samples: low byte i, high byte 0x00 + i (signed), so each output is i ^ 0x80.
  ByteWriter w;
  for (int i = 0; i < 50; ++i) w.u8(0xAA).u8(static_cast<std::uint8_t>(i));
  FillRig rig(w.done(), 8192, Encoding::Signed, SampleSize::Bits16Little);
  const Bytes out = rig.fill();
  ASSERT_EQ(out.size(), 49u);  // 100 bytes, 99 after the short-fill rule, halved
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], (i ^ 0x80)) << i;
}

TEST(PlayerFiller, SixteenBitBigEndianKeepsFirstBytes) {
  ByteWriter w;
  for (int i = 0; i < 8; ++i) w.u8(static_cast<std::uint8_t>(0x10 + i)).u8(0xAA);
  FillRig rig(w.done(), 16, Encoding::Unsigned, SampleSize::Bits16Big);
  EXPECT_EQ(rig.fill(), ramp(8, 0x10));
}

// The packing runs 32 bytes at a time: full fills of every length around that step, in
// both byte orders, against a plain walk over the pairs.
TEST(PlayerFiller, SixteenBitPackingMatchesAPlainWalkAtEveryLength) {
  for (const SampleSize size : {SampleSize::Bits16Little, SampleSize::Bits16Big}) {
    for (const std::uint32_t length : {2u, 30u, 32u, 34u, 62u, 64u, 66u, 94u, 8192u}) {
      Bytes in(length);
      for (std::uint32_t i = 0; i < length; ++i) in[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
      Bytes expected;
      for (std::uint32_t i = 0; i + 1 < length; i += 2) expected.push_back(in[size == SampleSize::Bits16Big ? i : i + 1]);
      FillRig rig(in, length, Encoding::Unsigned, size);
      EXPECT_EQ(rig.fill(), expected) << (size == SampleSize::Bits16Big ? "big" : "little") << "-endian, " << length << " bytes";
    }
  }
}

TEST(PlayerFiller, SixteenBitStereoOnAMonoDevice) {
  // Each frame: left 0x1000 + n, right 0x3000 + n, little-endian signed.
  ByteWriter w;
  for (int i = 0; i < 4096 + 10; ++i) w.le16(0x1000).le16(0x3000);
  FillRig rig(w.done(), 16384, Encoding::Signed, SampleSize::Bits16Little, true);
  const Bytes out = rig.fill();
  ASSERT_EQ(out.size(), 4096u);
  EXPECT_EQ(out.front(), ((0x10 ^ 0x80) + (0x30 ^ 0x80)) / 2);
  EXPECT_EQ(rig.source.tell(), 16384u);
}

TEST(PlayerFiller, StereoPairsMixDown) {
  FillRig rig(Bytes{0x10, 0xF0, 0xFF, 0xFE, 0x00, 0x01, 0x80, 0x80}, 8, Encoding::Unsigned,
              SampleSize::Bits8, true);
  EXPECT_EQ(rig.fill(), (Bytes{0x80, 0xFE, 0x00, 0x80}));
}

// ---- ADPCM through the filler ----

struct AdpcmRig : FillRig {
  AdpcmRig(Bytes blocks, std::uint32_t capacity, std::uint16_t blockAlign, std::uint16_t samplesPerBlock)
      : FillRig(std::move(blocks), capacity, Encoding::MsAdpcm) {
    format.adpcmFormat = standardAdpcmFormat(1, 8000, blockAlign, samplesPerBlock);
    format.pcmFormat[kPcmBitsPerSample] = 8;
    format.adpcmBytes = static_cast<std::uint32_t>(data.size());
  }
};

Bytes repeated(const Bytes& block, int times) {
  ByteWriter w;
  for (int i = 0; i < times; ++i) w.bytes(block);
  return w.done();
}

const Bytes kKnownPcm8 = {0x88, 0x90, 0x9A, 0x95};

TEST(PlayerFillerAdpcm, LeftoverCarriesIntoTheNextFill) {
  // Ten blocks of four output bytes into buffers of six: blocks split across fills.
  AdpcmRig rig(repeated(knownAdpcmBlock(), 10), 6, kKnownBlockAlign, kKnownSamplesPerBlock);
  const Bytes all = repeated(kKnownPcm8, 10);
  Bytes got;
  for (int i = 0; i < 6; ++i) {
    const Bytes part = rig.fill(i % 2);
    ASSERT_EQ(part.size(), 6u) << i;
    got.insert(got.end(), part.begin(), part.end());
  }
  EXPECT_EQ(got, Bytes(all.begin(), all.begin() + 36));
  EXPECT_EQ(rig.fill(), Bytes(all.begin() + 36, all.begin() + 39));  // 4 left, short: 3
  EXPECT_EQ(rig.fill(), Bytes{});
  EXPECT_EQ(rig.source.tell(), rig.data.size());  // every encoded byte read
}

TEST(PlayerFillerAdpcm, LeftoverLargerThanTheBufferIsNotOverwritten) {
  // One block decoding to far more than a buffer holds.
  ByteWriter block;
  block.bytes(knownAdpcmBlock()).padTo(64);
  const std::uint16_t spb = 2 + 2 * (64 - 7);
  AdpcmRig rig(repeated(block.done(), 2), 16, 64, spb);
  Bytes got;
  for (Bytes part = rig.fill(); !part.empty(); part = rig.fill()) got.insert(got.end(), part.begin(), part.end());
  EXPECT_EQ(got.size(), 2u * spb - 1);  // both blocks whole, less the dropped last byte
  EXPECT_EQ(Bytes(got.begin(), got.begin() + 4), kKnownPcm8);
  EXPECT_EQ(Bytes(got.begin() + spb, got.begin() + spb + 4), kKnownPcm8);
}

TEST(PlayerFillerAdpcm, BadBlockIsSkipped) {
  Bytes bad = knownAdpcmBlock();
  bad[0] = 7;  // predictor 7 of 7
  AdpcmRig rig(ByteWriter().bytes(bad).bytes(knownAdpcmBlock()).done(), 4096, kKnownBlockAlign,
               kKnownSamplesPerBlock);
  EXPECT_EQ(rig.fill(), Bytes(kKnownPcm8.begin(), kKnownPcm8.end() - 1));
}

TEST(PlayerFillerAdpcm, DataLengthLimitsTheLastBlock) {
  AdpcmRig rig(repeated(knownAdpcmBlock(), 3), 4096, kKnownBlockAlign, kKnownSamplesPerBlock);
  rig.format.adpcmBytes = 8 + 7;  // the second block loses its data byte
  const Bytes out = rig.fill();
  EXPECT_EQ(out, (Bytes{0x88, 0x90, 0x9A, 0x95, 0x88}));  // 6 bytes, short: 5
}

}  // namespace
}  // namespace tunvox::test
