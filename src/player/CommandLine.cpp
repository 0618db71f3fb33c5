/*
 * Turns argument words into a CommandLine and cuts file names to the system's length limits.
 * parseCommandLine walks the words once and hands the word after -r to leadingRate; a later file
 * name, style or error replaces an earlier one. normaliseFileName is a separate step that the
 * parser does not call, so fileName holds the word as typed.
 */
#include "player/CommandLine.h"

#include <climits>
#include <cctype>

namespace tunvox {
namespace {

#ifdef PATH_MAX
// PATH_MAX counts the terminating null, which a std::string's size does not.
constexpr std::size_t kMaxPath = PATH_MAX - 1;
#else
constexpr std::size_t kMaxPath = 4095;
#endif
#ifdef NAME_MAX
constexpr std::size_t kMaxComponent = NAME_MAX;
#else
constexpr std::size_t kMaxComponent = 255;
#endif

// The longest prefix of at most max bytes that does not end inside a UTF-8 sequence.
std::string cutUtf8(const std::string& s, std::size_t max) {
  if (s.size() <= max) return s;
  // s[n] is the first byte dropped. With max 255 and a two-byte character at 254 and 255, n steps
  // back to 254 and the whole character goes.
  std::size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

}  // namespace

std::optional<std::uint16_t> leadingRate(const std::string& word) {
  std::size_t i = 0;
  while (i < word.size() && std::isspace(static_cast<unsigned char>(word[i]))) ++i;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
  if (i >= word.size() || !std::isdigit(static_cast<unsigned char>(word[i]))) return std::nullopt;
  std::uint32_t v = 0;  // wraps like a 32-bit register; only the low 16 bits are kept
  for (; i < word.size() && std::isdigit(static_cast<unsigned char>(word[i])); ++i)
    v = v * 10 + static_cast<std::uint32_t>(word[i] - '0');
  // Unsigned negation wraps, so "-1" gives 65535, just as "70000" gives 4464.
  if (negative) v = 0u - v;
  return static_cast<std::uint16_t>(v);
}

CommandLine parseCommandLine(const std::vector<std::string>& words) {
  CommandLine cl;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w.empty()) continue;
    if (w[0] != '-') {
      cl.fileName = w;
      continue;
    }
    // A lone dash yields a null character here and ends up as BadOption.
    const char option = w.size() > 1 ? w[1] : '\0';
    switch (option) {
      case 'r':
      case 'R':
        // The next word is the rate, even when it starts with a dash.
        if (i + 1 < words.size()) cl.speed = leadingRate(words[++i]).value_or(0);
        break;
      case 's':
      case 'S': cl.style = Encoding::Signed; break;
      case 'u':
      case 'U': cl.style = Encoding::MuLaw; break;
      case 'v':
      case 'V': cl.verbose = true; break;
      case '?': cl.error = UsageRequest::Usage; break;
      default: cl.error = UsageRequest::BadOption; break;
    }
  }
  return cl;
}

std::string normaliseFileName(const std::string& name) {
  // The component cuts below can only shorten the path further, so both limits hold at the end.
  const std::string whole = cutUtf8(name, kMaxPath);
  std::string out;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = whole.find('/', start);
    const std::string part =
        whole.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    out += cutUtf8(part, kMaxComponent);
    if (slash == std::string::npos) break;
    out += '/';
    start = slash + 1;
  }
  return out;
}

}  // namespace tunvox
