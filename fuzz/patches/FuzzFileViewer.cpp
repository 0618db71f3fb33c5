// The file viewer's readers of outside text. The first input byte picks one:
//  0: the text view of a small file: valid UTF-8, at most 3 bytes per byte read
//     (Windows-1252 letters take up to three), the file itself when it is UTF-8;
//  1: the text view of a file past kViewerTextLimit whose cut falls in the input:
//     valid UTF-8, bounded, and a UTF-8 file keeps every whole character before the cut;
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
      // ASCII up to a little before the limit, then the input across it.
      const std::size_t lead = bv::kViewerTextLimit - std::min<std::size_t>(input.size(), 8);
      std::string whole(lead, 'a');
      whole += input;
      fs.put(file, bv::toBytes(whole));
      const std::string text = bv::viewerText(fs, file);
      BVFUZZ_REQUIRE(bv::isValidUtf8(text));
      if (whole.size() <= bv::kViewerTextLimit) {
        BVFUZZ_REQUIRE(text.size() <= 3 * whole.size());
        break;
      }
      BVFUZZ_REQUIRE(text.size() <= 3 * bv::kViewerTextLimit + kNoteRoom);
      BVFUZZ_REQUIRE(text.find(std::to_string(whole.size()) + " bytes long") != std::string::npos);
      if (bv::isValidUtf8(whole)) {
        // At most the three bytes of a split character are left out.
        const std::size_t kept = bv::kViewerTextLimit - 3;
        BVFUZZ_REQUIRE(text.compare(0, kept, whole, 0, kept) == 0);
      }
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
