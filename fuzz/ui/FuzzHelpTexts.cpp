// A shipped help text (*-help.txt) read as the Help window reads it: the text is
// valid UTF-8, no program-folder mark is left, and each mark of the decoded file
// became the program folder's path, nothing else changing; an empty file gives the
// text that names it.

#include <string>

#include "core/Text.h"
#include "support/MemoryGame.h"
#include "ui/HelpFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::MemoryFs fs;
  const std::string file = "patches-help.txt";
  fs.clear();
  fs.put(file, data, size);
  const std::string text = bv::shippedHelpText(fs, file);
  if (size == 0) {
    BVFUZZ_REQUIRE(text == bv::missingHelpText(file));
    return 0;
  }
  BVFUZZ_REQUIRE(bv::isValidUtf8(text));
  const std::string mark = bv::kProgramFolderMark, folder = fs.programFolder().string();
  BVFUZZ_REQUIRE(text.find(mark) == std::string::npos);

  const std::string decoded = bv::decodeTextFile(std::string_view(reinterpret_cast<const char*>(data), size));
  std::size_t marks = 0;
  for (auto at = decoded.find(mark); at != std::string::npos; at = decoded.find(mark, at + mark.size())) ++marks;
  BVFUZZ_REQUIRE(text.size() == decoded.size() + marks * folder.size() - marks * mark.size());
  // Read back with each path as the mark, the text is the decoded file.
  std::string back = text;
  for (auto at = back.find(folder); marks > 0 && at != std::string::npos; at = back.find(folder, at + mark.size()))
    back.replace(at, folder.size(), mark);
  if (decoded.find(folder) == std::string::npos) BVFUZZ_REQUIRE(back == decoded);
  return 0;
}
