// ptchlist.txt over a game with three patches and a backup: the list reads back as
// it was written, and planning and running the removal of a listed patch (or the
// adding of one) never reaches outside the game's data, staging and patch folders.

#include "patches/PatchFiles.h"
#include "patches/PatchPlan.h"
#include "support/MemoryGame.h"

namespace {

void layOut(bvfuzz::MemoryFs& fs) {
  for (const char* d : {"patches", "patches\\alpha", "patches\\beta", "patches\\beta\\sounds", "patches\\gamma",
                        "patches\\gamma\\date", "patches\\gamma\\date\\170101", "patches\\gamma\\seasons",
                        "patches\\gamma\\seasons\\0601", "rbbackup", "rbbackup\\data", "..\\data\\sounds"})
    fs.addDir(d);
  const bv::Bytes b = bv::toBytes("bytes");
  for (const char* f : {"patches\\alpha\\a.dat", "patches\\beta\\a.dat", "patches\\beta\\B.dat",
                        "patches\\beta\\sounds\\s.wav", "patches\\gamma\\date\\170101\\d.dat",
                        "patches\\gamma\\seasons\\0601\\e.dat", "patches\\gamma\\c.dat", "rbbackup\\data\\a.dat",
                        "..\\data\\a.dat", "..\\data\\b.dat", "..\\data\\sounds\\s.wav"})
    fs.put(f, b);
}

// Where patch steps may read and write: the game's data, the staging folders, the
// patches and the backup; those folders themselves may be made.
bool allowed(const std::string& key) {
  for (const char* folder : {"data", "bv11/date", "bv11/seasons", "bv11/patches", "bv11/rbbackup"})
    if (key == folder || bvfuzz::MemoryFs::isUnder(key, folder)) return true;
  return false;
}

void checkPlan(const bvfuzz::MemoryFs& fs, const bv::PatchPlan& plan) {
  for (const auto& st : plan.steps) {
    if (st.kind == bv::PatchStep::Kind::Notice) continue;
    BVFUZZ_REQUIRE(allowed(fs.key(st.target)));
    if (st.kind == bv::PatchStep::Kind::Copy) BVFUZZ_REQUIRE(allowed(fs.key(st.source)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::MemoryGame g;
  bv::Session& s = g.reset();
  layOut(g.fs);
  g.fs.put(bv::kPatchListFile, data, size);

  const std::vector<std::string> inUse = bv::readPatchList(g.fs);
  for (const auto& name : inUse) BVFUZZ_REQUIRE(!name.empty() && name.find('\r') == std::string::npos);
  BVFUZZ_REQUIRE(bv::writePatchList(g.fs, inUse).ok());
  BVFUZZ_REQUIRE(bv::readPatchList(g.fs) == inUse);

  // The names as the program uses them: the newest is removed with the others as
  // candidates, the oldest planned as an add over the rest.
  if (inUse.empty()) return 0;
  std::vector<std::string> others(inUse.rbegin() + 1, inUse.rend());
  bv::PatchPlan removal = bv::planRemove(g.fs, others, inUse.back());
  checkPlan(g.fs, removal);
  checkPlan(g.fs, bv::planAdd(g.fs, others, inUse.front()));
  g.fs.changes.clear();
  bv::runPlan(s, removal);
  for (const auto& changed : g.fs.changes) BVFUZZ_REQUIRE(allowed(changed));
  return 0;
}
