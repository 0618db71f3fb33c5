#pragma once
// The sound-file format readers. Each looks at the state's header (the file's first
// bytes) and its reader position (at offset 0 when called), and when it recognises its
// format sets the settings it finds and leaves the position at the first sample byte.
// A reader that does not recognise the file may still have changed settings; they stay.

#include "core/Bytes.h"  // header-only: the byte coding both programs share
#include "player/PlayerState.h"

namespace tunvox {

using bv::be16At;
using bv::be32At;
using bv::le16At;
using bv::le32At;
using bv::putLe16Within;

enum class ReadResult {
  NotRecognised,
  Recognised,
  EndProgram,  // the file cannot be played and the program ends with exit code 1
};

ReadResult readAu(PlayerState& st);
ReadResult readSvx(PlayerState& st);   // IFF AIFF and 8SVX
ReadResult readWave(PlayerState& st);
ReadResult readVoc(PlayerState& st);
ReadResult readSndt(PlayerState& st);
ReadResult readSndr(PlayerState& st);
ReadResult readMod(PlayerState& st);

// Tries every reader in the fixed order, each from offset 0, and stops at the first that
// recognises the file. When none does, the reader position is back at offset 0 and
// `type` is none: the whole file is played as raw samples.
ReadResult runReaders(PlayerState& st);

// A four-byte little-endian value, byte-reversed when swap is set (then it was stored
// most significant byte first). Missing bytes read as zero.
std::uint32_t rlong(ByteSource& in, bool swap);

// An 80-bit IEEE 754 extended value stored most significant byte first.
double convertFromIeeeExtended(const std::uint8_t bytes[10]);
// The same value truncated toward zero to a 32-bit integer, exactly; a value that does not
// fit (or infinity) gives 0x80000000, as the processor's own conversion of a double does.
std::uint32_t truncateIeeeExtendedTo32(const std::uint8_t bytes[10]);

}  // namespace tunvox
