/*
 * Gets small text files as lines, readLines fetching the bytes and splitLines cutting them, with
 * odd text giving fewer lines or a 0 rather than an error.
 */
#include "core/Lines.h"

#include <cctype>

#include "core/GameFs.h"

namespace bv {

std::vector<std::string> splitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string cur;
  for (char c : bytes) {
    if (c == '\r') {
      lines.push_back(std::move(cur));
      cur.clear();
    } else if (c == '\n') {
      // After a CR there is nothing left to drop; "a", LF, "b", CR gives just "b".
      cur.clear();
    } else {
      cur += c;
    }
  }
  return lines;
}

std::vector<std::string> readLines(GameFs& fs, std::string_view path) {
  if (fs.probe(path, Probe::KeepEmpty) == 0) return {};
  Bytes b = fs.readAll(path);
  return splitLines(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

long firstNumber(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  bool neg = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
  long v = 0;
  for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) {
    // Further digits are passed over, which keeps v below 10^12.
    if (v < 100000000000L) v = v * 10 + (t[i] - '0');
  }
  return neg ? -v : v;
}

}  // namespace bv
