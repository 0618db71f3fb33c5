// Sun/NeXT AU and SND files, and the older DEC variant with byte-reversed fields.
//   0 magic ".snd" / ".sd\0" (fields big-endian) or "dns." / "\0ds." (little-endian)
//   4 header size   8 data size (unused)   12 encoding   16 sample rate   20 channels
//  24 annotation up to the header size, then the samples to the end of the file

#include <cstring>

#include "player/Readers.h"

namespace tunvox {
namespace {

constexpr std::uint32_t kAuMinHeader = 24;
constexpr std::uint32_t kAuMuLaw = 1;
constexpr std::uint32_t kAuLinear8 = 2;
constexpr std::uint32_t kAuLinear16 = 3;
constexpr std::uint32_t kAuStereo = 2;

bool magicIs(const Header& header, const char (&m)[5]) {
  return std::memcmp(header.data(), m, 4) == 0;
}

}  // namespace

std::uint32_t rlong(ByteSource& in, bool swap) {
  std::uint8_t b[4] = {0, 0, 0, 0};
  in.read(b, 4);
  return swap ? be32At(b, 0) : le32At(b, 0);
}

Reading readAu(SoundFile& file, SoundFormat f) {
  bool swap;
  if (magicIs(file.header, ".snd") || magicIs(file.header, ".sd\0")) {
    swap = true;
  } else if (magicIs(file.header, "dns.") || magicIs(file.header, "\0ds.")) {
    swap = false;
  } else {
    return {ReadResult::NotRecognised, std::move(f)};
  }
  ByteSource& in = file.in;
  std::ostream& diag = file.diagnostics;
  f.type = "au";
  rlong(in, swap);  // magic
  const std::uint32_t headerSize = rlong(in, swap);
  if (headerSize < kAuMinHeader) diag << ".AU header too small.";
  rlong(in, swap);  // data size: the samples run to the end of the file
  switch (rlong(in, swap)) {
    case kAuMuLaw: f.style = Encoding::MuLaw; break;
    case kAuLinear8: f.style = Encoding::Signed; break;
    case kAuLinear16:
      f.style = Encoding::Signed;
      f.size = SampleSize::Bits16Big;
      break;
    default: diag << "Unsupported encoding in .AU header.\n"; break;
  }
  const std::uint32_t rate = rlong(in, swap);
  if (f.speed == 0) f.speed = static_cast<std::uint16_t>(rate);
  if (rlong(in, swap) == kAuStereo) f.stereo = true;
  if (headerSize > kAuMinHeader) {
    // The annotation is skipped; a header that claims more bytes than the file holds is
    // reported once and the data (none) starts at the end.
    in.seek(headerSize);
    if (in.tell() > in.length()) diag << "Unexpected EOF in .AU header\n";
  }
  return {ReadResult::Recognised, std::move(f)};
}

}  // namespace tunvox
