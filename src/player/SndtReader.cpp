// SNDT files: "SOUND" at 0, the sample rate as a little-endian 16-bit value at 20, the
// samples from offset 124.

#include <cstring>

#include "player/Readers.h"

namespace tunvox {
namespace {
constexpr std::size_t kSndtRate = 20;          // u16
constexpr std::uint64_t kSndtSamples = 124;
}  // namespace

Reading readSndt(SoundFile& file, SoundFormat f) {
  if (std::memcmp(file.header.data(), "SOUND", 5) != 0) return {ReadResult::NotRecognised, std::move(f)};
  f.type = "sndt";
  if (f.speed == 0) f.speed = le16At(file.header, kSndtRate);
  file.in.seek(kSndtSamples);
  return {ReadResult::Recognised, std::move(f)};
}

}  // namespace tunvox
