/*
 * Builds small sound files in memory, runs them through the reader chain with probe() and compares
 * what comes back: the result, the format name and settings, the position where the samples begin
 * and, for some files, the diagnostics. The tests go format by format, with well-formed files
 * beside ones whose lengths, tags or rates do not fit. Tables of rows drive the parameterised
 * suites, a row holding its input beside the expected values. Towards the end, fixtures are cut at
 * many lengths to check bounds, and the returned format is compared field by field for each kind
 * of file.
 */
#include <gtest/gtest.h>

#include <array>

#include "ReaderProbe.h"
#include "player/AdpcmFormat.h"

namespace tunvox::test {
namespace {

// Shared sample data. Its length of 200 is written out as a number in the expected values of the
// tables below, and it is even, so a chunk that holds it needs no pad byte.
const Bytes kSamples = ramp(200, 0x10);

// 22050 as an 80-bit extended value: exponent 16383 + 14, mantissa 22050 << 49.
constexpr std::initializer_list<std::uint8_t> kRate22050 = {0x40, 0x0D, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};

// ---- AU / SND ----

TEST(PlayerAu, BothByteOrdersGiveTheSameSettings) {
  // The rate 8012 is 0x1F4C, whose two bytes differ, so reading it in the wrong byte order could
  // not give the same number.
  for (std::uint32_t encoding : {1u, 2u, 3u}) {
    auto big = probe(auFile(false, 24, encoding, 8012, 2, kSamples));
    auto little = probe(auFile(true, 24, encoding, 8012, 2, kSamples));
    for (auto* p : {big.get(), little.get()}) {
      EXPECT_EQ(p->type(), "au");
      EXPECT_EQ(p->found.speed, 8012);
      EXPECT_TRUE(p->found.stereo);
      EXPECT_EQ(p->dataStart, 24u);
    }
    // Style and size depend on the encoding, so here the two byte orders are compared with each
    // other; the fixed values for an encoding are in the table below.
    EXPECT_EQ(big->found.style, little->found.style);
    EXPECT_EQ(big->found.size, little->found.size);
  }
}

// One encoding number from the header with the style, size and exact diagnostic text it must give.
struct AuEncodingRow {
  std::uint32_t encoding;
  Encoding style;
  SampleSize size;
  const char* diagnostics;
};

// GoogleTest needs test names that are unique and made of letters, digits and underscores. The
// encoding number serves, as it differs from row to row: 27 gives "Encoding27".
std::string rowName(const AuEncodingRow& r) { return "Encoding" + std::to_string(r.encoding); }
// GoogleTest finds this through the row's namespace; without it, a failure would show the row as
// raw bytes.
void PrintTo(const AuEncodingRow& r, std::ostream* os) { *os << rowName(r); }

class PlayerAuEncoding : public ::testing::TestWithParam<AuEncodingRow> {};

TEST_P(PlayerAuEncoding, SetsStyleAndSize) {
  const AuEncodingRow& row = GetParam();
  // -s on the command line: an unsupported encoding keeps it.
  auto p = probe(auFile(false, 24, row.encoding, 8000, 1, kSamples), 0, Encoding::Signed);
  // This holds for encoding 27 too: the reader reports it, but the file still counts as AU.
  EXPECT_EQ(p->result, ReadResult::Recognised);
  EXPECT_EQ(p->found.style, row.style);
  EXPECT_EQ(p->found.size, row.size);
  EXPECT_EQ(p->diagnostics.str(), row.diagnostics);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerEncodings, PlayerAuEncoding,
    ::testing::Values(AuEncodingRow{1, Encoding::MuLaw, SampleSize::Bits8, ""},
                      AuEncodingRow{2, Encoding::Signed, SampleSize::Bits8, ""},
                      AuEncodingRow{3, Encoding::Signed, SampleSize::Bits16Big, ""},
                      AuEncodingRow{27, Encoding::Signed, SampleSize::Bits8,
                                    "Unsupported encoding in .AU header.\n"}),
    [](const ::testing::TestParamInfo<AuEncodingRow>& info) { return rowName(info.param); });

TEST(PlayerAu, HeaderSizeDecidesWhereTheDataStarts) {
  // A header size of 40 is followed as it stands, while 16 is less than the 24 bytes of the fixed
  // fields, so the samples are then taken from 24 and a message is written.
  auto p40 = probe(auFile(false, 40, 2, 8000, 1, kSamples));
  EXPECT_EQ(p40->dataStart, 40u);
  EXPECT_EQ(p40->diagnostics.str(), "");
  auto p16 = probe(auFile(false, 16, 2, 8000, 1, kSamples));
  EXPECT_EQ(p16->dataStart, 24u);
  EXPECT_EQ(p16->diagnostics.str(), ".AU header too small.");
}

TEST(PlayerAu, HeaderSizePastTheEndIsReportedOnce) {
  // Made only to get well-formed bytes to damage. Byte 4 is the top byte of the big-endian header
  // size, so 0x00000018 becomes 0x7F000018.
  auto p = probe(auFile(false, 24, 2, 8000, 1, kSamples));
  p->file[4] = 0x7F;  // header size 0x7F000018: far past the end
  auto again = probe(p->file);
  EXPECT_EQ(again->result, ReadResult::Recognised);
  // Comparing the whole text also proves that the message was not written twice.
  EXPECT_EQ(again->diagnostics.str(), "Unexpected EOF in .AU header\n");
  EXPECT_GE(again->dataStart, again->file.size());
}

TEST(PlayerAu, RateFromTheCommandLineWins) {
  EXPECT_EQ(probe(auFile(false, 24, 1, 8000, 1, kSamples), 22050)->found.speed, 22050);
  // No rate is given here, so the header's own is used, cut to the 16 bits of the speed field:
  // 70000 - 65536 = 4464.
  EXPECT_EQ(probe(auFile(false, 24, 1, 70000, 1, kSamples))->found.speed, 4464);  // low 16 bits
}

// ---- IFF AIFF / 8SVX ----

TEST(PlayerSvx, AiffRateAlwaysReplacesTheCommandLine) {
  // The two zero words ahead of the samples are the SSND offset and block size. They belong to the
  // chunk but not to the sound, so the data starts 8 bytes into the chunk body.
  const Bytes aiff = iffFile("AIFF", {iffChunk("COMM", aiffComm(2, 100, 16, kRate22050)),
                                      iffChunk("SSND", ByteWriter().be32(0).be32(0).bytes(kSamples).done())});
  auto p = probe(aiff, 8000);
  EXPECT_EQ(p->type(), "aiff");
  EXPECT_EQ(p->found.speed, 22050);
  EXPECT_TRUE(p->found.stereo);
  EXPECT_EQ(p->found.size, SampleSize::Bits16Big);
  EXPECT_EQ(p->found.style, Encoding::Signed);
  // FORM header 12, COMM 8 + 18, SSND id, length, offset, block size.
  EXPECT_EQ(p->dataStart, 12u + 26 + 16);
}

TEST(PlayerSvx, EightSvxRateYieldsToTheCommandLine) {
  // The five-byte NAME needs a pad byte, so it takes 8 + 6 = 14 bytes in the file. A walk that
  // forgot the pad would look for VHDR one byte early and miss the rate.
  const Bytes svx = iffFile("8SVX", {iffChunk("NAME", ByteWriter().text("bell!").done()),  // odd
                                     iffChunk("VHDR", svxVhdr(16000, 0)),
                                     iffChunk("BODY", kSamples)});
  auto withRate = probe(svx, 8000);
  EXPECT_EQ(withRate->type(), "8svx");
  EXPECT_EQ(withRate->found.speed, 8000);
  auto own = probe(svx);
  EXPECT_EQ(own->found.speed, 16000);
  EXPECT_EQ(own->found.style, Encoding::Signed);
  // FORM header 12, NAME 14, VHDR 8 + 20, then the id and length of BODY: the samples start at 62.
  EXPECT_EQ(own->dataStart, 12u + 14 + 28 + 8);
}

TEST(PlayerSvx, CompressedEightSvxEndsTheProgram) {
  // The second argument of svxVhdr is the compression field; the other 8SVX fixtures pass 0. A
  // non-zero value does not fall back to raw playing: it gives EndProgram.
  auto p = probe(iffFile("8SVX", {iffChunk("VHDR", svxVhdr(8000, 1)), iffChunk("BODY", kSamples)}));
  EXPECT_EQ(p->result, ReadResult::EndProgram);
  EXPECT_EQ(p->diagnostics.str(), "Unsupported compression\n");
}

TEST(PlayerSvx, FailuresKeepWhatWasSet) {
  // COMM of the wrong length: not recognised, but "aiff" and signed stay.
  auto badComm = probe(iffFile("AIFF", {iffChunk("COMM", Bytes(20, 0)), iffChunk("SSND", kSamples)}));
  // A set type does not mean success, so callers have to look at the result. The position is back
  // at 0, which lets the file be played raw from its first byte.
  EXPECT_EQ(badComm->result, ReadResult::NotRecognised);
  EXPECT_EQ(badComm->type(), "aiff");
  EXPECT_EQ(badComm->found.style, Encoding::Signed);
  EXPECT_EQ(badComm->dataStart, 0u);
  // No BODY: type none, signed stays, the last chunk id is left in the header.
  auto noBody = probe(iffFile("8SVX", {iffChunk("VHDR", svxVhdr(8000, 0)), iffChunk("ANNO", kSamples)}));
  EXPECT_EQ(noBody->type(), "(none)");
  EXPECT_EQ(noBody->found.style, Encoding::Signed);
  EXPECT_EQ(std::string(noBody->header.begin(), noBody->header.begin() + 4), "ANNO");
}

TEST(PlayerSvx, ChunkLengthPastTheEndEndsTheWalk) {
  Bytes f = iffFile("8SVX", {iffChunk("ANNO", Bytes(150, 'x'))});
  // The FORM header takes 12 bytes and the chunk id 4, so byte 16 is the top byte of the ANNO
  // length; 150 is 0x96, hence 0xFF000096.
  f[16] = 0xFF;  // ANNO length 0xFF000096
  auto p = probe(f);
  EXPECT_EQ(p->type(), "(none)");
  EXPECT_EQ(p->result, ReadResult::NotRecognised);
}

TEST(PlayerIeee, ConvertsExtendedValues) {
  // The first two bytes are the sign and an exponent biased by 16383, the other eight a mantissa
  // whose top bit counts as one. For 8000 the exponent is 0x400B, or 12, and the mantissa 0xFA00 /
  // 0x8000 = 1.953125, and 4096 x 1.953125 = 8000.
  const std::uint8_t r22050[10] = {0x40, 0x0D, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
  const std::uint8_t r8000[10] = {0x40, 0x0B, 0xFA, 0, 0, 0, 0, 0, 0, 0};
  const std::uint8_t minusOne[10] = {0xBF, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0};
  const std::uint8_t zero[10] = {};
  // With exponent 0x403E, or 63, the mantissa stands for a plain integer. Its value lies wholly in
  // the last four bytes, so this fails if the low half is dropped.
  const std::uint8_t lowHalf[10] = {0x40, 0x3E, 0, 0, 0, 0, 0, 0, 0, 5};  // 5 x 2^0
  const std::uint8_t infinite[10] = {0x7F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0};
  // Exact comparison is right here, as these finite values fit a double without rounding. Infinity
  // is expected as DBL_MAX, the largest finite double.
  EXPECT_EQ(convertFromIeeeExtended(r22050), 22050.0);
  EXPECT_EQ(convertFromIeeeExtended(r8000), 8000.0);
  EXPECT_EQ(convertFromIeeeExtended(minusOne), -1.0);
  EXPECT_EQ(convertFromIeeeExtended(zero), 0.0);
  EXPECT_EQ(convertFromIeeeExtended(lowHalf), 5.0);
  EXPECT_EQ(convertFromIeeeExtended(infinite), DBL_MAX);
}

// The expected value is the bit pattern of a signed 32-bit result, so -1 is written 0xFFFFFFFF.
// 0x80000000 stands both for -2^31 and for a value that does not fit.
struct TruncationRow {
  const char* name;
  std::array<std::uint8_t, 10> bytes;
  std::uint32_t expected;
};

void PrintTo(const TruncationRow& r, std::ostream* os) { *os << r.name; }

class PlayerIeeeTruncation : public ::testing::TestWithParam<TruncationRow> {};

// Truncation toward zero of the exact value. Through a double, the rate just below 44100
// (a 64-bit mantissa) rounds up to 44100 before it is truncated.
TEST_P(PlayerIeeeTruncation, TakesTheIntegerPartOfTheExactValue) {
  EXPECT_EQ(truncateIeeeExtendedTo32(GetParam().bytes.data()), GetParam().expected);
}

// HalfAboveARate has exponent 13 and mantissa 0xAC46, so 44102 / 4 = 11025.5 is cut to 11025.
// JustBelowTwoToThe31 is 2^31 - 0.5, the last step before the range ends.
// UnnormalisedSmallMantissa has exponent 70 and a mantissa of 3 with its top bit clear: 3 x 2^(70
// - 63) = 384, so a large exponent alone must not be taken as overflow.
INSTANTIATE_TEST_SUITE_P(
    PlayerIeee, PlayerIeeeTruncation,
    ::testing::Values(
        TruncationRow{"Rate22050", {0x40, 0x0D, 0xAC, 0x44, 0, 0, 0, 0, 0, 0}, 22050},
        TruncationRow{"JustBelow44100", {0x40, 0x0E, 0xAC, 0x43, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 44099},
        TruncationRow{"HalfAboveARate", {0x40, 0x0C, 0xAC, 0x46, 0, 0, 0, 0, 0, 0}, 11025},
        TruncationRow{"BelowOne", {0x3F, 0xFE, 0xC0, 0, 0, 0, 0, 0, 0, 0}, 0},
        TruncationRow{"MinusOne", {0xBF, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0}, 0xFFFFFFFFu},
        TruncationRow{"Zero", {}, 0},
        TruncationRow{"JustBelowTwoToThe31", {0x40, 0x1D, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, 0x7FFFFFFFu},
        TruncationRow{"TwoToThe31DoesNotFit", {0x40, 0x1E, 0x80, 0, 0, 0, 0, 0, 0, 0}, 0x80000000u},
        TruncationRow{"MinusTwoToThe31Fits", {0xC0, 0x1E, 0x80, 0, 0, 0, 0, 0, 0, 0}, 0x80000000u},
        TruncationRow{"UnnormalisedSmallMantissa", {0x40, 0x45, 0, 0, 0, 0, 0, 0, 0, 3}, 384},
        TruncationRow{"Infinite", {0x7F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0}, 0x80000000u}),
    [](const ::testing::TestParamInfo<TruncationRow>& info) { return std::string(info.param.name); });

// Same value as the JustBelow44100 row, now taken through the reader. It ties the AIFF rate to the
// exact truncation, since going through a double would give 44100.
TEST(PlayerSvx, AiffRateJustBelowAWholeNumberIsTruncated) {
  auto p = probe(iffFile("AIFF", {iffChunk("COMM", aiffComm(1, 1, 8, {0x40, 0x0E, 0xAC, 0x43, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})),
                                  iffChunk("SSND", ByteWriter().be32(0).be32(0).bytes(kSamples).done())}));
  EXPECT_EQ(p->result, ReadResult::Recognised);
  EXPECT_EQ(p->found.speed, 44099);
}

TEST(PlayerSvx, HugeAiffRateDoesNotCrashTheConversion) {
  auto p = probe(iffFile("AIFF", {iffChunk("COMM", aiffComm(1, 1, 8, {0x7F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0})),
                                  iffChunk("SSND", ByteWriter().be32(0).be32(0).bytes(kSamples).done())}));
  EXPECT_EQ(p->result, ReadResult::Recognised);
  EXPECT_EQ(p->found.speed, 0);  // 0x80000000 keeps no low bits; start-up then uses 11000
}

// ---- RIFF WAVE ----

TEST(PlayerWave, ListBeforeFmtAndAnOddChunk) {
  // The LIST body is 8 + 4 + 3 = 15 bytes, so it is odd as well. Both pads have to be skipped for
  // the walk to land on "fmt ".
  const Bytes f = waveFile({riffChunk("LIST", ByteWriter().text("INFOISFT").le32(3).text("ab").u8(0).done()),
                            riffChunk("junk", Bytes(3, 0xEE)),  // odd: padded to 4
                            riffChunk("fmt ", pcmFormat(1, 2, 22050, 16)),
                            riffChunk("data", kSamples)});
  auto p = probe(f);
  EXPECT_EQ(p->type(), "wav");
  EXPECT_EQ(p->found.speed, 22050);
  EXPECT_TRUE(p->found.stereo);
  EXPECT_EQ(p->found.style, Encoding::Signed);
  EXPECT_EQ(p->found.size, SampleSize::Bits16Little);
  EXPECT_EQ(p->found.dataBytes, kSamples.size());
  // The data chunk is the last one and has no pad, so the samples are the final 200 bytes of the
  // file.
  EXPECT_EQ(p->dataStart, f.size() - kSamples.size());
}

TEST(PlayerWave, EightBitPcmKeepsTheCommandLineStyle) {
  // Mu-law is an unlikely style for PCM and is chosen so that a reader which set a style of its
  // own for 8 bits would show up.
  auto p = probe(waveFile({riffChunk("fmt ", pcmFormat(1, 1, 11025, 8)), riffChunk("data", kSamples)}), 0,
                 Encoding::MuLaw);
  EXPECT_EQ(p->found.style, Encoding::MuLaw);
  EXPECT_EQ(p->found.size, SampleSize::Bits8);
  EXPECT_FALSE(p->found.stereo);
}

TEST(PlayerWave, FormatTag3IsPlayedRaw) {
  auto p = probe(waveFile({riffChunk("fmt ", pcmFormat(3, 1, 44100, 32)), riffChunk("data", kSamples)}));
  EXPECT_EQ(p->result, ReadResult::NotRecognised);
  EXPECT_EQ(p->type(), "(none)");
  EXPECT_EQ(p->dataStart, 0u);
  // The 44100 of the refused fmt chunk must not leak into the settings used for raw playing.
  EXPECT_EQ(p->found.speed, 0);
}

TEST(PlayerWave, WithoutDataNothingIsPlayed) {
  auto p = probe(waveFile({riffChunk("fmt ", pcmFormat(1, 1, 8000, 8)), riffChunk("LIST", Bytes(120, 0))}));
  EXPECT_EQ(p->result, ReadResult::Recognised);
  // Zero is a real limit and means nothing to play. It must not be confused with kNoDataLimit,
  // which the rows at the end expect for formats that carry no such length.
  EXPECT_EQ(p->found.dataBytes, 0u);
  EXPECT_EQ(p->found.adpcmBytes, 0u);
}

TEST(PlayerWave, ShortFmtIsRefused) {
  auto p = probe(waveFile({riffChunk("fmt ", Bytes(14, 1)), riffChunk("data", kSamples)}));
  EXPECT_EQ(p->result, ReadResult::NotRecognised);
  EXPECT_EQ(p->type(), "(none)");
}

TEST(PlayerWave, AdpcmFormatBlock) {
  auto p = probe(waveFile({riffChunk("fmt ", standardAdpcmFormat(2, 22050, 1024, 1012)),
                           riffChunk("fact", ByteWriter().le32(1012).done()), riffChunk("data", kSamples)}));
  EXPECT_EQ(p->found.style, Encoding::MsAdpcm);
  EXPECT_TRUE(p->found.stereo);
  EXPECT_EQ(p->found.adpcmBytes, kSamples.size());
  // MS ADPCM packs samples into 4-bit codes, yet the PCM block kept beside it says 8 bits,
  // matching the Bits8 size.
  EXPECT_EQ(le16At(p->found.pcmFormat, kPcmBitsPerSample), 8);
  const AdpcmFormatView fmt{p->found.adpcmFormat};
  EXPECT_EQ(fmt.blockAlign(), 1024);
  EXPECT_EQ(fmt.numCoef(), 7);
  // Index 6 is the last of the seven standard pairs, so this shows that the whole table was
  // stored, negative values included.
  EXPECT_EQ(fmt.coef2(6), -232);
}

TEST(PlayerWave, CoefficientCountIsCutToThePairsStored) {
  // wNumCoef says 200 but two pairs are stored.
  auto p = probe(waveFile({riffChunk("fmt ", adpcmFormat(1, 8000, 256, 500, 200, {{256, 0}, {512, -256}})),
                           riffChunk("data", kSamples)}));
  // The count limits which pairs may be picked, so leaving it at 200 would allow indexes far past
  // the two stored.
  EXPECT_EQ(AdpcmFormatView{p->found.adpcmFormat}.numCoef(), 2);
}

TEST(PlayerWave, HugeFmtIsBoundedByTheFile) {
  Bytes f = waveFile({riffChunk("fmt ", standardAdpcmFormat(1, 8000, 256, 500)), riffChunk("data", kSamples)});
  f[16] = 0xF0; f[17] = 0xFF; f[18] = 0xFF; f[19] = 0x7F;  // fmt length 0x7FFFFFF0
  auto p = probe(f);
  EXPECT_EQ(p->result, ReadResult::Recognised);
  // The stored block may grow only by what the file really holds, not by the two gigabytes its
  // length claims.
  EXPECT_LE(p->found.adpcmFormat.size(), f.size());
  EXPECT_EQ(p->found.dataBytes, 0u);  // the walk ran off the end: no data chunk
  // Every pair the decoder may pick lies inside the stored block.
  const AdpcmFormatView fmt{p->found.adpcmFormat};
  // A pair is two 16-bit values, hence 4 bytes each after the fixed fields.
  EXPECT_LE(kFmtCoefs + 4u * fmt.numCoef(), p->found.adpcmFormat.size());
}

// ---- Creative Voice ----

TEST(PlayerVoc, ExtendedStereoBlockThenSound) {
  // The extended block sets the rate and wins over the sound block after it: 0xD2F8 is 54008, and
  // 65536 - 54008 = 11528. The sound block's 0xA6 alone would give 11111.
  const Bytes f = vocFile({vocBlock(8, ByteWriter().le16(0xD2F8).u8(0).u8(1).done()),
                           vocBlock(1, ByteWriter().u8(0xA6).u8(0).done())},
                          kSamples);
  auto p = probe(f);
  EXPECT_EQ(p->type(), "voc");
  EXPECT_TRUE(p->found.stereo);
  EXPECT_EQ(p->found.speed, 11103);  // 256000000 / 11528 / 2
  EXPECT_EQ(p->dataStart, f.size() - kSamples.size());
}

// Blocks to place ahead of the samples, with the settings expected after walking them. The start
// is counted from the end of the file, so rows with block lists of different lengths can expect
// the same 200.
struct VocRow {
  const char* name;
  Bytes blocks;
  std::uint16_t speed;
  bool stereo;
  std::uint64_t samplesBeforeEnd;  // how far from the end the samples start
};

void PrintTo(const VocRow& r, std::ostream* os) { *os << r.name; }

class PlayerVocBlocks : public ::testing::TestWithParam<VocRow> {};

TEST_P(PlayerVocBlocks, WalksToTheSamples) {
  const VocRow& row = GetParam();
  Bytes f = vocFile({row.blocks}, kSamples);
  auto p = probe(f);
  EXPECT_EQ(p->result, ReadResult::Recognised);
  EXPECT_EQ(p->found.speed, row.speed);
  EXPECT_EQ(p->found.stereo, row.stereo);
  EXPECT_EQ(p->file.size() - p->dataStart, row.samplesBeforeEnd);
}

// Joins several blocks into one, since a row has a single Bytes for them.
Bytes cat(std::initializer_list<Bytes> parts) {
  ByteWriter w;
  for (const Bytes& b : parts) w.bytes(b);
  return w.done();
}

// Time constant 0xA6 is 166, and 1000000 / (256 - 166) = 11111.
const Bytes kSound11111 = vocBlock(1, {0xA6, 0x00});

// In packedHigh the bytes 00 06 count as 0x0600, so the rate is 256000000 / 64000 = 4000. The mono
// extended row is not halved as in the stereo test above, which leaves 22206. A continuation block
// has no rate, so the speed stays 0. The terminator stops the walk right after its type byte;
// vocBlock still writes three length bytes, which explains 203 instead of 200.
INSTANTIATE_TEST_SUITE_P(
    PlayerBlocks, PlayerVocBlocks,
    ::testing::Values(
        VocRow{"sound", kSound11111, 11111, false, 200},
        VocRow{"packedHigh", vocBlock(1, {0x00, 0x06}), 256000000 / (65536 - 0x600), false, 200},
        VocRow{"mono extended", cat({vocBlock(8, {0xF8, 0xD2, 0, 0}), kSound11111}), 22206, false, 200},
        VocRow{"continuation", vocBlock(2, {}), 0, false, 200},
        VocRow{"silence marker text repeat", cat({vocBlock(3, {1, 2, 3}), vocBlock(4, {1, 2}),
                                                  vocBlock(5, {'h', 'i', '!'}), vocBlock(6, {1, 0}),
                                                  vocBlock(7, {}), vocBlock(9, {}), kSound11111}),
               11111, false, 200},
        VocRow{"terminator", vocBlock(0, {}), 0, false, 203}),
    [](const auto& info) {
      // Some row names contain spaces, which GoogleTest does not accept in a test name.
      std::string n = info.param.name;
      for (char& c : n) if (c == ' ') c = '_';
      return n;
    });

TEST(PlayerVoc, TextLengthPastTheEndStopsTheWalk) {
  // A text block that claims 16777215 bytes. Skipping it passes the end before any sound block is
  // met, so the file counts as VOC but the speed stays 0.
  auto p = probe(vocFile({ByteWriter().u8(5).le24(0xFFFFFF).done()}, kSamples));
  EXPECT_EQ(p->result, ReadResult::Recognised);
  EXPECT_EQ(p->found.speed, 0);
}

// ---- SNDT, SNDR, modules, raw ----

TEST(PlayerSndt, RateAndDataStart) {
  const Bytes f = ByteWriter().text("SOUND").padTo(20).le16(9000).padTo(124).bytes(kSamples).done();
  auto p = probe(f);
  EXPECT_EQ(p->type(), "sndt");
  EXPECT_EQ(p->found.speed, 9000);
  EXPECT_EQ(p->dataStart, 124u);
}

TEST(PlayerSndr, RateWindow) {
  // Two rates just inside the window and two just outside, as both limits belong to it. A file
  // outside is left at position 0.
  for (std::uint16_t rate : {3999, 4000, 25000, 25001}) {
    auto p = probe(ByteWriter().le16(0).le16(rate).padTo(8).bytes(kSamples).done());
    const bool inside = rate >= 4000 && rate <= 25000;
    EXPECT_EQ(p->type(), inside ? "sndr" : "(none)") << rate;
    EXPECT_EQ(p->dataStart, inside ? 8u : 0u) << rate;
  }
}

TEST(PlayerMod, SamplesFollowTheHighestPattern) {
  auto p = probe(modFile({0, 3, 5, 1, 200}, 8000));  // 200 counts as 0
  EXPECT_EQ(p->type(), "mod");
  EXPECT_EQ(p->found.style, Encoding::Signed);
  // The highest order that counts is 5 and patterns are numbered from 0, so six of 1024 bytes
  // follow the first 1088: 1088 + 6144 = 7232.
  EXPECT_EQ(p->dataStart, 7232u);
}

TEST(PlayerMod, FullOrderTableOf127) {
  Bytes f = modFile({}, 2000);
  // The order table has 128 entries from offset 952. Unlike 200 above, 127 does count, which makes
  // 128 patterns.
  std::fill(f.begin() + 952, f.begin() + 952 + 128, 127);
  auto p = probe(f);
  EXPECT_EQ(p->dataStart, 1088u + 1024u * 128);
}

TEST(PlayerMod, NeedsAPrintableTitleAndTheSignature) {
  Bytes f = modFile({1}, 3000);
  // A control character is enough to refuse the title.
  f[0] = 0x01;
  EXPECT_EQ(probe(f)->type(), "(none)");
  EXPECT_EQ(probe(Bytes(f.begin(), f.begin() + 1082))->type(), "(none)");
}

TEST(PlayerReaderChain, UnknownBytesArePlayedRawFromTheStart) {
  auto p = probe(ramp(500, 0x20), 0, Encoding::Signed);
  EXPECT_EQ(p->result, ReadResult::NotRecognised);
  EXPECT_EQ(p->type(), "(none)");
  EXPECT_EQ(p->dataStart, 0u);
  EXPECT_EQ(p->found.style, Encoding::Signed);
}

// Every fixture cut at many lengths: no reader ends the program, and the ADPCM format
// block never holds more than the file or points past itself.
TEST(PlayerReaderChain, TruncatedFilesStayBounded) {
  const std::vector<Bytes> fixtures = {
      auFile(false, 40, 3, 8000, 2, kSamples),
      iffFile("AIFF", {iffChunk("COMM", aiffComm(2, 100, 16, kRate22050)), iffChunk("SSND", kSamples)}),
      iffFile("8SVX", {iffChunk("VHDR", svxVhdr(8000, 0)), iffChunk("BODY", kSamples)}),
      waveFile({riffChunk("fmt ", standardAdpcmFormat(1, 8000, 256, 500)), riffChunk("data", kSamples)}),
      vocFile({vocBlock(8, {0xF8, 0xD2, 0, 1}), kSound11111}, kSamples),
      modFile({4}, 6000),
  };
  for (const Bytes& full : fixtures) {
    // Starts at the full header that probe() reads first. The step is odd, so cuts fall on both
    // odd and even offsets and at different places inside the fields.
    for (std::size_t len = kHeaderBytes; len <= full.size(); len += 7) {
      auto p = probe(Bytes(full.begin(), full.begin() + static_cast<long>(len)));
      ASSERT_NE(p->result, ReadResult::EndProgram);
      if (p->found.style == Encoding::MsAdpcm) {
        const AdpcmFormatView fmt{p->found.adpcmFormat};
        ASSERT_LE(kFmtCoefs + 4u * fmt.numCoef(), p->found.adpcmFormat.size());
        // The check before this needs at least kFmtCoefs bytes even with no pairs, so a shorter
        // file is still allowed a block of that size.
        ASSERT_LE(p->found.adpcmFormat.size(), std::max(len, kFmtCoefs));
      }
    }
  }
}

}  // namespace
}  // namespace tunvox::test

namespace tunvox::test {
namespace {

// What each reader returns as its value, over the fixtures above: the format's name, the
// settings, where the samples begin (the same offset the position was left at) and the
// data limits.
struct ValueRow {
  // One file with the whole format expected for it. A null type means that no reader takes the
  // file.
  const char* name;
  Bytes file;
  const char* type;
  std::uint16_t speed;
  Encoding style;
  SampleSize size;
  bool stereo;
  std::uint64_t dataStart;
  std::uint32_t dataBytes;
};

void PrintTo(const ValueRow& r, std::ostream* os) { *os << r.name; }

class PlayerReaderValue : public ::testing::TestWithParam<ValueRow> {};

TEST_P(PlayerReaderValue, IsWhatTheFileSays) {
  const ValueRow& row = GetParam();
  auto p = probe(row.file);
  EXPECT_EQ(p->result, row.type ? ReadResult::Recognised : ReadResult::NotRecognised);
  EXPECT_EQ(p->type(), row.type ? row.type : "(none)");
  EXPECT_EQ(p->found.speed, row.speed);
  EXPECT_EQ(p->found.style, row.style);
  EXPECT_EQ(p->found.size, row.size);
  EXPECT_EQ(p->found.stereo, row.stereo);
  EXPECT_EQ(p->found.dataStart, row.dataStart);
  // The start is given twice, in the returned format and as the position of the source, and the
  // two must agree.
  EXPECT_EQ(p->found.dataStart, p->dataStart);
  EXPECT_EQ(p->found.dataBytes, row.dataBytes);
}

// Rows whose file gives no style expect Unsigned, the default of probe(). In the aiff row the
// samples directly follow the SSND length, so their first 8 bytes are taken as offset and block
// size and the start is still 54. The adpcmWave sum has a 50-byte format block: 22 bytes of fields
// and seven pairs of 4. A module gives no rate, so its speed is 0.
INSTANTIATE_TEST_SUITE_P(
    PlayerFormats, PlayerReaderValue,
    ::testing::Values(
        ValueRow{"au", auFile(false, 40, 3, 8000, 2, kSamples), "au", 8000, Encoding::Signed, SampleSize::Bits16Big,
                 true, 40, kNoDataLimit},
        ValueRow{"aiff",
                 iffFile("AIFF", {iffChunk("COMM", aiffComm(2, 100, 16, kRate22050)), iffChunk("SSND", kSamples)}),
                 "aiff", 22050, Encoding::Signed, SampleSize::Bits16Big, true, 12 + 26 + 16, kNoDataLimit},
        ValueRow{"eightSvx", iffFile("8SVX", {iffChunk("VHDR", svxVhdr(8000, 0)), iffChunk("BODY", kSamples)}), "8svx",
                 8000, Encoding::Signed, SampleSize::Bits8, false, 12 + 28 + 8, kNoDataLimit},
        ValueRow{"wave", waveFile({riffChunk("fmt ", pcmFormat(1, 2, 44100, 16)), riffChunk("data", kSamples)}), "wav",
                 44100, Encoding::Signed, SampleSize::Bits16Little, true, 12 + 24 + 8, 200},
        ValueRow{"adpcmWave",
                 waveFile({riffChunk("fmt ", standardAdpcmFormat(2, 22050, 1024, 1012)), riffChunk("data", kSamples)}),
                 "wav", 22050, Encoding::MsAdpcm, SampleSize::Bits8, true, 12 + 8 + 50 + 8, 200},
        ValueRow{"voc", vocFile({vocBlock(1, {0xA6, 0x00})}, kSamples), "voc", 11111, Encoding::Unsigned,
                 SampleSize::Bits8, false, 26 + 6, kNoDataLimit},
        ValueRow{"sndt", ByteWriter().text("SOUND").padTo(20).le16(9000).padTo(124).bytes(kSamples).done(), "sndt",
                 9000, Encoding::Unsigned, SampleSize::Bits8, false, 124, kNoDataLimit},
        ValueRow{"sndr", ByteWriter().le16(0).le16(12000).padTo(8).bytes(kSamples).done(), "sndr", 12000,
                 Encoding::Unsigned, SampleSize::Bits8, false, 8, kNoDataLimit},
        ValueRow{"mod", modFile({0, 3, 5, 1, 200}, 8000), "mod", 0, Encoding::Signed, SampleSize::Bits8, false, 7232,
                 kNoDataLimit},
        ValueRow{"raw", ramp(500, 0x20), nullptr, 0, Encoding::Unsigned, SampleSize::Bits8, false, 0, kNoDataLimit}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tunvox::test
