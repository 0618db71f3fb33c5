#pragma once
// The WAVE format block as the "fmt " chunk stores it (little-endian), with the
// Microsoft ADPCM extension after the common fields.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/Bytes.h"  // header-only: the byte coding both programs share

namespace tunvox {

using bv::le16At;
using bv::le32At;

constexpr std::size_t kFmtFormatTag = 0;       // u16: 1 PCM, 2 Microsoft ADPCM
constexpr std::size_t kFmtChannels = 2;        // u16
constexpr std::size_t kFmtSamplesPerSec = 4;   // u32
constexpr std::size_t kFmtAvgBytesPerSec = 8;  // u32
constexpr std::size_t kFmtBlockAlign = 12;     // u16: bytes per encoded block
constexpr std::size_t kFmtBitsPerSample = 14;  // u16
constexpr std::size_t kFmtCbSize = 16;         // u16
constexpr std::size_t kFmtSamplesPerBlock = 18;  // u16
constexpr std::size_t kFmtNumCoef = 20;        // u16
constexpr std::size_t kFmtCoefs = 22;          // wNumCoef pairs of s16 iCoef1, iCoef2
constexpr std::size_t kFmtCoefPairBytes = 4;
constexpr std::size_t kFmtCommonBytes = 16;    // the smallest acceptable chunk
// The largest block that holds every field the decoder may use: 65535 pairs.
constexpr std::size_t kFmtMaxBytes = kFmtCoefs + kFmtCoefPairBytes * 0xFFFF;

constexpr std::size_t kPcmBitsPerSample = 14;  // u16 in the 16-byte PCM format block

// The largest encoded block the player accepts; real encoders use a few kilobytes.
constexpr std::uint32_t kMaxAdpcmBlock = 32768;

struct AdpcmFormatView {
  std::span<const std::uint8_t> b;
  std::uint16_t formatTag() const { return le16At(b, kFmtFormatTag); }
  std::uint16_t channels() const { return le16At(b, kFmtChannels); }
  std::uint32_t samplesPerSec() const { return le32At(b, kFmtSamplesPerSec); }
  std::uint16_t blockAlign() const { return le16At(b, kFmtBlockAlign); }
  std::uint16_t bitsPerSample() const { return le16At(b, kFmtBitsPerSample); }
  std::uint16_t samplesPerBlock() const { return le16At(b, kFmtSamplesPerBlock); }
  std::uint16_t numCoef() const { return le16At(b, kFmtNumCoef); }
  std::int16_t coef1(std::size_t i) const {
    return static_cast<std::int16_t>(le16At(b, kFmtCoefs + kFmtCoefPairBytes * i));
  }
  std::int16_t coef2(std::size_t i) const {
    return static_cast<std::int16_t>(le16At(b, kFmtCoefs + kFmtCoefPairBytes * i + 2));
  }
};

}  // namespace tunvox
