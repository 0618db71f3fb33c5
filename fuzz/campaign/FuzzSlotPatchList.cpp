// The patch list kept with a campaign slot: any bytes give non-empty UTF-8 entries.

#include "campaign/SlotOperations.h"
#include "core/Text.h"
#include "support/MemoryGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::MemoryGame g;
  g.fs.clear();
  g.fs.addDir("pilots\\campgn07");
  g.fs.put(bv::slotPatchList(7), data, size);
  for (const auto& entry : bv::readPatchList(g.fs, bv::slotPatchList(7)))
    BVFUZZ_REQUIRE(!entry.empty() && bv::isValidUtf8(entry) && entry.find('\r') == std::string::npos);
  return 0;
}
