// Creative Voice files: the 19-byte signature, the offset of the first block as a
// little-endian 16-bit value at 20, then blocks of a type byte, a 24-bit little-endian
// length and a body. The samples are unsigned bytes from the first sound block to the
// end of the file.

#include <cstring>

#include "player/Readers.h"

namespace tunvox {
namespace {

constexpr char kVocSignature[] = "Creative Voice File";
constexpr std::size_t kVocFirstBlockOffset = 20;  // u16

enum VocBlock : int {
  kTerminator = 0,
  kSoundData = 1,
  kSoundContinue = 2,
  kSilence = 3,
  kMarker = 4,
  kText = 5,
  kRepeatStart = 6,
  kRepeatEnd = 7,
  kExtended = 8,
};

std::uint32_t readLe(ByteSource& in, int bytes) {
  std::uint8_t b[4] = {0, 0, 0, 0};
  in.read(b, static_cast<std::size_t>(bytes));
  return le32At(b, 0);
}

}  // namespace

Reading readVoc(SoundFile& file, SoundFormat f) {
  if (std::memcmp(file.header.data(), kVocSignature, sizeof kVocSignature - 1) != 0)
    return {ReadResult::NotRecognised, std::move(f)};
  f.type = "voc";
  ByteSource& in = file.in;
  in.seek(le16At(file.header, kVocFirstBlockOffset));
  int type = kExtended;
  while (!in.atEnd() && type > kSoundContinue) {
    type = in.getByte();
    if (type <= kTerminator) break;  // the terminator, or the end of the file
    const std::uint32_t length = readLe(in, 3);
    switch (type) {
      case kSoundData: {
        const std::uint32_t v = readLe(in, 2);
        if (f.speed == 0) {
          f.speed = static_cast<std::uint16_t>(v > 0x500 ? 256000000u / (65536u - v)
                                                          : 1000000u / (256u - (v & 0xFF)));
        }
        break;
      }
      case kSoundContinue: break;
      case kSilence: in.skip(3); break;
      case kMarker: in.skip(2); break;
      case kText: in.skip(length); break;
      case kRepeatStart: in.skip(2); break;
      case kRepeatEnd: break;
      case kExtended: {
        const std::uint32_t t = readLe(in, 2);
        in.skip(1);  // pack code
        const int mode = in.getByte();
        f.stereo = mode > 0;
        if (f.speed == 0) {
          const std::uint32_t rate = 256000000u / (65536u - t);
          f.speed = static_cast<std::uint16_t>(f.stereo ? rate / 2 : rate);
        }
        break;
      }
      default: break;
    }
  }
  return {ReadResult::Recognised, std::move(f)};
}

}  // namespace tunvox
