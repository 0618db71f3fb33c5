#pragma once
// The line reader shared by every small text file: CR ends a line (an empty one
// too), LF discards the line in progress, text after the last CR is not taken.
// The file is probed first without deleting an empty one.

#include <string>
#include <string_view>
#include <vector>

namespace bv {

class GameFs;

std::vector<std::string> splitLines(std::string_view bytes);
std::vector<std::string> readLines(GameFs& fs, std::string_view path);

// The first decimal number of a text (optional sign, leading blanks); 0 when none.
long firstNumber(std::string_view text);

}  // namespace bv
