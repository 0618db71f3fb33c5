#include "core/Locate.h"

#include "core/GameFs.h"
#include "core/Prompter.h"
#include "core/Session.h"

namespace bv {

std::string locateSquadronFile(Session& s, bool warn) {
  static constexpr const char* kCandidates[] = {"..\\data\\shellpat\\squadron.dat",
                                                "..\\data\\simpatch\\squadron.dat",
                                                "..\\data\\squadron.dat"};
  s.squadrons.squadronFile.clear();
  for (int i = 0; i < 3; ++i) {
    auto mode = i == 2 ? Probe::KeepEmpty : Probe::DeleteEmpty;
    if (s.fs.probe(kCandidates[i], mode) > 0) {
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
    if (s.fs.probe(c) > 0) {
      s.planeNames.file = c;
      break;
    }
  }
  return s.planeNames.file;
}

}  // namespace bv
