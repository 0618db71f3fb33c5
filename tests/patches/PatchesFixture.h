#pragma once
// A game folder with patches for the patch manager's tests, and a snapshot of
// every file below the game folder to see exactly what an operation changed.

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "support/GameFolder.h"

namespace bv::test {

class PatchesGame : public GameFolder {
 public:
  PatchesGame() { session.prefs.backupsPerformed = true; }

  // A file of patches\<patch>\<rel>.
  void patchFile(const std::string& patch, const std::string& rel, const std::string& text) {
    write("patches\\" + patch + "\\" + rel, text);
  }

  // Relative path (forward slashes) -> contents, of every file below the game folder.
  std::map<std::string, std::string> snapshot(const std::string& below = "") const {
    std::map<std::string, std::string> out;
    std::error_code ec;
    auto base = gameDir() / below;
    for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file()) continue;
      auto rel = std::filesystem::relative(it->path(), gameDir()).generic_string();
      out[rel] = toString(fs.readAll(it->path().string()));
    }
    return out;
  }
};

// The paths whose contents differ between two snapshots (added, changed or gone).
inline std::set<std::string> changedPaths(const std::map<std::string, std::string>& before,
                                          const std::map<std::string, std::string>& after) {
  std::set<std::string> out;
  for (const auto& [p, c] : before) {
    auto it = after.find(p);
    if (it == after.end() || it->second != c) out.insert(p);
  }
  for (const auto& [p, c] : after)
    if (!before.count(p)) out.insert(p);
  return out;
}

}  // namespace bv::test
