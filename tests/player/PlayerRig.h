#pragma once
// The whole player over the test doubles: a folder for its files (and, when asked, its
// help page), a scripted device, recorded boxes and help.

#include <sstream>

#include "FakeDesktop.h"
#include "player/StartUp.h"

namespace tunvox::test {

struct PlayerRig {
  TempFolder dir;
  EventQueue queue;
  FakeWaveOut device{queue};
  RecordingBoxes boxes;
  RecordingHelp help;
  PlayerRun last;  // what the last run did
  std::string diagnostics;

  void addHelpPage() const { dir.write(kHelpFileName, ByteWriter().text("<html></html>").done()); }
  std::string helpPath() const { return dir.file(kHelpFileName); }

  int run(const std::vector<std::string>& args) {
    std::ostringstream diag;
    PlayerSeams seams{boxes, help, device, queue, dir.path(), diag};
    last = runPlayer(args, seams);
    diagnostics = diag.str();
    return last.exitCode;
  }

  std::vector<std::uint32_t> writtenIndexes() const {
    std::vector<std::uint32_t> v;
    for (const WriteCall& w : device.writes) v.push_back(w.index);
    return v;
  }
  std::vector<std::size_t> writtenLengths() const {
    std::vector<std::size_t> v;
    for (const WriteCall& w : device.writes) v.push_back(w.bytes.size());
    return v;
  }
};

}  // namespace tunvox::test
