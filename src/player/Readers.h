#pragma once
// The sound-file format readers, one per container. Each looks at the file's first bytes
// and its read position (at offset 0 when called) and, when it recognises its format,
// returns the settings it found over the ones it was given, with the position left at the
// first sample byte. A reader that does not recognise the file may still have changed
// settings; they are returned too and stay for the readers that follow.

#include <ostream>

#include "core/Bytes.h"  // header-only: the byte coding both programs share
#include "player/ByteSource.h"
#include "player/SoundFormat.h"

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

// The file as the readers see it. The IFF reader reads chunk identifiers into the
// header, where a failed walk leaves the last one for the readers that follow.
struct SoundFile {
  ByteSource& in;
  Header& header;
  std::ostream& diagnostics;
};

struct Reading {
  ReadResult result = ReadResult::NotRecognised;
  SoundFormat format;
};

Reading readAu(SoundFile& file, SoundFormat settings);
Reading readSvx(SoundFile& file, SoundFormat settings);  // IFF AIFF and 8SVX
Reading readWave(SoundFile& file, SoundFormat settings);
Reading readVoc(SoundFile& file, SoundFormat settings);
Reading readSndt(SoundFile& file, SoundFormat settings);
Reading readSndr(SoundFile& file, SoundFormat settings);
Reading readMod(SoundFile& file, SoundFormat settings);

// Tries every reader in the fixed order, each from offset 0, and stops at the first that
// recognises the file; its format's dataStart is where the reader left the position.
// When none does, the data starts at offset 0 (the whole file is played as raw samples),
// with whatever settings the failed readers left.
Reading runReaders(SoundFile& file, SoundFormat settings);

// A four-byte little-endian value, byte-reversed when swap is set (then it was stored
// most significant byte first). Missing bytes read as zero.
std::uint32_t rlong(ByteSource& in, bool swap);

// An 80-bit IEEE 754 extended value stored most significant byte first.
double convertFromIeeeExtended(const std::uint8_t bytes[10]);
// The same value truncated toward zero to a 32-bit integer, exactly; a value that does not
// fit (or infinity) gives 0x80000000, as the processor's own conversion of a double does.
std::uint32_t truncateIeeeExtendedTo32(const std::uint8_t bytes[10]);

}  // namespace tunvox
