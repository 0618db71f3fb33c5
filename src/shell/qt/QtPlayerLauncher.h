#pragma once

#include <QString>

#include "core/PlayerLauncher.h"

namespace bv {

// Starts tunvox beside bv11's own executable, the file as its one argument (no
// shell), in the program folder, without waiting.
class QtPlayerLauncher : public PlayerLauncher {
 public:
  bool play(const std::string& soundFile) override;
};

}  // namespace bv
