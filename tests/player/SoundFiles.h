#pragma once
// Builders for sound files, written byte by byte in the tests. Each builder starts from a
// minimal valid file; the caller changes what the test is about.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tunvox::test {

using Bytes = std::vector<std::uint8_t>;

class ByteWriter {
public:
  ByteWriter& text(std::string_view s);
  ByteWriter& u8(std::uint8_t v);
  ByteWriter& le16(std::uint16_t v);
  ByteWriter& le32(std::uint32_t v);
  ByteWriter& be16(std::uint16_t v);
  ByteWriter& be32(std::uint32_t v);
  ByteWriter& le24(std::uint32_t v);
  ByteWriter& bytes(const Bytes& b);
  ByteWriter& bytes(std::initializer_list<std::uint8_t> b);
  ByteWriter& fill(std::size_t n, std::uint8_t v);
  // Pads with zeros up to the given size.
  ByteWriter& padTo(std::size_t n);
  const Bytes& done() const { return b_; }
  std::size_t size() const { return b_.size(); }

private:
  Bytes b_;
};

// n bytes counting up from `first`, wrapping at 256.
Bytes ramp(std::size_t n, std::uint8_t first = 0, std::uint8_t step = 1);

// RIFF WAVE: chunks with little-endian lengths, odd bodies padded.
Bytes riffChunk(std::string_view id, const Bytes& body);
Bytes waveFile(std::initializer_list<Bytes> chunks);
Bytes pcmFormat(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits);
// A Microsoft ADPCM format body with the given coefficient pairs.
Bytes adpcmFormat(std::uint16_t channels, std::uint32_t rate, std::uint16_t blockAlign,
                  std::uint16_t samplesPerBlock, std::uint16_t numCoef,
                  const std::vector<std::pair<std::int16_t, std::int16_t>>& coefs);
// The seven standard predictor pairs.
Bytes standardAdpcmFormat(std::uint16_t channels, std::uint32_t rate, std::uint16_t blockAlign,
                          std::uint16_t samplesPerBlock);

// IFF: chunks with big-endian lengths, odd bodies padded.
Bytes iffChunk(std::string_view id, const Bytes& body);
Bytes iffFile(std::string_view formType, std::initializer_list<Bytes> chunks);
Bytes aiffComm(std::uint16_t channels, std::uint32_t frames, std::uint16_t bits,
               std::initializer_list<std::uint8_t> extendedRate);
Bytes svxVhdr(std::uint16_t rate, std::uint8_t compression);

// AU with big-endian fields (".snd") or the same fields byte-reversed ("dns.").
Bytes auFile(bool littleEndian, std::uint32_t headerSize, std::uint32_t encoding,
             std::uint32_t rate, std::uint32_t channels, const Bytes& samples);

// A Creative Voice file whose first block lies at offset 26.
Bytes vocFile(std::initializer_list<Bytes> blocks, const Bytes& samples);
Bytes vocBlock(std::uint8_t type, const Bytes& body);

// A module: title, order table with the given entries (the rest 0), "M.K.", then zeros
// up to `totalSize`.
Bytes modFile(std::initializer_list<std::uint8_t> orders, std::size_t totalSize);

// The known ADPCM block of the decoder tests: mono, predictor 1 (512, -256), step 512,
// samples 4096 and 2048, then codes 1 and -8. Decodes to 2048, 4096, 6656, 5536.
Bytes knownAdpcmBlock();
inline constexpr std::uint16_t kKnownBlockAlign = 8;
inline constexpr std::uint16_t kKnownSamplesPerBlock = 4;

}  // namespace tunvox::test
