/*
 * Runs a program as a child process and gathers its exit code and what it printed.
 * TunvoxProcess::start builds the environment and arguments and passes them to spawnProgram, which
 * sends output to files named after the tag; wait polls through waitForExit and then reads those
 * files back. Both calls must therefore use the same tag, and processes running side by side need
 * different ones, since each start truncates its files.
 */
#include "Process.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

namespace tunvox::test {

TunvoxProcess::TunvoxProcess(const TempFolder& dir, std::string binary, bool realTime)
    : dir_(dir), binary_(std::move(binary)), realTime_(realTime) {
  // The result is ignored because the folder may already exist, as when PrivatePulse made it in
  // the same TempFolder.
  mkdir(runtimeFolder().c_str(), 0700);
}

pid_t spawnProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::string& outFile, const std::string& errFile) {
  // posix_spawn takes pointers to non-const characters, so they point into these copies, which
  // must stay alive and unchanged until the spawn.
  std::vector<std::string> args = argv, vars = env;
  std::vector<char*> cargv, cenv;
  for (std::string& a : args) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  for (std::string& e : vars) cenv.push_back(e.data());
  cenv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  // posix_spawn returns an error number and may leave pid unspecified on failure, so it is set
  // back to -1. The path is used as given, with no search through PATH.
  if (posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int waitForExit(pid_t pid, int timeoutMs) {
  // To waitpid, -1 means any child and 0 means the process group, so a failed spawn must stop
  // here.
  if (pid <= 0) return -1;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // SIGKILL cannot be caught, so this blocking wait ends soon, and it reaps the child.
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Death by a signal gives -1 as well, the same as a timeout.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t TunvoxProcess::start(const std::vector<std::string>& args, const std::string& tag) {
  std::vector<std::string> env = {
      "PATH=/usr/bin:/bin",
      "XDG_RUNTIME_DIR=" + runtimeFolder(),
  };
  if (!audioDriver.empty()) {
    env.push_back("SDL_AUDIODRIVER=" + audioDriver);
    env.push_back("SDL_DISKAUDIOFILE=" + soundOutput());
    // Zero delay lets the disk driver write without pacing, so a long sound need not take its real
    // length.
    if (!realTime_) env.push_back("SDL_DISKAUDIODELAY=0");
  }
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<std::string> argv = {binary_};
  argv.insert(argv.end(), args.begin(), args.end());
  return spawnProgram(argv, env, dir_.file(tag + ".out"), dir_.file(tag + ".err"));
}

ProcessResult TunvoxProcess::wait(pid_t pid, const std::string& tag, int timeoutMs) {
  ProcessResult r;
  if (pid <= 0) return r;
  r.exitCode = waitForExit(pid, timeoutMs);
  // Reading waits until the child has ended, so the files are complete; after a timeout they hold
  // what was written before the kill.
  const Bytes out = readFile(dir_.file(tag + ".out"));
  const Bytes err = readFile(dir_.file(tag + ".err"));
  r.out.assign(out.begin(), out.end());
  r.err.assign(err.begin(), err.end());
  return r;
}

}  // namespace tunvox::test
