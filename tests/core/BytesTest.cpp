// The byte coding both programs share: reads in each byte order, in range and past the
// end, and the two rules for a write past the end.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/Bytes.h"

namespace bv {
namespace {

// Five different bytes: a 32-bit read fits at offsets 0 and 1 and runs over from 2 on, and a wrong
// byte order shows in the result.
const Bytes kFive = {0x12, 0x34, 0x56, 0x78, 0x9A};

// The name becomes the last part of the test's name, so it may hold only letters, digits and
// underscores and must be unique in its list.
struct ReadRow {
  const char* name;
  std::size_t offset;
  std::uint8_t byte;
  std::uint16_t le16, be16;
  std::uint32_t le32, be32;
};

void PrintTo(const ReadRow& r, std::ostream* os) { *os << r.name; }

class CoreBytesRead : public ::testing::TestWithParam<ReadRow> {};

TEST_P(CoreBytesRead, ReadsEachWidthInEachOrderWithZerosPastTheEnd) {
  const ReadRow& r = GetParam();
  EXPECT_EQ(byteAt(kFive, r.offset), r.byte);
  EXPECT_EQ(le16At(kFive, r.offset), r.le16);
  EXPECT_EQ(be16At(kFive, r.offset), r.be16);
  EXPECT_EQ(le32At(kFive, r.offset), r.le32);
  EXPECT_EQ(be32At(kFive, r.offset), r.be32);
  // The manager's names read the same little-endian fields.
  EXPECT_EQ(u8At(kFive, r.offset), r.byte);
  EXPECT_EQ(u16At(kFive, r.offset), r.le16);
  EXPECT_EQ(u32At(kFive, r.offset), r.le32);
}

// Missing bytes count as zeros in their own places: at offset 3 the bytes are 78 9A 00 00, which
// gives 0x00009A78 in one order and 0x789A0000 in the other. The last row guards the range check:
// (size_t)-2 plus 4 wraps round to 2, so a test of offset + width against the size would wrongly
// let it pass.
INSTANTIATE_TEST_SUITE_P(
    CoreBytes, CoreBytesRead,
    ::testing::Values(ReadRow{"AtTheStart", 0, 0x12, 0x3412, 0x1234, 0x78563412, 0x12345678},
                      ReadRow{"LastWholeWord", 1, 0x34, 0x5634, 0x3456, 0x9A785634, 0x3456789A},
                      ReadRow{"RunningOffTheEnd", 3, 0x78, 0x9A78, 0x789A, 0x00009A78, 0x789A0000},
                      ReadRow{"LastByte", 4, 0x9A, 0x009A, 0x9A00, 0x0000009A, 0x9A000000},
                      ReadRow{"PastTheEnd", 5, 0, 0, 0, 0, 0},
                      ReadRow{"AnOffsetThatWouldWrapRound", static_cast<std::size_t>(-2), 0, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ReadRow>& info) { return std::string(info.param.name); });

TEST(CoreBytes, SwapReversesTheFourBytes) {
  EXPECT_EQ(swap32(0x12345678u), 0x78563412u);
  EXPECT_EQ(swap32(swap32(0xA1B2C3D4u)), 0xA1B2C3D4u);
  // Ties the swap to the readers: 0x78563412 swapped is 0x12345678, the same four bytes read in
  // the other order.
  EXPECT_EQ(swap32(le32At(kFive, 0)), be32At(kFive, 0));
}

struct WriteRow {
  const char* name;
  std::size_t offset;
  Bytes growing16, growing32;  // a 4-byte buffer after each write
  Bytes within16, within32;
};

void PrintTo(const WriteRow& r, std::ostream* os) { *os << r.name; }

class CoreBytesWrite : public ::testing::TestWithParam<WriteRow> {};

// The manager's rule grows the buffer with zeros until the field fits; the player's rule
// leaves the buffer as it is unless the whole field fits.
TEST_P(CoreBytesWrite, EachRuleForAFieldPastTheEnd) {
  const WriteRow& r = GetParam();
  const Bytes start = {1, 2, 3, 4};
  // Each write gets its own copy, so the 32-bit result does not depend on the 16-bit write before
  // it.
  Bytes g16 = start, g32 = start;
  putU16(g16, r.offset, 0xBEEF);
  putU32(g32, r.offset, 0xCAFEF00D);
  EXPECT_EQ(g16, r.growing16);
  EXPECT_EQ(g32, r.growing32);
  // Fixed arrays, because this rule works inside a given space and cannot grow it.
  std::array<std::uint8_t, 4> w16{1, 2, 3, 4}, w32{1, 2, 3, 4};
  // The result must be true exactly when the field was written. Comparing with start works because
  // neither value written matches the bytes 1 to 4 it would replace.
  EXPECT_EQ(putLe16Within(w16, r.offset, 0xBEEF), r.within16 != start);
  EXPECT_EQ(putLe32Within(w32, r.offset, 0xCAFEF00D), r.within32 != start);
  EXPECT_EQ(Bytes(w16.begin(), w16.end()), r.within16);
  EXPECT_EQ(Bytes(w32.begin(), w32.end()), r.within32);
}

// At offset 6 the growing rule fills bytes 4 and 5 with zeros before the field, giving 8 or 10
// bytes. At offset 2 the 16-bit field just fits, while the 32-bit one is refused whole by the
// other rule, with no part of it stored.
INSTANTIATE_TEST_SUITE_P(
    CoreBytes, CoreBytesWrite,
    ::testing::Values(
        WriteRow{"Inside", 0, {0xEF, 0xBE, 3, 4}, {0x0D, 0xF0, 0xFE, 0xCA}, {0xEF, 0xBE, 3, 4}, {0x0D, 0xF0, 0xFE, 0xCA}},
        WriteRow{"AcrossTheEnd", 3, {1, 2, 3, 0xEF, 0xBE}, {1, 2, 3, 0x0D, 0xF0, 0xFE, 0xCA}, {1, 2, 3, 4}, {1, 2, 3, 4}},
        WriteRow{"PastTheEnd", 6, {1, 2, 3, 4, 0, 0, 0xEF, 0xBE}, {1, 2, 3, 4, 0, 0, 0x0D, 0xF0, 0xFE, 0xCA},
                 {1, 2, 3, 4}, {1, 2, 3, 4}},
        WriteRow{"LastTwoBytes", 2, {1, 2, 0xEF, 0xBE}, {1, 2, 0x0D, 0xF0, 0xFE, 0xCA}, {1, 2, 0xEF, 0xBE}, {1, 2, 3, 4}}),
    [](const ::testing::TestParamInfo<WriteRow>& info) { return std::string(info.param.name); });

TEST(CoreBytes, ByteWritesGrowAndTextRoundTrips) {
  Bytes b;
  putU8(b, 2, 0x7F);
  EXPECT_EQ(b, (Bytes{0, 0, 0x7F}));
  // The text replaces the 0x7F at offset 2 and adds no end mark, so the buffer stays three bytes
  // long.
  putText(b, 1, "AB");
  // Reading five bytes from three gives two zeros at the end. The length is passed to std::string
  // because the text starts with a zero byte, where a plain literal would stop.
  EXPECT_EQ(textAt(b, 0, 5), std::string("\0AB\0\0", 5));
  EXPECT_EQ(u16Bytes(0x1234), (Bytes{0x34, 0x12}));
  EXPECT_EQ(u32Bytes(0x12345678), (Bytes{0x78, 0x56, 0x34, 0x12}));
  // The star ends the text and is not part of it; without one the whole range is taken.
  EXPECT_EQ(starredText(toBytes("Name*rest"), 0, 9), "Name");
  EXPECT_EQ(starredText(toBytes("Whole"), 0, 5), "Whole");
}

}  // namespace
}  // namespace bv
