/*
 * Lays out all 256 records, named or not, so a record's place follows from its code alone.
 */
#include "support/PlaneNameFileBuilder.h"

namespace bv::test {

Bytes PlaneNameFileBuilder::build() const {
  Bytes b(100 + 41 * 256, 0);
  for (int code = 0; code < 256; ++code) {
    // Code 2 starts at 100 + 82 = 182 and its name at 186. Names are cut at 36 bytes, which leaves
    // the record's last byte zero.
    std::size_t r = 100 + 41 * static_cast<std::size_t>(code);
    putU8(b, r, static_cast<std::uint8_t>(code));
    auto it = names_.find(code);
    putU8(b, r + 1, it == names_.end() ? 1 : 0);  // 1: no name in this record
    if (it != names_.end())
      for (std::size_t i = 0; i < 36 && i < it->second.size(); ++i)
        putU8(b, r + 4 + i, static_cast<std::uint8_t>(it->second[i]));
  }
  return b;
}

}  // namespace bv::test
