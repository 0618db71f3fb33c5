#pragma once
// Small helpers shared by the campaign data tests.

#include <string>

#include "core/GameFs.h"
#include "core/Slots.h"
#include "support/CampaignFileBuilder.h"
#include "support/FaultyFs.h"
#include "support/GameFolder.h"

namespace bv::test {

inline void writeSlot(GameFolder& g, int slot, const CampaignFileBuilder& c) {
  g.write(slotNames(slot).campaignFile, c.build());
}

inline std::string campaignFile(int slot) { return slotNames(slot).campaignFile; }

// Writes fail, as on a file the game holds open.
inline FaultyFs& lockWrites(FaultyFs& fs) {
  return fs.fail(FsOp::WriteAt, {}, "the file is locked").fail(FsOp::WriteWhole, {}, "the file is locked");
}

}  // namespace bv::test
