#pragma once
// Paths as the programs spell them: relative to the program folder, backslash
// separated, letter case not significant. Names read from files (delete lists,
// sounds.txt, patch folders) are checked here before they reach a path.

#include <string>
#include <string_view>
#include <utility>

namespace bv {

// Joins two game paths with one backslash.
std::string joinPath(std::string_view a, std::string_view b);

// A game path cut at its last backslash: its folder (empty for a bare name) and its
// last name.
std::pair<std::string, std::string> splitFolder(std::string_view path);
// The folder part of splitFolder.
std::string folderOf(std::string_view path);

// One file or folder name: not empty, no separator, no drive, not "." or "..", no
// control character (a CR or LF could not be written back as one line of a list).
bool isPlainName(std::string_view name);

// A relative path that stays below its folder: no root, no drive, no ".." part, no
// control character.
bool isContainedPath(std::string_view path);

// A byte below 0x20, or DEL.
bool hasControlChar(std::string_view name);

// The name with each control character spelled out (<CR>, <LF>, <TAB>, <0x1B>), for
// messages: the raw byte would break the message's line or vanish.
std::string printableName(std::string_view name);

// Letter-case-blind equality (ASCII, as the game's file system compares names).
bool sameName(std::string_view a, std::string_view b);

std::string toUpperAscii(std::string_view s);
std::string toLowerAscii(std::string_view s);

// DOS-style wildcard match ('*', '?'); "*.*" matches every name, with or without a dot.
bool matchesPattern(std::string_view name, std::string_view pattern);

}  // namespace bv
