#pragma once
// Paths as the programs spell them: relative to the program folder, backslash
// separated, letter case not significant. Names read from files (delete lists,
// sounds.txt, patch folders) are checked here before they reach a path.

#include <string>
#include <string_view>

namespace bv {

// Joins two game paths with one backslash.
std::string joinPath(std::string_view a, std::string_view b);

// One file or folder name: not empty, no separator, no drive, not "." or "..".
bool isPlainName(std::string_view name);

// A relative path that stays below its folder: no root, no drive, no ".." part.
bool isContainedPath(std::string_view path);

// Letter-case-blind equality (ASCII, as the game's file system compares names).
bool sameName(std::string_view a, std::string_view b);

std::string toUpperAscii(std::string_view s);
std::string toLowerAscii(std::string_view s);

// DOS-style wildcard match ('*', '?'); "*.*" matches every name, with or without a dot.
bool matchesPattern(std::string_view name, std::string_view pattern);

}  // namespace bv
