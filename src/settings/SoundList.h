#pragma once
// The list of the game's in-flight sounds that the Simulator Sound Files screen
// offers for muting (see SoundMute.h).
//
// sounds.txt (program folder) lists the 60 sounds, one per line ended by CR LF:
// characters 1-8 the sound's name (the game's file is the name and ".wav"),
// character 9 "x" when muted ("-" as written; anything else reads as not muted),
// the rest the description shown beside the box.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameFs.h"

namespace bv {

constexpr std::size_t kSoundBoxes = 60;
constexpr std::size_t kSoundNameLength = 8;
constexpr const char* kSoundsFile = "sounds.txt";
constexpr const char* kBlankWave = "blank.wav";
constexpr const char* kSimPatch = "..\\data\\simpatch";
// The caption of a box that no line of sounds.txt fills.
constexpr const char* kUnnamedCaption = "Check1";

struct SoundBox {
  std::string name;  // up to 8 characters, as read
  bool muted = false;
  std::string caption = kUnnamedCaption;
};

// Of one line only this many bytes are kept (a longer caption is cut): what the
// screen can show, and a bound on what a huge file costs.
constexpr std::size_t kSoundLineLimit = 4096;
// A file whose first 60 lines do not end within this many bytes is no list of
// sounds: it is not shown, and never saved over.
constexpr std::uint64_t kSoundScanLimit = 16 << 20;

// Always 60 boxes; lines after the 60th, and text after the last CR, are not used.
std::vector<SoundBox> parseSoundList(std::string_view text);

struct SoundListFile {
  std::vector<SoundBox> boxes;
  // Why the file could not be read (the boxes are then unnamed and the file must
  // not be saved over); empty when it was read.
  std::string problem;
};
// Reads only the first 60 lines, however long the file; creates a missing
// sounds.txt empty; UTF-8 or Windows-1252 text.
SoundListFile loadSoundList(GameFs& fs);
std::vector<SoundBox> readSoundList(GameFs& fs);
// One line per box: the name padded with blanks to 8 characters (so that it reads
// back as the same name, an unnamed box as no name), "x" or "-", the caption.
std::vector<std::string> soundListLines(const std::vector<SoundBox>& boxes);
// Refused, with the file left as it is, when sounds.txt is read-only.
FsResult writeSoundList(GameFs& fs, const std::vector<SoundBox>& boxes);

// A box names a sound when its name is more than blanks.
bool namesASound(std::string_view name);

// The name without the blanks that pad it to eight characters: the game's file is
// this and ".wav".
std::string_view unpaddedName(std::string_view name);

// The copy in ..\data\simpatch that mutes the sound. Trailing blanks of the name
// are padding. None for an empty name or one that is not a plain file name (a
// separator, a drive, ".."): such a name never reaches a path.
std::optional<std::string> mutedCopyPath(std::string_view name);

}  // namespace bv
