/*
 * Works on the text of paths alone: nothing here asks the disk, so a result tells how a name is
 * spelled, not whether the file exists. The checks answer with a plain false and leave the message
 * to the caller. Letter case is folded through lowerChar in sameName, toLowerAscii and wildMatch,
 * so the three agree on which letters are equal.
 */
#include "core/GamePath.h"

#include <algorithm>
#include <cctype>

namespace bv {

std::string joinPath(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  std::string s(a);
  if (s.back() != '\\' && s.back() != '/') s += '\\';
  // Leading separators of b are dropped so that it lands below a: "data\" and "\x.dat" give
  // "data\x.dat".
  std::size_t i = 0;
  while (i < b.size() && (b[i] == '\\' || b[i] == '/')) ++i;
  s.append(b.substr(i));
  return s;
}

std::pair<std::string, std::string> splitFolder(std::string_view path) {
  // Only a backslash cuts here, though joinPath also knows '/': "a/b" is a bare name.
  auto cut = path.find_last_of('\\');
  if (cut == std::string_view::npos) return {std::string(), std::string(path)};
  return {std::string(path.substr(0, cut)), std::string(path.substr(cut + 1))};
}

std::string folderOf(std::string_view path) { return splitFolder(path).first; }

bool hasControlChar(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) {
    // Through unsigned char, since bytes from 0x80 up are negative where char is signed and would
    // count as below 0x20.
    auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7f;
  });
}

std::string printableName(std::string_view name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    auto b = static_cast<unsigned char>(c);
    if (b == '\r') {
      out += "<CR>";
    } else if (b == '\n') {
      out += "<LF>";
    } else if (b == '\t') {
      out += "<TAB>";
    } else if (b < 0x20 || b == 0x7f) {
      out += "<0x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
      out += '>';
    } else {
      out += c;
    }
  }
  return out;
}

bool isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("\\/:") == std::string_view::npos && !hasControlChar(name);
}

bool isContainedPath(std::string_view path) {
  if (path.empty() || path.front() == '\\' || path.front() == '/') return false;
  if (path.find(':') != std::string_view::npos || hasControlChar(path)) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("\\/", start);
    // The end of the path closes a part too, so the ".." in "a\.." is seen.
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part == "..") return false;
    start = end + 1;
  }
  return true;
}

static char lowerChar(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerChar(x) == lowerChar(y); });
}

std::string toUpperAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

std::string toLowerAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = lowerChar(c);
  return r;
}

static bool wildMatch(std::string_view n, std::string_view p) {
  // Iterative match with one backtrack point for the last '*'.
  std::size_t i = 0, j = 0, star = std::string_view::npos, mark = 0;
  while (i < n.size()) {
    if (j < p.size() && (p[j] == '?' || lowerChar(p[j]) == lowerChar(n[i]))) {
      ++i;
      ++j;
    } else if (j < p.size() && p[j] == '*') {
      star = j++;
      // The name position from which the star's rest is tried; it moves on one character with each
      // retry.
      mark = i;
    } else if (star != std::string_view::npos) {
      // The last star swallows one more character. With "ab.dat" and "*.dat" this happens for 'a'
      // and 'b', then ".dat" matches.
      j = star + 1;
      i = ++mark;
    } else {
      return false;
    }
  }
  while (j < p.size() && p[j] == '*') ++j;
  // The name is used up, so what is left of the pattern may only be stars.
  return j == p.size();
}

bool matchesPattern(std::string_view name, std::string_view pattern) {
  if (pattern.empty() || pattern == "*.*" || pattern == "*") return true;
  if (wildMatch(name, pattern)) return true;
  // "NAME.*" also matches a name without any extension, as on the game's system.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos)
    return wildMatch(name, pattern.substr(0, pattern.size() - 2));
  return false;
}

}  // namespace bv
