// bvprefs.txt: any bytes give settings that the writer stores so that they read
// back the same.

#include "core/Preferences.h"
#include "support/MemoryGame.h"

namespace {
// Compares field by field, so a setting added to Preferences escapes the round-trip check until it
// is listed here.
bool same(const bv::Preferences& a, const bv::Preferences& b) {
  return a.awardDecorations == b.awardDecorations && a.awardPromotions == b.awardPromotions &&
         a.mapIconInvisible == b.mapIconInvisible && a.mapIconCross == b.mapIconCross &&
         a.crosshairsVisible == b.crosshairsVisible && a.stepTime == b.stepTime && a.minStep == b.minStep &&
         a.maxStep == b.maxStep && a.dateChecks == b.dateChecks && a.backupsPerformed == b.backupsPerformed;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bvfuzz::MemoryGame g;
  bv::Session& s = g.reset();
  g.fs.put(bv::kPreferencesFile, data, size);
  bv::readPreferences(s);
  // A copy, since s.prefs is cleared and filled again below.
  const bv::Preferences read = s.prefs;
  BVFUZZ_REQUIRE(bv::writePreferences(s));
  // Without this reset, a setting the second read skipped would keep its old value and pass the
  // comparison.
  s.prefs = {};
  bv::readPreferences(s);
  BVFUZZ_REQUIRE(same(s.prefs, read));
  return 0;
}
