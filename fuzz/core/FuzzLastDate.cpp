// lastdate.txt: any bytes read as 0 or a date below 1000000, which the writer
// stores so that it reads back unchanged.

#include "core/LastDate.h"
#include "support/MemoryGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::MemoryGame g;
  g.fs.clear();
  g.fs.put(bv::kLastDateFile, data, size);
  bv::GameDate date = bv::readLastDate(g.fs);
  BVFUZZ_REQUIRE(date < 1000000);
  BVFUZZ_REQUIRE(bv::writeLastDate(g.fs, date));
  BVFUZZ_REQUIRE(bv::readLastDate(g.fs) == date);
  return 0;
}
