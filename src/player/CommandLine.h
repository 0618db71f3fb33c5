#pragma once
// The player's command line: "TUNVOX input_file [-r speed] [-s] [-u] [-v]", one word per
// argument. Only the character after a dash is looked at, so "-verbose" acts as "-v".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/SoundFormat.h"

namespace tunvox {

enum class UsageRequest {
  None = 0,
  BadOption = 1,  // an unknown option, or no file name
  Usage = 2,      // "-?"
};

struct CommandLine {
  std::optional<std::string> fileName;  // the last word that is not an option
  std::uint16_t speed = 0;              // 0 = not given
  Encoding style = Encoding::Unsigned;
  bool verbose = false;
  UsageRequest error = UsageRequest::None;
};

CommandLine parseCommandLine(const std::vector<std::string>& words);

// The leading decimal digits of a word (after blanks, with an optional sign) as a 32-bit
// value, kept to its low 16 bits; nothing when the word has no leading digits.
std::optional<std::uint16_t> leadingRate(const std::string& word);

// Cuts a file name to this system's limits: the whole path and each of its components.
std::string normaliseFileName(const std::string& name);

}  // namespace tunvox
