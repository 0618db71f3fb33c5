/*
 * Runs the format readers one after another over a single file, passing the settings from each to
 * the next.
 */
#include "player/Readers.h"

namespace tunvox {

Reading runReaders(SoundFile& file, SoundFormat settings) {
  using Reader = Reading (*)(SoundFile&, SoundFormat);
  static constexpr Reader kChain[] = {readAu, readSvx, readWave, readVoc, readSndt, readSndr, readMod};
  settings.type = nullptr;
  for (Reader reader : kChain) {
    file.in.seek(0);
    Reading r = reader(file, std::move(settings));
    if (r.result != ReadResult::NotRecognised) {
      r.format.dataStart = file.in.tell();
      return r;
    }
    // The call above moved settings away, so they must be taken back before the next reader gets
    // them.
    settings = std::move(r.format);
  }
  file.in.seek(0);
  settings.dataStart = 0;
  return Reading{ReadResult::NotRecognised, std::move(settings)};
}

}  // namespace tunvox
