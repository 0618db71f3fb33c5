// GameFs::listLinks, apart from the copies and writes of GameFs.cpp: a listing that
// looks at the entries themselves rather than at what they point to.

#include <algorithm>

#include "core/GameFs.h"
#include "core/GamePath.h"

namespace bv {

std::vector<std::string> GameFs::listLinks(std::string_view folder) const {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(resolve(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (it->is_symlink(e2)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return toLowerAscii(a) < toLowerAscii(b); });
  return names;
}

}  // namespace bv
