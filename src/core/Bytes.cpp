#include "core/Bytes.h"

namespace bv {

std::uint8_t u8At(const Bytes& b, std::size_t off) { return off < b.size() ? b[off] : 0; }

std::uint16_t u16At(const Bytes& b, std::size_t off) {
  return static_cast<std::uint16_t>(u8At(b, off) | (u8At(b, off + 1) << 8));
}

std::uint32_t u32At(const Bytes& b, std::size_t off) {
  return static_cast<std::uint32_t>(u16At(b, off)) |
         (static_cast<std::uint32_t>(u16At(b, off + 2)) << 16);
}

std::string textAt(const Bytes& b, std::size_t off, std::size_t width) {
  std::string s(width, '\0');
  for (std::size_t i = 0; i < width; ++i) s[i] = static_cast<char>(u8At(b, off + i));
  return s;
}

void putU8(Bytes& b, std::size_t off, std::uint8_t v) {
  if (off >= b.size()) b.resize(off + 1, 0);
  b[off] = v;
}

void putU16(Bytes& b, std::size_t off, std::uint16_t v) {
  putU8(b, off, static_cast<std::uint8_t>(v & 0xff));
  putU8(b, off + 1, static_cast<std::uint8_t>(v >> 8));
}

void putU32(Bytes& b, std::size_t off, std::uint32_t v) {
  putU16(b, off, static_cast<std::uint16_t>(v & 0xffff));
  putU16(b, off + 2, static_cast<std::uint16_t>(v >> 16));
}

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
