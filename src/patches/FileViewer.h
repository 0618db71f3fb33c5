#pragma once
// What the file viewer does with a clicked file, decided by its name, and the
// file browser's "Save File List".

#include <string>
#include <string_view>
#include <vector>

#include "core/GameFs.h"

namespace bv {

constexpr const char* kSoundListFile = "sounds.txt";
constexpr const char* kFileListSaveFile = "temp.txt";

enum class ViewerKind { Picture, Text, Sound, None };

// By the last three characters of the name, letter case ignored as the game's
// file system does: bmp ico dml dts aph, txt ini inf, wav.
ViewerKind viewerKind(std::string_view fileName);

// The sound's line of sounds.txt: "<shown path>: " and the line from its 10th
// character, for the last line whose first 8 characters are the name's first 8.
// Empty when no line matches.
std::string soundDescription(GameFs& fs, const std::string& shownPath, std::string_view fileName);

// Every name, one per line, to temp.txt in the program folder (replacing it).
FsResult saveFileList(GameFs& fs, const std::vector<std::string>& names);

}  // namespace bv
