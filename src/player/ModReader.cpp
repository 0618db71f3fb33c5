// Four-channel modules: a printable song title at 0, the 128-entry pattern order table at
// 952, "M.K." at 1080, the patterns (1024 bytes each) from 1084 + 4 and the instrument
// samples after the highest pattern. Only the samples are played, as one signed stream.

#include <algorithm>
#include <cstring>

#include "player/Readers.h"

namespace tunvox {
namespace {
constexpr std::uint64_t kModOrderTable = 952;  // 128 x u8 pattern numbers
constexpr std::size_t kModOrderEntries = 128;
constexpr std::uint64_t kModSignature = 1080;  // "M.K."
constexpr std::uint64_t kModPatterns = 1088;
constexpr std::uint64_t kModPatternBytes = 1024;
}  // namespace

Reading readMod(SoundFile& file, SoundFormat f) {
  ByteSource& in = file.in;
  const std::uint8_t first = file.header[0];
  std::uint8_t sig[4] = {0, 0, 0, 0};
  in.seek(kModSignature);
  if (first < 0x20 || first > 0x7E || in.read(sig, 4) != 4 || std::memcmp(sig, "M.K.", 4) != 0) {
    in.seek(0);
    return {ReadResult::NotRecognised, std::move(f)};
  }
  f.type = "mod";
  f.style = Encoding::Signed;
  std::uint8_t order[kModOrderEntries] = {};
  in.seek(kModOrderTable);
  in.read(order, sizeof order);
  int highest = 0;
  for (std::uint8_t entry : order) highest = std::max(highest, entry > 128 ? 0 : int{entry});
  in.seek(kModPatterns + kModPatternBytes * static_cast<std::uint64_t>(highest + 1));
  return {ReadResult::Recognised, std::move(f)};
}

}  // namespace tunvox
