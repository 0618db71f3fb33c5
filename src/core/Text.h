#pragma once
// Text encodings. Binary text fields of the game's files are Windows-1252 bytes and
// are decoded only for showing; the program's own text files (journal, notes, lists)
// are read as UTF-8 when valid, else as Windows-1252, and always written as UTF-8.
// Every line the programs write ends with CR LF.

#include <string>
#include <string_view>
#include <vector>

namespace bv {

std::string cp1252ToUtf8(std::string_view bytes);
// Characters outside Windows-1252 become '?'.
std::string utf8ToCp1252(std::string_view utf8);
bool isValidUtf8(std::string_view bytes);
// A text file's bytes as UTF-8, whichever of the two encodings it was written in.
std::string decodeTextFile(std::string_view bytes);

// Lines joined with CR LF after each one.
std::string crlfLines(const std::vector<std::string>& lines);

}  // namespace bv
