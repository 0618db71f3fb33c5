// RIFF WAVE files. "RIFF" at 0 and "WAVE" at 8; chunks from offset 12: a four-byte
// identifier, a little-endian 32-bit length and the body, odd lengths padded by one byte.
// The samples follow the "data" chunk header; its length limits them.

#include <algorithm>
#include <cstring>

#include "player/AdpcmFormat.h"
#include "player/Readers.h"

namespace tunvox {
namespace {

constexpr std::uint64_t kRiffFirstChunk = 12;
constexpr std::size_t kRiffFormType = 8;
constexpr std::uint16_t kTagPcm = 1;
constexpr std::uint16_t kTagMsAdpcm = 2;

// Reads the "fmt " body into the format block. Only as much as the file holds and
// the format can use is kept; the block is padded with zeros to its fixed fields, and
// the coefficient count is cut to the pairs actually stored, so the decoder never looks
// past the block.
void readFormatBlock(std::vector<std::uint8_t>& block, ByteSource& in, std::uint64_t length) {
  const std::uint64_t start = in.tell();
  const std::uint64_t available = in.length() > start ? in.length() - start : 0;
  const std::size_t keep = static_cast<std::size_t>(std::min<std::uint64_t>(
      {length, available, static_cast<std::uint64_t>(kFmtMaxBytes)}));
  block.assign(std::max(keep, kFmtCoefs), 0);
  const std::size_t got = in.read(block.data(), keep);
  in.seek(start + length);
  const std::size_t pairsStored = got > kFmtCoefs ? (got - kFmtCoefs) / kFmtCoefPairBytes : 0;
  const AdpcmFormatView fmt{block};
  if (fmt.numCoef() > pairsStored)
    putLe16Within(block, kFmtNumCoef, static_cast<std::uint16_t>(pairsStored));
}

}  // namespace

Reading readWave(SoundFile& file, SoundFormat f) {
  if (std::memcmp(file.header.data(), "RIFF", 4) != 0 ||
      std::memcmp(file.header.data() + kRiffFormType, "WAVE", 4) != 0)
    return {ReadResult::NotRecognised, std::move(f)};
  f.type = "wav";
  ByteSource& in = file.in;
  in.seek(kRiffFirstChunk);
  std::uint8_t chunk[8];
  while (true) {
    if (in.read(chunk, sizeof chunk) != sizeof chunk) {
      // No "data" chunk: recognised, nothing to play.
      f.dataBytes = 0;
      f.adpcmBytes = 0;
      return {ReadResult::Recognised, std::move(f)};
    }
    const std::uint32_t stored = le32At(chunk, 4);
    if (std::memcmp(chunk, "data", 4) == 0) {
      f.dataBytes = stored;
      f.adpcmBytes = stored;
      return {ReadResult::Recognised, std::move(f)};
    }
    const std::uint64_t length = static_cast<std::uint64_t>(stored) + (stored & 1);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < kFmtCommonBytes) {
        f.type = nullptr;
        return {ReadResult::NotRecognised, std::move(f)};
      }
      readFormatBlock(f.adpcmFormat, in, length);
      f.pcmFormat.fill(0);
      const AdpcmFormatView fmt{f.adpcmFormat};
      if (fmt.bitsPerSample() == 16) {
        f.style = Encoding::Signed;
        f.size = SampleSize::Bits16Little;
      }
      if (fmt.formatTag() == kTagMsAdpcm) {
        f.style = Encoding::MsAdpcm;
        putLe16Within(f.pcmFormat, kPcmBitsPerSample, 8);
      } else if (fmt.formatTag() != kTagPcm) {
        f.type = nullptr;
        return {ReadResult::NotRecognised, std::move(f)};
      }
      if (fmt.channels() > 1) f.stereo = true;
      if (f.speed == 0) f.speed = static_cast<std::uint16_t>(fmt.samplesPerSec());
    } else {
      in.skip(length);  // "LIST" and everything else
    }
  }
}

}  // namespace tunvox
