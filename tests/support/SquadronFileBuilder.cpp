/*
 * Turns squadron records into bytes of varying length and joins them with no header, count or gap
 * between. A reader can find the next record only by working through the two counts inside the
 * current one.
 */
#include "support/SquadronFileBuilder.h"

namespace bv::test {

Bytes SquadronRecord::encode() const {
  Bytes b(60, 0);
  // Longer names are cut at 40 bytes; shorter ones keep the zeros behind them.
  for (std::size_t i = 0; i < 40 && i < name.size(); ++i) b[i] = static_cast<std::uint8_t>(name[i]);
  putU32(b, 40, static_cast<std::uint32_t>(number));
  putU32(b, 44, static_cast<std::uint32_t>(type));
  putU32(b, 48, static_cast<std::uint32_t>(nation));
  putU32(b, 52, static_cast<std::uint32_t>(skill));
  // The count must match the entries that follow, as it fixes where the aircraft count lies: with
  // 2 bases at 60 + 32 = 92.
  putU32(b, 56, static_cast<std::uint32_t>(bases.size()));
  std::size_t off = 60;
  for (const auto& s : bases) {  // +0 location, +4 month, +8 day, +12 year
    putU32(b, off, static_cast<std::uint32_t>(s.location));
    putU32(b, off + 4, static_cast<std::uint32_t>(s.month));
    putU32(b, off + 8, static_cast<std::uint32_t>(s.day));
    putU32(b, off + 12, static_cast<std::uint32_t>(s.year));
    off += 16;
  }
  putU32(b, off, static_cast<std::uint32_t>(aircraft.size()));
  off += 4;
  for (const auto& a : aircraft) {  // +0 code, +4 month, +8 day, +12 year, 12 more bytes
    putU32(b, off, static_cast<std::uint32_t>(a.code));
    putU32(b, off + 4, static_cast<std::uint32_t>(a.month));
    putU32(b, off + 8, static_cast<std::uint32_t>(a.day));
    putU32(b, off + 12, static_cast<std::uint32_t>(a.year));
    putU32(b, off + 24, 0);
    off += 28;
  }
  // Fixes the length at the end of the last entry: 2 bases and 1 aircraft give 60 + 32 + 4 + 28 =
  // 124 bytes.
  b.resize(off, 0);
  return b;
}

Bytes SquadronFileBuilder::build() const {
  Bytes b;
  for (const auto& r : records_) {
    Bytes e = r.encode();
    b.insert(b.end(), e.begin(), e.end());
  }
  return b;
}

}  // namespace bv::test
