#include "core/TemporaryLeftovers.h"

#include "core/GameFs.h"

namespace bv {

int removeTemporaryLeftovers(GameFs& fs) {
  // The program folder is the program's own, and so are the game's folders below
  // it that patches, transfers and backups write; the game folder itself holds
  // only the settings files the program rewrites.
  struct Where {
    const char* folder;
    bool below;
  };
  static constexpr Where kFolders[] = {
      {".", true}, {"..\\data", true}, {"..\\campaign", true}, {"..\\shellsnd", true}, {"..", false},
  };
  int removed = 0;
  for (const auto& w : kFolders) removed += fs.removeTemporaryFiles(w.folder, w.below);
  return removed;
}

}  // namespace bv
