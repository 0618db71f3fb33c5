// A whole file through the readers and the buffer filler, the two buffers alternating as
// during playback, until the data is exhausted. The first byte picks the command-line
// encoding and whether the device took stereo.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <streambuf>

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
  PlayerState st;
  st.diagnostics = &nowhere;
  st.infile = &in;
  st.style = static_cast<Encoding>((options & 3) % 3);
  in.read(st.header.data(), kHeaderBytes);
  if (runReaders(st) == ReadResult::EndProgram) return 0;
  if (st.style == Encoding::MsAdpcm && adpcmFormatProblem(st.adpcm_data)) return 0;
  samples.seek(in.tell());
  st.infile2 = &samples;
  st.buffer2_size = streamingBufferSize(st);
  if ((options & 4) != 0) st.stereo = false;  // a stereo device
  st.lpData[0] = std::make_unique<std::uint8_t[]>(st.buffer2_size);
  st.lpData[1] = std::make_unique<std::uint8_t[]>(st.buffer2_size);
  if (st.style == Encoding::MsAdpcm) {
    const std::size_t block = AdpcmFormatView{st.adpcm_data}.blockAlign();
    st.filbuf = std::make_unique<std::uint8_t[]>(block);
    st.pcmbuf = std::make_unique<std::uint8_t[]>(4 * block);
  }
  for (int blk = 0; fill_block(st, blk) != 0; blk ^= 1) {
  }
  return 0;
}
