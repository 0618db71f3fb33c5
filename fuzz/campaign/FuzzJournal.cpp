// The journal and the victory notes: any bytes load as valid UTF-8 box text, and a
// save and a load give that text back with the one line end each save adds.

#include "campaign/Journal.h"
#include "core/Text.h"
#include "support/MemoryGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::MemoryGame g;
  bv::Session& s = g.reset();
  g.fs.addDir("pilots\\campgn00");
  // The first byte picks the journal or a victory note.
  const std::string file =
      size > 0 && data[0] % 2 ? bv::victoryNoteFile(0, 1 + data[0] % 7) : bv::journalFile(0);
  g.fs.put(file, data, size);

  auto text = bv::loadSlotText(s, file);
  BVFUZZ_REQUIRE(text.has_value() && bv::isValidUtf8(*text));
  BVFUZZ_REQUIRE(text->find('\r') == std::string::npos);
  BVFUZZ_REQUIRE(bv::saveSlotText(s, file, *text));
  auto again = bv::loadSlotText(s, file);
  BVFUZZ_REQUIRE(again.has_value() && *again == *text + "\n");
  return 0;
}
