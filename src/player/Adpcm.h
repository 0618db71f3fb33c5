#pragma once
// The Microsoft ADPCM block decoder (WAVE format tag 2).

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tunvox {

// How each 4-bit code scales the next step (in 256ths), and the smallest step. Also the
// benchmark's encoder steps by them, so that it makes exactly what the decoder reads.
inline constexpr std::int32_t kAdpcmAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                                      768, 614, 512, 409, 307, 230, 230, 230};
inline constexpr std::int32_t kAdpcmMinStep = 16;

// Decodes srcLen bytes of ADPCM blocks from src into dst, with the format block
// adpcmFormat and the output width of pcmFormat (8 or 16 bits). Returns the bytes
// written: the complete sample frames; 0 when a block names a predictor the format block
// does not have. A width other than 16 is taken as 8. dst must hold 2 bytes per input
// byte at 8 bits, 4 at 16 bits. One or
// two channels are decoded; other channel counts decode to nothing.
std::uint32_t adpcmDecode4Bit(std::span<const std::uint8_t> adpcmFormat, const std::uint8_t* src,
                              std::span<const std::uint8_t> pcmFormat, std::uint8_t* dst,
                              std::uint32_t srcLen);

// Why the format block cannot be decoded (no room for a block header, too many
// channels, an absurd block size), or nothing when it can.
std::optional<std::string> adpcmFormatProblem(std::span<const std::uint8_t> adpcmFormat);

}  // namespace tunvox
