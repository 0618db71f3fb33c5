// The reader chain over arbitrary bytes, as start-up runs it over a file.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <streambuf>

#include "player/Adpcm.h"
#include "player/Readers.h"

namespace {
class NullBuffer : public std::streambuf {
protected:
  int overflow(int c) override { return c; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tunvox;
  if (size < kHeaderBytes) return 0;
  static NullBuffer nullBuffer;
  static std::ostream nowhere(&nullBuffer);
  MemorySource in({data, size});
  PlayerState st;
  st.diagnostics = &nowhere;
  st.infile = &in;
  in.read(st.header.data(), kHeaderBytes);
  if (runReaders(st) == ReadResult::Recognised && st.style == Encoding::MsAdpcm)
    static_cast<void>(adpcmFormatProblem(st.adpcm_data));
  return 0;
}
