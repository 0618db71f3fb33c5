/*
 * Builds the help text to display, decoding the file and filling in the program folder, or falling
 * back to a message when the read gives no bytes.
 */
#include "ui/HelpFiles.h"

#include "core/GameFs.h"
#include "core/Text.h"

namespace bv {

std::string missingHelpText(const std::string& file) {
  return "No " + file + " file found.\r\n\r\n(The help file " + file +
         " belongs in the program folder. See the README.md that came with this program for how "
         "to install it again.)";
}

std::string shippedHelpText(GameFs& fs, const std::string& file) {
  Bytes b = fs.readAll(file);
  if (b.empty()) return missingHelpText(file);
  std::string text = decodeTextFile(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
  const std::string mark = kProgramFolderMark, folder = fs.programFolder().string();
  // Searching resumes past the inserted path, so a folder path that itself contains the mark
  // cannot loop forever.
  for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + folder.size()))
    text.replace(at, mark.size(), folder);
  return text;
}

}  // namespace bv
