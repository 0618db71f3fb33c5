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

// Reads the "fmt " body into the state's format block. Only as much as the file holds and
// the format can use is kept; the block is padded with zeros to its fixed fields, and
// the coefficient count is cut to the pairs actually stored, so the decoder never looks
// past the block.
void readFormatBlock(PlayerState& st, ByteSource& in, std::uint64_t length) {
  const std::uint64_t start = in.tell();
  const std::uint64_t available = in.length() > start ? in.length() - start : 0;
  const std::size_t keep = static_cast<std::size_t>(std::min<std::uint64_t>(
      {length, available, static_cast<std::uint64_t>(kFmtMaxBytes)}));
  st.adpcm_data.assign(std::max(keep, kFmtCoefs), 0);
  const std::size_t got = in.read(st.adpcm_data.data(), keep);
  in.seek(start + length);
  const std::size_t pairsStored = got > kFmtCoefs ? (got - kFmtCoefs) / kFmtCoefPairBytes : 0;
  const AdpcmFormatView fmt{st.adpcm_data};
  if (fmt.numCoef() > pairsStored)
    putLe16Within(st.adpcm_data, kFmtNumCoef, static_cast<std::uint16_t>(pairsStored));
}

}  // namespace

ReadResult readWave(PlayerState& st) {
  if (std::memcmp(st.header.data(), "RIFF", 4) != 0 ||
      std::memcmp(st.header.data() + kRiffFormType, "WAVE", 4) != 0)
    return ReadResult::NotRecognised;
  st.type = "wav";
  ByteSource& in = *st.infile;
  in.seek(kRiffFirstChunk);
  std::uint8_t chunk[8];
  while (true) {
    if (in.read(chunk, sizeof chunk) != sizeof chunk) {
      // No "data" chunk: recognised, nothing to play.
      st.data_bytes = 0;
      st.adpcm_bytes = 0;
      return ReadResult::Recognised;
    }
    const std::uint32_t stored = le32At(chunk, 4);
    if (std::memcmp(chunk, "data", 4) == 0) {
      st.data_bytes = stored;
      st.adpcm_bytes = stored;
      return ReadResult::Recognised;
    }
    const std::uint64_t length = static_cast<std::uint64_t>(stored) + (stored & 1);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < kFmtCommonBytes) {
        st.type = nullptr;
        return ReadResult::NotRecognised;
      }
      readFormatBlock(st, in, length);
      st.pcm_data.fill(0);
      const AdpcmFormatView fmt{st.adpcm_data};
      if (fmt.bitsPerSample() == 16) {
        st.style = Encoding::Signed;
        st.size = SampleSize::Bits16Little;
      }
      if (fmt.formatTag() == kTagMsAdpcm) {
        st.style = Encoding::MsAdpcm;
        putLe16Within(st.pcm_data, kPcmBitsPerSample, 8);
      } else if (fmt.formatTag() != kTagPcm) {
        st.type = nullptr;
        return ReadResult::NotRecognised;
      }
      if (fmt.channels() > 1) st.stereo = true;
      if (st.speed == 0) st.speed = static_cast<std::uint16_t>(fmt.samplesPerSec());
    } else {
      in.skip(length);  // "LIST" and everything else
    }
  }
}

}  // namespace tunvox
