#pragma once
// What the file viewer does with a clicked file, decided by its name, and the
// file browser's "Save File List".

#include <cstdint>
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

// The text viewer shows at most this many bytes of a file: a huge file would fill
// the memory and stall the screen.
constexpr std::uint64_t kViewerTextLimit = 1024 * 1024;

// The text view of a file: its text as UTF-8 (decoded as a text file of the
// program's own), cut at a whole character after kViewerTextLimit bytes, with a
// last line that says so.
std::string viewerText(const GameFs& fs, const std::string& path);
// The same from the bytes read: the whole file, or its head when fileLength is
// larger (a file cut there).
std::string viewerTextOf(std::string_view head, std::uint64_t fileLength);

// The sound's line of sounds.txt: "<shown path>: " and the line from its 10th
// character, for the last line whose first 8 characters are the name's first 8.
// Empty when no line matches.
std::string soundDescription(GameFs& fs, const std::string& shownPath, std::string_view fileName);

// Every name, one per line, to temp.txt in the program folder (replacing it).
FsResult saveFileList(GameFs& fs, const std::vector<std::string>& names);

}  // namespace bv
