#pragma once
// Small helpers shared by the campaign data tests.

#include <string>

#include "core/GameFs.h"
#include "core/Slots.h"
#include "support/CampaignFileBuilder.h"
#include "support/GameFolder.h"

namespace bv::test {

inline void writeSlot(GameFolder& g, int slot, const CampaignFileBuilder& c) {
  g.write(slotNames(slot).campaignFile, c.build());
}

inline std::string campaignFile(int slot) { return slotNames(slot).campaignFile; }

// A file layer whose writes fail, as on a file the game holds open.
class LockedFs : public GameFs {
 public:
  using GameFs::GameFs;
  FsResult writeAt(std::string_view, std::uint64_t, const Bytes&) override {
    return FsResult::failure(FsResult::Code::Failed, "the file is locked");
  }
  FsResult writeWhole(std::string_view, const Bytes&) override {
    return FsResult::failure(FsResult::Code::Failed, "the file is locked");
  }
};

}  // namespace bv::test
