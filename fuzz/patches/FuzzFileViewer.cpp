// The file viewer's readers of outside text. The first input byte picks one:
//  0: the text view of a small file: valid UTF-8, at most 3 bytes per byte read
//     (Windows-1252 letters take up to three), the file itself when it is UTF-8;
//  1: the text view of a file cut after the input (the head of a file longer than
//     kViewerTextLimit): valid UTF-8, bounded, and a UTF-8 head keeps every whole
//     character before the cut;
//  2: a sound's description: the input up to the first LF is the clicked name, the
//     rest is sounds.txt; empty, or the shown path, ": " and valid UTF-8.

#include <string>

#include "core/Text.h"
#include "patches/FileViewer.h"
#include "support/MemoryGame.h"

namespace {

constexpr std::size_t kNoteRoom = 200;  // the line that says the file was cut

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static bvfuzz::MemoryFs fs;
  fs.clear();
  fs.addDir("patches");
  fs.addDir("patches\\p");
  const std::string file = "patches\\p\\readme.txt";
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0: {
      fs.put(file, bv::toBytes(input));
      const std::string text = bv::viewerText(fs, file);
      BVFUZZ_REQUIRE(bv::isValidUtf8(text));
      BVFUZZ_REQUIRE(text.size() <= 3 * input.size());
      if (bv::isValidUtf8(input)) BVFUZZ_REQUIRE(text == input);
      break;
    }
    case 1: {
      const std::uint64_t length = bv::kViewerTextLimit + 1 + input.size();
      const std::string text = bv::viewerTextOf(input, length);
      BVFUZZ_REQUIRE(bv::isValidUtf8(text));
      BVFUZZ_REQUIRE(text.size() <= 3 * input.size() + kNoteRoom);
      BVFUZZ_REQUIRE(text.find(std::to_string(length) + " bytes long") != std::string::npos);
      // A head that is UTF-8 but for a character split at its end loses only that.
      std::size_t whole = input.size();
      while (whole > 0 && input.size() - whole < 3 && !bv::isValidUtf8(std::string_view(input).substr(0, whole)))
        --whole;
      if (bv::isValidUtf8(std::string_view(input).substr(0, whole)))
        BVFUZZ_REQUIRE(text.compare(0, whole, input, 0, whole) == 0);
      break;
    }
    default: {
      const std::size_t cut = std::min(input.find('\n'), std::min<std::size_t>(input.size(), 16));
      const std::string name = input.substr(0, cut);
      fs.put(bv::kSoundListFile, bv::toBytes(input.substr(std::min(input.size(), cut + 1))));
      const std::string shown = "/game/bv11/patches/p/sound.wav";
      const std::string line = bv::soundDescription(fs, shown, name);
      if (line.empty()) break;
      BVFUZZ_REQUIRE(line.compare(0, shown.size() + 2, shown + ": ") == 0);
      BVFUZZ_REQUIRE(bv::isValidUtf8(line));
      BVFUZZ_REQUIRE(line.size() <= shown.size() + 2 + 3 * input.size());
      break;
    }
  }
  return 0;
}
