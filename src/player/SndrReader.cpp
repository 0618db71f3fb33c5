// SNDR files: two zero bytes, the sample rate (4000 to 25000) as a little-endian 16-bit
// value at 2, the samples from offset 8.

#include "player/Readers.h"

namespace tunvox {
namespace {
constexpr std::size_t kSndrRate = 2;  // u16
constexpr std::uint16_t kSndrMinRate = 4000;
constexpr std::uint16_t kSndrMaxRate = 25000;
constexpr std::uint64_t kSndrSamples = 8;
}  // namespace

Reading readSndr(SoundFile& file, SoundFormat f) {
  const std::uint16_t rate = le16At(file.header, kSndrRate);
  if (file.header[0] != 0 || file.header[1] != 0 || rate < kSndrMinRate || rate > kSndrMaxRate)
    return {ReadResult::NotRecognised, std::move(f)};
  f.type = "sndr";
  if (f.speed == 0) f.speed = rate;
  file.in.seek(kSndrSamples);
  return {ReadResult::Recognised, std::move(f)};
}

}  // namespace tunvox
