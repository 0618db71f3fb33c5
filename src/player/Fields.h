#pragma once
// Fixed-width integer fields in byte buffers, in both byte orders. Every read is
// bounds-checked: bytes past the end of the buffer read as zero.

#include <cstddef>
#include <cstdint>
#include <span>

namespace tunvox {

inline std::uint8_t byteAt(std::span<const std::uint8_t> b, std::size_t off) {
  return off < b.size() ? b[off] : 0;
}

inline std::uint16_t le16At(std::span<const std::uint8_t> b, std::size_t off) {
  return static_cast<std::uint16_t>(byteAt(b, off) | byteAt(b, off + 1) << 8);
}

inline std::uint16_t be16At(std::span<const std::uint8_t> b, std::size_t off) {
  return static_cast<std::uint16_t>(byteAt(b, off) << 8 | byteAt(b, off + 1));
}

inline std::uint32_t le32At(std::span<const std::uint8_t> b, std::size_t off) {
  return static_cast<std::uint32_t>(le16At(b, off)) |
         static_cast<std::uint32_t>(le16At(b, off + 2)) << 16;
}

inline std::uint32_t be32At(std::span<const std::uint8_t> b, std::size_t off) {
  return static_cast<std::uint32_t>(be16At(b, off)) << 16 | be16At(b, off + 2);
}

inline void putLe16(std::span<std::uint8_t> b, std::size_t off, std::uint16_t v) {
  if (off + 1 < b.size()) {
    b[off] = static_cast<std::uint8_t>(v);
    b[off + 1] = static_cast<std::uint8_t>(v >> 8);
  }
}

inline std::uint32_t swapl(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

}  // namespace tunvox
