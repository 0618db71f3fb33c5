// The silent sound that mutes a game sound when copied over it.

#include <vector>

#include "assetgen/Registry.h"
#include "assetgen/Wave.h"

namespace {

void writeBlank(const std::filesystem::path& out) {
  // A tenth of a second of silence: short enough to cost nothing, long enough for
  // any player to accept.
  std::vector<float> silence(bvtools::kSoundRate / 10, 0.0f);
  bvtools::saveSound(out / "blank.wav", silence);
}

}  // namespace

BV_ASSETS(settings, writeBlank);
