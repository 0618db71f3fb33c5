// lastsave.dat: whatever the file holds, recording the last slot used changes only
// its two digits at offset 6 (a shorter file grows to hold them).

#include "core/CampaignFile.h"
#include "core/CampaignLayout.h"
#include "core/Slots.h"
#include "support/MemoryGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static bvfuzz::MemoryGame g;
  bv::Session& s = g.reset();
  // The first byte picks the slot; the rest is the file (none when it is empty).
  const int slot = data[0] % bv::kSlotCount;
  const bv::Bytes before(data + 1, data + size);
  if (!before.empty()) g.fs.put(bv::kLastSaveFile, before);

  bv::writeLastSave(s, slot);

  const bv::Bytes after = *g.fs.get(bv::kLastSaveFile);
  const std::size_t at = bv::campaign::kLastSaveSlot;
  BVFUZZ_REQUIRE(after.size() == std::max(before.size(), at + 2));
  const std::string digits = bv::slotDigits(slot);
  BVFUZZ_REQUIRE(after[at] == digits[0] && after[at + 1] == digits[1]);
  for (std::size_t i = 0; i < after.size(); ++i)
    if (i < at || i >= at + 2) BVFUZZ_REQUIRE(after[i] == (i < before.size() ? before[i] : 0));
  return 0;
}
