#pragma once
// Muting the game's in-flight sounds: the game prefers a sound file of the same
// name in ..\data\simpatch, so a muted sound is a copy of the silent blank.wav
// there, and un-muting deletes that copy.
//
// sounds.txt (program folder) lists the 60 sounds, one per line ended by CR LF:
// characters 1-8 the sound's name (the game's file is the name and ".wav"),
// character 9 "x" when muted ("-" as written; anything else reads as not muted),
// the rest the description shown beside the box.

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

// Always 60 boxes; lines after the 60th, and text after the last CR, are not used.
std::vector<SoundBox> parseSoundList(std::string_view text);
// Creates a missing sounds.txt empty; UTF-8 or Windows-1252 text.
std::vector<SoundBox> readSoundList(GameFs& fs);
// One line per box: name, "x" or "-", caption.
std::vector<std::string> soundListLines(const std::vector<SoundBox>& boxes);
FsResult writeSoundList(GameFs& fs, const std::vector<SoundBox>& boxes);

// The copy in ..\data\simpatch that mutes the sound. Trailing blanks of the name
// are padding. None for an empty name or one that is not a plain file name (a
// separator, a drive, ".."): such a name never reaches a path.
std::optional<std::string> mutedCopyPath(std::string_view name);

// Copies blank.wav over the sound's file in ..\data\simpatch.
FsResult muteSound(GameFs& fs, std::string_view name);
// Deletes that copy; a missing one is no failure worth telling.
FsResult unmuteSound(GameFs& fs, std::string_view name);

}  // namespace bv
