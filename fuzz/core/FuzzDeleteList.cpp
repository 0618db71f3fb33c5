// The delete list (delfile.txt) over a game with files inside and outside simpatch:
// whatever the list names, only files inside simpatch may go, and the list itself.

#include "core/Transfer.h"
#include "support/MemoryGame.h"

namespace {
const char* const kOutside[] = {"..\\data\\keep.dat", "..\\campaign\\campgn00.dat", "bvprefs.txt",
                                "..\\rb2sim.ini", "..\\data\\shellpat\\photo.bmp"};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::MemoryGame g;
  bv::Session& s = g.reset();
  g.fs.addDir("..\\data\\simpatch\\sub");
  for (const char* f : {"..\\data\\simpatch\\a.wav", "..\\data\\simpatch\\B.DAT", "..\\data\\simpatch\\sub\\c.wav"})
    g.fs.put(f, bv::toBytes("x"));
  for (const char* f : kOutside) g.fs.put(f, bv::toBytes("keep"));
  g.fs.put(bv::kDeleteList, data, size);

  bv::applyDeleteList(s);

  BVFUZZ_REQUIRE(!g.fs.isFile(bv::kDeleteList));
  for (const auto& changed : g.fs.changes) BVFUZZ_REQUIRE(bvfuzz::MemoryFs::isUnder(changed, "data/simpatch"));
  for (const char* f : kOutside) BVFUZZ_REQUIRE(g.fs.get(f) == bv::toBytes("keep"));
  return 0;
}
