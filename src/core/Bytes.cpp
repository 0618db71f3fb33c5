#include "core/Bytes.h"

namespace bv {

std::uint8_t u8At(const Bytes& b, std::size_t off) { return byteAt(b, off); }

std::uint16_t u16At(const Bytes& b, std::size_t off) { return le16At(b, off); }

std::uint32_t u32At(const Bytes& b, std::size_t off) { return le32At(b, off); }

std::string textAt(const Bytes& b, std::size_t off, std::size_t width) {
  std::string s(width, '\0');
  for (std::size_t i = 0; i < width; ++i) s[i] = static_cast<char>(u8At(b, off + i));
  return s;
}

void putU8(Bytes& b, std::size_t off, std::uint8_t v) { putU8Growing(b, off, v); }

void putU16(Bytes& b, std::size_t off, std::uint16_t v) { putLe16Growing(b, off, v); }

void putU32(Bytes& b, std::size_t off, std::uint32_t v) { putLe32Growing(b, off, v); }

void putText(Bytes& b, std::size_t off, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    putU8(b, off + i, static_cast<std::uint8_t>(text[i]));
}

Bytes u16Bytes(std::uint16_t v) {
  return {static_cast<std::uint8_t>(v & 0xff), static_cast<std::uint8_t>(v >> 8)};
}

Bytes u32Bytes(std::uint32_t v) {
  Bytes b;
  putU32(b, 0, v);
  return b;
}

Bytes toBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string toString(const Bytes& b) { return std::string(b.begin(), b.end()); }

std::string starredText(const Bytes& b, std::size_t off, std::size_t width) {
  std::string s = textAt(b, off, width);
  auto star = s.find('*');
  return star == std::string::npos ? s : s.substr(0, star);
}

}  // namespace bv
