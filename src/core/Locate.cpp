#include "core/Locate.h"

#include "core/GameFs.h"
#include "core/Prompter.h"
#include "core/Session.h"

namespace bv {

namespace {

// The existence probe's effect without its create-and-delete of a missing file: an
// empty file is deleted (or kept), a missing one stays missing. The campaign list
// runs this for every slot, so the cheaper form matters.
std::uint64_t probeQuietly(GameFs& fs, const char* path, Probe mode) {
  if (!fs.isFile(path)) return 0;
  std::uint64_t n = fs.length(path);
  if (n == 0 && mode == Probe::DeleteEmpty) fs.remove(path);
  return n;
}

}  // namespace

std::string locateSquadronFile(Session& s, bool warn) {
  static constexpr const char* kCandidates[] = {"..\\data\\shellpat\\squadron.dat",
                                                "..\\data\\simpatch\\squadron.dat",
                                                "..\\data\\squadron.dat"};
  s.squadrons.squadronFile.clear();
  for (int i = 0; i < 3; ++i) {
    // The last candidate is probed for real: when none is found it stays behind as a
    // zero-length file, as the game's tools expect.
    std::uint64_t n = i == 2 ? s.fs.probe(kCandidates[i], Probe::KeepEmpty)
                             : probeQuietly(s.fs, kCandidates[i], Probe::DeleteEmpty);
    if (n > 0) {
      s.squadrons.squadronFile = kCandidates[i];
      return s.squadrons.squadronFile;
    }
  }
  if (warn) s.prompter.inform(kSquadronFileMissing);
  return {};
}

std::string locatePlaneNameFile(Session& s) {
  static constexpr const char* kCandidates[] = {"..\\data\\simpatch\\pnames.dat",
                                                "..\\data\\shellpat\\pnames.dat",
                                                "..\\data\\pnames.dat"};
  s.planeNames.file.clear();
  for (const char* c : kCandidates) {
    if (probeQuietly(s.fs, c, Probe::DeleteEmpty) > 0) {
      s.planeNames.file = c;
      break;
    }
  }
  return s.planeNames.file;
}

}  // namespace bv
