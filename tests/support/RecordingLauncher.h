#pragma once

#include <string>
#include <vector>

#include "core/PlayerLauncher.h"

namespace bv::test {

// Records the sound files the program would have played.
class RecordingLauncher : public PlayerLauncher {
 public:
  bool play(const std::string& soundFile) override {
    played.push_back(soundFile);
    return true;
  }
  std::vector<std::string> played;
};

}  // namespace bv::test
