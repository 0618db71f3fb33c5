// A whole file through the readers and the buffer filler, the two buffers alternating as
// during playback, until the data is exhausted. The first byte picks the command-line
// encoding and whether the device took stereo.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <streambuf>
#include <vector>

#include "player/Adpcm.h"
#include "player/AdpcmFormat.h"
#include "player/Filler.h"
#include "player/Readers.h"
#include "player/StartUp.h"

namespace {
class NullBuffer : public std::streambuf {
protected:
  int overflow(int c) override { return c; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tunvox;
  if (size < 1 + kHeaderBytes) return 0;
  static NullBuffer nullBuffer;
  static std::ostream nowhere(&nullBuffer);
  const std::uint8_t options = data[0];
  MemorySource in({data + 1, size - 1});
  MemorySource samples({data + 1, size - 1});
  Header header{};
  in.read(header.data(), kHeaderBytes);
  SoundFormat settings;
  settings.style = static_cast<Encoding>((options & 3) % 3);
  SoundFile file{in, header, nowhere};
  const Reading r = runReaders(file, settings);
  if (r.result == ReadResult::EndProgram) return 0;
  const SoundFormat& format = r.format;
  if (format.style == Encoding::MsAdpcm && adpcmFormatProblem(format.adpcmFormat)) return 0;
  samples.seek(format.dataStart);
  const bool mixDown = format.stereo && (options & 4) == 0;  // else a stereo device
  const std::uint32_t bufferSize = streamingBufferSize(format);
  Filler filler(format, samples, bufferSize, mixDown);
  if (!filler.allocate()) return 0;
  std::vector<std::uint8_t> buffers[2] = {std::vector<std::uint8_t>(bufferSize), std::vector<std::uint8_t>(bufferSize)};
  for (int blk = 0;; blk ^= 1) {
    const std::int32_t n = filler.fill(buffers[blk].data());
    if (n == 0) break;
    if (n < 0 || static_cast<std::uint32_t>(n) > bufferSize) __builtin_trap();
  }
  return 0;
}
