// The ADPCM decoder on its own: the first two bytes give the length of the format block
// that follows, the rest is encoded data decoded at both output widths.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "player/Adpcm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::size_t fmtLen = static_cast<std::size_t>(data[0] | data[1] << 8);
  data += 2;
  size -= 2;
  if (fmtLen > size) fmtLen = size;
  const std::vector<std::uint8_t> fmt(data, data + fmtLen);
  const std::vector<std::uint8_t> src(data + fmtLen, data + size);
  std::vector<std::uint8_t> dst(4 * src.size() + 1);
  for (std::uint8_t bits : {8, 16}) {
    std::uint8_t pcm[16] = {};
    pcm[14] = bits;
    const std::uint32_t n = tunvox::adpcmDecode4Bit(fmt, src.data(), pcm, dst.data(),
                                                    static_cast<std::uint32_t>(src.size()));
    if (n > dst.size()) __builtin_trap();
  }
  return 0;
}
