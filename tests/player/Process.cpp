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
  mkdir(runtimeFolder().c_str(), 0700);
}

pid_t TunvoxProcess::start(const std::vector<std::string>& args, const std::string& tag) {
  std::vector<std::string> env = {
      "PATH=/usr/bin:/bin",
      "XDG_RUNTIME_DIR=" + runtimeFolder(),
      "SDL_AUDIODRIVER=" + audioDriver,
      "SDL_DISKAUDIOFILE=" + soundOutput(),
  };
  if (!realTime_) env.push_back("SDL_DISKAUDIODELAY=0");
  std::vector<std::string> argv = {binary_};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv, cenv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  for (std::string& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);

  const std::string out = dir_.file(tag + ".out");
  const std::string err = dir_.file(tag + ".err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  if (posix_spawn(&pid, binary_.c_str(), &actions, nullptr, cargv.data(), cenv.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

ProcessResult TunvoxProcess::wait(pid_t pid, const std::string& tag, int timeoutMs) {
  ProcessResult r;
  if (pid <= 0) return r;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      status = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (status != -1 && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  const Bytes out = readFile(dir_.file(tag + ".out"));
  const Bytes err = readFile(dir_.file(tag + ".err"));
  r.out.assign(out.begin(), out.end());
  r.err.assign(err.begin(), err.end());
  return r;
}

}  // namespace tunvox::test
