// sounds.txt: any bytes give the 60 boxes with UTF-8 names and captions, and
// muting and un-muting any of them touches only simpatch and the kept-aside folder.

#include "core/Text.h"
#include "settings/SoundList.h"
#include "settings/SoundMute.h"
#include "support/MemoryGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::MemoryGame g;
  g.fs.clear();
  g.fs.put(bv::kBlankWave, bv::toBytes("RIFF"));
  g.fs.put(bv::kSoundsFile, data, size);

  const std::vector<bv::SoundBox> boxes = bv::readSoundList(g.fs);
  BVFUZZ_REQUIRE(boxes.size() == bv::kSoundBoxes);
  for (const auto& b : boxes) {
    BVFUZZ_REQUIRE(bv::isValidUtf8(b.name) && bv::isValidUtf8(b.caption));
    // Muting and un-muting again leaves simpatch as it was; only simpatch and the
    // kept-aside folder are touched, and a name that is no plain file name touches nothing.
    g.fs.changes.clear();
    auto copy = bv::mutedCopyPath(b.name);
    auto muted = bv::muteSound(g.fs, b.name);
    BVFUZZ_REQUIRE(!copy || muted.outcome == bv::MuteResult::Outcome::Done);
    auto unmuted = bv::unmuteSound(g.fs, b.name);
    BVFUZZ_REQUIRE(!copy || (unmuted.outcome == bv::UnmuteResult::Outcome::Done && !g.fs.isFile(*copy)));
    if (!copy) BVFUZZ_REQUIRE(g.fs.changes.empty());
    for (const auto& changed : g.fs.changes)
      BVFUZZ_REQUIRE(bvfuzz::MemoryFs::isChildOf(changed, "data/simpatch") || changed == "bv11/soundbak" ||
                      bvfuzz::MemoryFs::isChildOf(changed, "bv11/soundbak"));
  }
  BVFUZZ_REQUIRE(bv::writeSoundList(g.fs, boxes).ok());
  return 0;
}
