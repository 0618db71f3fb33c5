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
  // Returning the character counts as success, so the stream stays good while its output is
  // dropped.
  int overflow(int c) override { return c; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tunvox;
  // The header is read whole, so an input shorter than kHeaderBytes is skipped.
  if (size < kHeaderBytes) return 0;
  static NullBuffer nullBuffer;
  // Holds a pointer to nullBuffer, so it has to be declared after it.
  static std::ostream nowhere(&nullBuffer);
  MemorySource in({data, size});
  Header header{};
  in.read(header.data(), kHeaderBytes);
  SoundFile file{in, header, nowhere};
  const Reading r = runReaders(file, SoundFormat{});
  if (r.result == ReadResult::Recognised && r.format.style == Encoding::MsAdpcm)
    static_cast<void>(adpcmFormatProblem(r.format.adpcmFormat));
  return 0;
}
