#pragma once
// Fixed-width integer fields at byte offsets: the one byte coding of both programs (the
// manager's game files, the player's sound files). Reads are bounds-checked: bytes past
// the end of the buffer read as zero, as files are read by position and may be short.
//
// A write past the end follows one of two rules, each program its own:
// - growing (the manager, `putU8`/`putU16`/`putU32`, `put*Growing`): the buffer grows with
//   zeros until the field fits, as game files are rebuilt field by field;
// - within (the player, `put*Within`): a field that does not lie wholly inside the buffer
//   is not written at all, as its format blocks have a fixed size.
//
// The header-only part (everything but the Bytes helpers at the end) uses the standard
// library alone, so the player includes it without depending on the rest of core.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

using Bytes = std::vector<std::uint8_t>;

// ---- reads, either byte order ----

inline std::uint8_t byteAt(std::span<const std::uint8_t> b, std::size_t off) {
  return off < b.size() ? b[off] : 0;
}

// Byte k of the field at off (no offset, however large, wraps round to the start).
inline std::uint8_t fieldByte(std::span<const std::uint8_t> b, std::size_t off, std::size_t k) {
  return off < b.size() && k < b.size() - off ? b[off + k] : 0;
}

inline std::uint16_t le16At(std::span<const std::uint8_t> b, std::size_t off) {
  return static_cast<std::uint16_t>(fieldByte(b, off, 0) | fieldByte(b, off, 1) << 8);
}

inline std::uint16_t be16At(std::span<const std::uint8_t> b, std::size_t off) {
  return static_cast<std::uint16_t>(fieldByte(b, off, 0) << 8 | fieldByte(b, off, 1));
}

inline std::uint32_t le32At(std::span<const std::uint8_t> b, std::size_t off) {
  return static_cast<std::uint32_t>(fieldByte(b, off, 0)) | static_cast<std::uint32_t>(fieldByte(b, off, 1)) << 8 |
         static_cast<std::uint32_t>(fieldByte(b, off, 2)) << 16 | static_cast<std::uint32_t>(fieldByte(b, off, 3)) << 24;
}

inline std::uint32_t be32At(std::span<const std::uint8_t> b, std::size_t off) {
  return static_cast<std::uint32_t>(fieldByte(b, off, 0)) << 24 | static_cast<std::uint32_t>(fieldByte(b, off, 1)) << 16 |
         static_cast<std::uint32_t>(fieldByte(b, off, 2)) << 8 | static_cast<std::uint32_t>(fieldByte(b, off, 3));
}

// The four bytes of a 32-bit value in the other order.
inline constexpr std::uint32_t swap32(std::uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

// ---- writes, little-endian ----

// The growing rule.
inline void putU8Growing(Bytes& b, std::size_t off, std::uint8_t v) {
  if (off >= b.size()) b.resize(off + 1, 0);
  b[off] = v;
}
inline void putLe16Growing(Bytes& b, std::size_t off, std::uint16_t v) {
  putU8Growing(b, off, static_cast<std::uint8_t>(v & 0xFF));
  putU8Growing(b, off + 1, static_cast<std::uint8_t>(v >> 8));
}
inline void putLe32Growing(Bytes& b, std::size_t off, std::uint32_t v) {
  putLe16Growing(b, off, static_cast<std::uint16_t>(v & 0xFFFF));
  putLe16Growing(b, off + 2, static_cast<std::uint16_t>(v >> 16));
}

// The within rule; true when the field was written.
inline bool putLe16Within(std::span<std::uint8_t> b, std::size_t off, std::uint16_t v) {
  if (off >= b.size() || b.size() - off < 2) return false;
  b[off] = static_cast<std::uint8_t>(v & 0xFF);
  b[off + 1] = static_cast<std::uint8_t>(v >> 8);
  return true;
}
inline bool putLe32Within(std::span<std::uint8_t> b, std::size_t off, std::uint32_t v) {
  if (off >= b.size() || b.size() - off < 4) return false;
  putLe16Within(b, off, static_cast<std::uint16_t>(v & 0xFFFF));
  putLe16Within(b, off + 2, static_cast<std::uint16_t>(v >> 16));
  return true;
}

// ---- the manager's helpers over Bytes (little-endian, the growing rule) ----

std::uint8_t u8At(const Bytes& b, std::size_t off);
std::uint16_t u16At(const Bytes& b, std::size_t off);
std::uint32_t u32At(const Bytes& b, std::size_t off);
// The raw bytes [off, off + width) as a string; missing bytes read as NUL.
std::string textAt(const Bytes& b, std::size_t off, std::size_t width);

void putU8(Bytes& b, std::size_t off, std::uint8_t v);
void putU16(Bytes& b, std::size_t off, std::uint16_t v);
void putU32(Bytes& b, std::size_t off, std::uint32_t v);
void putText(Bytes& b, std::size_t off, std::string_view text);

Bytes u16Bytes(std::uint16_t v);
Bytes u32Bytes(std::uint32_t v);
Bytes toBytes(std::string_view text);
std::string toString(const Bytes& b);

// A fixed-width field that ends at its first '*' (the whole field when it has none).
std::string starredText(const Bytes& b, std::size_t off, std::size_t width);

}  // namespace bv
