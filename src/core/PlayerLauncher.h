#pragma once
// How bv11 starts the sound player: tunvox beside bv11's own executable, the sound
// file as its one argument (no shell), without waiting and reading no result.

#include <string>

namespace bv {

class PlayerLauncher {
 public:
  virtual ~PlayerLauncher() = default;
  // soundFile is a native path (GameFs::nativePath). Returns false when the player could not be started; callers ignore that.
  virtual bool play(const std::string& soundFile) = 0;
};

}  // namespace bv
