#pragma once
// Little-endian fields at byte offsets. Every read is bounds-checked: bytes past the
// end read as zero, as the game's files are read by position and may be short.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bv {

using Bytes = std::vector<std::uint8_t>;

std::uint8_t u8At(const Bytes& b, std::size_t off);
std::uint16_t u16At(const Bytes& b, std::size_t off);
std::uint32_t u32At(const Bytes& b, std::size_t off);
// The raw bytes [off, off + width) as a string; missing bytes read as NUL.
std::string textAt(const Bytes& b, std::size_t off, std::size_t width);

// Writers grow the buffer with zeros when the field lies past its end.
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
