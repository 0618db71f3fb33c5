#pragma once
// Starting the real tunvox binary in a test: its own runtime folder, the SDL disk audio
// driver writing what would be heard to a file, no display (so boxes go to standard
// error), standard output and error captured in files.

#include <sys/types.h>

#include <string>
#include <vector>

#include "FakeDesktop.h"

namespace tunvox::test {

struct ProcessResult {
  int exitCode = -1;  // -1 when it did not end in time (it is then killed)
  std::string out;
  std::string err;
};

// Starts a program with exactly this environment, standard input from /dev/null and its
// output and errors in the named files; -1 when it cannot be started.
pid_t spawnProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::string& outFile, const std::string& errFile);
// Waits for the process to end and returns its exit code; after timeoutMs it is killed
// and -1 is returned.
int waitForExit(pid_t pid, int timeoutMs);

class TunvoxProcess {
public:
  // realTime: the disk driver paces output as a sound card would, instead of at once.
  TunvoxProcess(const TempFolder& dir, std::string binary, bool realTime = false);

  std::string audioDriver = "disk";  // empty: SDL's own choice
  std::vector<std::string> extraEnv;

  std::string soundOutput() const { return dir_.file("heard.raw"); }
  std::string runtimeFolder() const { return dir_.file("run"); }

  pid_t start(const std::vector<std::string>& args, const std::string& tag);
  ProcessResult wait(pid_t pid, const std::string& tag, int timeoutMs = 20000);
  ProcessResult run(const std::vector<std::string>& args, int timeoutMs = 20000) {
    return wait(start(args, "main"), "main", timeoutMs);
  }

private:
  const TempFolder& dir_;
  std::string binary_;
  bool realTime_;
};

}  // namespace tunvox::test
