#pragma once
// Help texts that the program folder ships as text files beside help.txt. They are
// read each time they are shown, so a corrected file needs no new build.

#include <string>

namespace bv {

class GameFs;

// Where a text names the program folder, it says kProgramFolderMark.
inline constexpr const char* kProgramFolderMark = "{program folder}";

// The file's text (UTF-8, or Windows-1252 when it is not valid UTF-8) with the
// program folder's path in place of each mark; when it is missing or empty, a text
// that names the file and says where it belongs.
std::string shippedHelpText(GameFs& fs, const std::string& file);
std::string missingHelpText(const std::string& file);

}  // namespace bv
