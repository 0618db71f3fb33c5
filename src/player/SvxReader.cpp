// IFF "FORM" files of type AIFF or 8SVX. Chunks from offset 12: a four-byte identifier,
// a big-endian 32-bit length and the body, odd lengths padded by one byte. The samples
// follow the "BODY" (8SVX) or "SSND" (AIFF) chunk header and run to the end of the file.

#include <cstring>

#include "player/Readers.h"

namespace tunvox {
namespace {

constexpr std::uint64_t kIffFirstChunk = 12;
constexpr std::size_t kIffFormType = 8;
constexpr std::uint64_t kVhdrRepeatFields = 12;  // one-shot, repeat, per-cycle samples
constexpr std::uint64_t kCommLength = 18;
constexpr std::uint64_t kSsndFields = 12;  // length, offset, block size

std::uint16_t readBe16(ByteSource& in) {
  std::uint8_t b[2] = {0, 0};
  in.read(b, 2);
  return be16At(b, 0);
}

bool idIs(const std::uint8_t* id, const char* name) { return std::memcmp(id, name, 4) == 0; }

}  // namespace

Reading readSvx(SoundFile& file, SoundFormat f) {
  std::uint8_t* id = file.header.data();
  if (!idIs(id, "FORM")) return {ReadResult::NotRecognised, std::move(f)};
  if (idIs(id + kIffFormType, "AIFF")) {
    f.type = "aiff";
  } else if (idIs(id + kIffFormType, "8SVX")) {
    f.type = "8svx";
  } else {
    return {ReadResult::NotRecognised, std::move(f)};
  }
  f.style = Encoding::Signed;
  ByteSource& in = file.in;
  in.seek(kIffFirstChunk);
  while (true) {
    // The identifier lands in the header, where the following readers see it.
    if (in.read(id, 4) != 4) break;
    if (idIs(id, "BODY") || idIs(id, "SSND")) break;
    std::uint8_t lenBytes[4] = {0, 0, 0, 0};
    in.read(lenBytes, 4);
    std::uint64_t length = be32At(lenBytes, 0);
    length += length & 1;
    if (idIs(id, "VHDR")) {
      in.skip(kVhdrRepeatFields);
      const std::uint16_t rate = readBe16(in);
      if (f.speed == 0) f.speed = rate;
      in.skip(1);  // octave count
      const int compression = in.getByte();
      if (compression > 0) {
        file.diagnostics << "Unsupported compression\n";
        return {ReadResult::EndProgram, std::move(f)};
      }
      in.skip(4);  // volume
    } else if (idIs(id, "COMM")) {
      if (length != kCommLength) return {ReadResult::NotRecognised, std::move(f)};
      if ((readBe16(in) & 0xFF) == 2) f.stereo = true;
      in.skip(4);  // sample frames
      if ((readBe16(in) & 0xFF) == 16) f.size = SampleSize::Bits16Big;
      std::uint8_t rate[10] = {};
      in.read(rate, sizeof rate);
      f.speed = static_cast<std::uint16_t>(truncateIeeeExtendedTo32(rate));
    } else {
      in.skip(length);
    }
  }
  if (idIs(id, "BODY")) {
    in.skip(4);
    return {ReadResult::Recognised, std::move(f)};
  }
  if (idIs(id, "SSND")) {
    in.skip(kSsndFields);
    return {ReadResult::Recognised, std::move(f)};
  }
  f.type = nullptr;
  return {ReadResult::NotRecognised, std::move(f)};
}

}  // namespace tunvox
