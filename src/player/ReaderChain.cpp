#include "player/Readers.h"

namespace tunvox {

ReadResult runReaders(PlayerState& st) {
  using Reader = ReadResult (*)(PlayerState&);
  static constexpr Reader kChain[] = {readAu,   readSvx,  readWave, readVoc,
                                      readSndt, readSndr, readMod};
  st.type = nullptr;
  for (Reader reader : kChain) {
    st.infile->seek(0);
    const ReadResult r = reader(st);
    if (r != ReadResult::NotRecognised) return r;
  }
  st.infile->seek(0);
  return ReadResult::NotRecognised;
}

}  // namespace tunvox
