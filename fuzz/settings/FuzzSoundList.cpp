// sounds.txt: any bytes give the 60 boxes with UTF-8 names and captions, and
// muting or un-muting any of them writes or deletes only a file directly inside
// simpatch.

#include "core/Text.h"
#include "settings/SoundList.h"
#include "support/MemoryGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::MemoryGame g;
  g.fs.clear();
  g.fs.put(bv::kBlankWave, bv::toBytes("RIFF"));
  g.fs.put(bv::kSoundsFile, data, size);

  const std::vector<bv::SoundBox> boxes = bv::readSoundList(g.fs);
  bvfuzz::require(boxes.size() == bv::kSoundBoxes);
  for (const auto& b : boxes) {
    bvfuzz::require(bv::isValidUtf8(b.name) && bv::isValidUtf8(b.caption));
    g.fs.changes.clear();
    bool muted = bv::muteSound(g.fs, b.name).ok();
    bvfuzz::require(muted == bv::mutedCopyPath(b.name).has_value());
    bv::unmuteSound(g.fs, b.name);
    for (const auto& changed : g.fs.changes) bvfuzz::require(bvfuzz::MemoryFs::isChildOf(changed, "data/simpatch"));
  }
  bvfuzz::require(bv::writeSoundList(g.fs, boxes).ok());
  return 0;
}
