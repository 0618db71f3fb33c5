// SNDT files: "SOUND" at 0, the sample rate as a little-endian 16-bit value at 20, the
// samples from offset 124.

#include <cstring>

#include "player/Readers.h"

namespace tunvox {
namespace {
constexpr std::size_t kSndtRate = 20;          // u16
constexpr std::uint64_t kSndtSamples = 124;
}  // namespace

ReadResult readSndt(PlayerState& st) {
  if (std::memcmp(st.header.data(), "SOUND", 5) != 0) return ReadResult::NotRecognised;
  st.type = "sndt";
  if (st.speed == 0) st.speed = le16At(st.header, kSndtRate);
  st.infile->seek(kSndtSamples);
  return ReadResult::Recognised;
}

}  // namespace tunvox
