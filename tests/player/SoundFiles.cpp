/*
 * Builds sound file images in memory for the tests by chaining small writes. Each writer call
 * appends to one byte vector and returns the same writer, so a chain reads in file order.
 * Container builders collect the body in a writer of its own first, because its length must be
 * written in front of it. Chunk lengths are taken from the bytes really present, while format
 * values are written as the caller gives them, so a test can describe a header that contradicts
 * its data.
 */
#include "SoundFiles.h"

namespace tunvox::test {

ByteWriter& ByteWriter::text(std::string_view s) {
  b_.insert(b_.end(), s.begin(), s.end());
  return *this;
}
ByteWriter& ByteWriter::u8(std::uint8_t v) {
  b_.push_back(v);
  return *this;
}
// The low byte goes first: 0x1234 is stored as 34 12.
ByteWriter& ByteWriter::le16(std::uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
// The top eight bits are dropped, so 0x01020304 is stored as 04 03 02 and a length has to stay
// below 0x1000000.
ByteWriter& ByteWriter::le24(std::uint32_t v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF).u8((v >> 16) & 0xFF); }
ByteWriter& ByteWriter::le32(std::uint32_t v) { return le16(v & 0xFFFF).le16(v >> 16); }
ByteWriter& ByteWriter::be16(std::uint16_t v) { return u8(v >> 8).u8(v & 0xFF); }
ByteWriter& ByteWriter::be32(std::uint32_t v) { return be16(v >> 16).be16(v & 0xFFFF); }
ByteWriter& ByteWriter::bytes(const Bytes& b) {
  b_.insert(b_.end(), b.begin(), b.end());
  return *this;
}
ByteWriter& ByteWriter::bytes(std::initializer_list<std::uint8_t> b) {
  b_.insert(b_.end(), b.begin(), b.end());
  return *this;
}
ByteWriter& ByteWriter::fill(std::size_t n, std::uint8_t v) {
  b_.insert(b_.end(), n, v);
  return *this;
}
// Grows but never cuts: when more than n bytes are already there, nothing changes and whatever
// follows lands later than offset n.
ByteWriter& ByteWriter::padTo(std::size_t n) {
  if (b_.size() < n) b_.resize(n, 0);
  return *this;
}

Bytes ramp(std::size_t n, std::uint8_t first, std::uint8_t step) {
  Bytes b(n);
  // The sum is made in size_t and then cut to a byte, so ramp(3, 254) gives 254, 255, 0.
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(first + i * step);
  return b;
}

Bytes riffChunk(std::string_view id, const Bytes& body) {
  ByteWriter w;
  w.text(id).le32(static_cast<std::uint32_t>(body.size())).bytes(body);
  // The pad byte is not in the stored length: a 3-byte body has length 3 but the chunk takes 12
  // bytes.
  if (body.size() % 2 != 0) w.u8(0);
  return w.done();
}

Bytes waveFile(std::initializer_list<Bytes> chunks) {
  ByteWriter body;
  body.text("WAVE");
  for (const Bytes& c : chunks) body.bytes(c);
  // The length covers "WAVE" and the chunks, not the eight bytes before it. done() refers into the
  // temporary writer, and returning by value copies the bytes before that writer is destroyed.
  return ByteWriter().text("RIFF").le32(static_cast<std::uint32_t>(body.size())).bytes(body.done()).done();
}

Bytes pcmFormat(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  // Bytes per frame over all channels: 2 channels of 16 bits give 4, so 44100 Hz is stored with
  // 176400 bytes per second.
  const std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8);
  return ByteWriter().le16(tag).le16(channels).le32(rate).le32(rate * align).le16(align).le16(bits).done();
}

Bytes adpcmFormat(std::uint16_t channels, std::uint32_t rate, std::uint16_t blockAlign,
                  std::uint16_t samplesPerBlock, std::uint16_t numCoef,
                  const std::vector<std::pair<std::int16_t, std::int16_t>>& coefs) {
  // The extra size counts the two 16-bit fields and four bytes for each pair in coefs, so seven
  // pairs give 32. numCoef is written unchecked and may disagree with the pairs that follow. A
  // samplesPerBlock of 0 is stored as 0, but the byte rate then divides by 1.
  ByteWriter w;
  w.le16(2).le16(channels).le32(rate).le32(rate * blockAlign / (samplesPerBlock ? samplesPerBlock : 1))
      .le16(blockAlign).le16(4)
      .le16(static_cast<std::uint16_t>(4 + 4 * coefs.size()))  // cbSize
      .le16(samplesPerBlock).le16(numCoef);
  // The casts keep the two's complement bits: -256 is stored as 00 FF.
  for (auto [c1, c2] : coefs) w.le16(static_cast<std::uint16_t>(c1)).le16(static_cast<std::uint16_t>(c2));
  return w.done();
}

Bytes standardAdpcmFormat(std::uint16_t channels, std::uint32_t rate, std::uint16_t blockAlign,
                          std::uint16_t samplesPerBlock) {
  return adpcmFormat(channels, rate, blockAlign, samplesPerBlock, 7,
                     {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}});
}

Bytes iffChunk(std::string_view id, const Bytes& body) {
  ByteWriter w;
  w.text(id).be32(static_cast<std::uint32_t>(body.size())).bytes(body);
  if (body.size() % 2 != 0) w.u8(0);
  return w.done();
}

Bytes iffFile(std::string_view formType, std::initializer_list<Bytes> chunks) {
  ByteWriter body;
  body.text(formType);
  for (const Bytes& c : chunks) body.bytes(c);
  return ByteWriter().text("FORM").be32(static_cast<std::uint32_t>(body.size())).bytes(body.done()).done();
}

Bytes aiffComm(std::uint16_t channels, std::uint32_t frames, std::uint16_t bits,
               std::initializer_list<std::uint8_t> extendedRate) {
  // extendedRate is copied as it stands; its length is not checked or padded.
  return ByteWriter().be16(channels).be32(frames).be16(bits).bytes(extendedRate).done();
}

Bytes svxVhdr(std::uint16_t rate, std::uint8_t compression) {
  return ByteWriter()
      .be32(0).be32(0).be32(0)  // one-shot, repeat, samples per cycle
      .be16(rate)
      .u8(1)                     // octaves
      .u8(compression)
      .be32(0x10000)             // volume
      .done();
}

Bytes auFile(bool littleEndian, std::uint32_t headerSize, std::uint32_t encoding,
             std::uint32_t rate, std::uint32_t channels, const Bytes& samples) {
  ByteWriter w;
  auto field = [&](std::uint32_t v) {
    if (littleEndian) w.le32(v); else w.be32(v);
  };
  w.text(littleEndian ? "dns." : ".snd");
  field(headerSize);
  field(static_cast<std::uint32_t>(samples.size()));
  field(encoding);
  field(rate);
  field(channels);
  // The header takes at least 24 bytes, the magic and five fields, even when the headerSize field
  // claims less. A headerSize of 28 adds four zero bytes before the samples.
  w.padTo(headerSize < 24 ? 24 : headerSize);
  return w.bytes(samples).done();
}

Bytes vocBlock(std::uint8_t type, const Bytes& body) {
  return ByteWriter().u8(type).le24(static_cast<std::uint32_t>(body.size())).bytes(body).done();
}

Bytes vocFile(std::initializer_list<Bytes> blocks, const Bytes& samples) {
  ByteWriter w;
  // The text and the bytes after it come to 19 + 1 + 6 = 26, which is where the first block
  // starts. No end block is added, so a caller that needs one passes it.
  w.text("Creative Voice File").u8(0x1A)
      .le16(26)       // first block
      .le16(0x010A)   // version
      .le16(0x1129);  // version check
  for (const Bytes& b : blocks) w.bytes(b);
  return w.bytes(samples).done();
}

Bytes modFile(std::initializer_list<std::uint8_t> orders, std::size_t totalSize) {
  ByteWriter w;
  // The entry count lies at offset 950 and the table at 952. Its 128 bytes end at 1080, where
  // "M.K." goes; more than 128 orders would push the mark back.
  w.text("test song").padTo(950).u8(static_cast<std::uint8_t>(orders.size())).u8(127);
  w.bytes(orders).padTo(1080).text("M.K.").padTo(totalSize);
  return w.done();
}

Bytes knownAdpcmBlock() {
  // Sample 2 is the older one and comes out first. Code 1 gives (4096 * 512 - 2048 * 256) / 256 +
  // 1 * 512 = 6656. The step then becomes 460, and code -8 gives 9216 - 3680 = 5536.
  return ByteWriter()
      .u8(1)       // predictor index: (512, -256)
      .le16(512)   // initial step
      .le16(4096)  // sample 1
      .le16(2048)  // sample 2
      .u8(0x18)    // codes 1 and -8
      .done();
}

}  // namespace tunvox::test
