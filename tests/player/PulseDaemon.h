#pragma once
// A private PulseAudio daemon for one test (a null sink and the local socket, in a
// runtime folder of its own) and parec recording its sink's monitor. What the recording
// holds is what a listener would have heard. Shared by the tests of the real binary and
// of the sound server's device in the test process.

#include <chrono>
#include <csignal>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "FakeDesktop.h"
#include "Process.h"

namespace tunvox::test {

inline constexpr int kRecordRate = 44100;

inline bool isExecutable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

inline std::string textOf(const std::string& path) {
  const Bytes b = readFile(path);
  return std::string(b.begin(), b.end());
}

// A PulseAudio daemon for one test, stopped (by its own pid) when the test ends. It
// runs as whoever runs the tests, root included, with nothing loaded but a null sink and
// the local socket.
class PrivatePulse {
public:
  explicit PrivatePulse(const TempFolder& dir) : dir_(dir) {
    mkdir(runtimeFolder().c_str(), 0700);
    mkdir(dir_.file("home").c_str(), 0700);
  }
  ~PrivatePulse() { stop(); }
  PrivatePulse(const PrivatePulse&) = delete;
  PrivatePulse& operator=(const PrivatePulse&) = delete;

  std::string runtimeFolder() const { return dir_.file("run"); }
  // Where a client finds the server, as PULSE_SERVER names it.
  std::string serverAddress() const { return "unix:" + socketPath(); }
  std::vector<std::string> clientEnv() const {
    return {"PATH=/usr/bin:/bin", "HOME=" + dir_.file("home"), "XDG_RUNTIME_DIR=" + runtimeFolder(),
            "PULSE_SERVER=" + serverAddress()};
  }
  std::string log() const { return textOf(dir_.file("pulse.err")); }

  // Starts the daemon and waits until it answers; false when it cannot run here.
  // highPriority: as a desktop's sound server runs (nice -11 where it may), so that a busy
  // machine starves the players, not the server.
  bool start(bool highPriority = false) {
    pid_ = spawnProgram({"/usr/bin/pulseaudio", "--daemonize=no", "--system=false", "-n",
                         "--exit-idle-time=-1", "--disallow-exit", "--use-pid-file=no",
                         "--realtime=false", highPriority ? "--high-priority=true" : "--high-priority=false", "--log-target=stderr",
                         "--log-level=error", "-L", "module-null-sink sink_name=tunvox_test",
                         "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socketPath()},
                        clientEnv(), dir_.file("pulse.out"), dir_.file("pulse.err"));
    if (pid_ <= 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      if (pactl({"info"}) == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  int pactl(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {"/usr/bin/pactl"};
    argv.insert(argv.end(), args.begin(), args.end());
    return waitForExit(spawnProgram(argv, clientEnv(), dir_.file("pactl.out"), dir_.file("pactl.err")), 5000);
  }
  std::string pactlOutput() const { return textOf(dir_.file("pactl.out")); }

  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    if (waitForExit(pid_, 3000) == -1) kill(pid_, SIGKILL);
    pid_ = -1;
  }

private:
  std::string socketPath() const { return runtimeFolder() + "/pulse/native"; }
  const TempFolder& dir_;
  pid_t pid_ = -1;
};

// Waits until parec has written 50 ms of the monitor to path: the sink's first rewind for a
// new stream would otherwise take back, from a record stream only just begun, samples it
// has already sent, and the start of the sound would be missing from the recording (not
// from what a listener hears).
inline void waitUntilRecording(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  struct stat st {};
  while (std::chrono::steady_clock::now() < deadline &&
         !(stat(path.c_str(), &st) == 0 && st.st_size >= 2 * kRecordRate / 20))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// parec on the sink's monitor, from when it records until stop().
class MonitorRecorder {
public:
  MonitorRecorder(const PrivatePulse& pulse, const TempFolder& dir) : pulse_(pulse), path_(dir.file("heard.s16")) {
    pid_ = spawnProgram({"/usr/bin/parec", "--device=tunvox_test.monitor", "--format=s16le",
                         "--rate=" + std::to_string(kRecordRate), "--channels=1", "--latency-msec=10"},
                        pulse.clientEnv(), path_, dir.file("parec.err"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (pid_ > 0 && std::chrono::steady_clock::now() < deadline &&
           !(pulse_.pactl({"list", "short", "source-outputs"}) == 0 && !pulse_.pactlOutput().empty()))
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (pid_ > 0) waitUntilRecording(path_);
  }
  ~MonitorRecorder() { stop(); }
  bool started() const { return pid_ > 0; }
  Bytes stop() {
    if (pid_ > 0) {
      kill(pid_, SIGINT);
      waitForExit(pid_, 5000);
      pid_ = -1;
    }
    return readFile(path_);
  }

private:
  const PrivatePulse& pulse_;
  std::string path_;
  pid_t pid_ = -1;
};

// Whether the daemon and its tools are installed here.
inline bool pulseInstalled() {
  return isExecutable("/usr/bin/pulseaudio") && isExecutable("/usr/bin/parec") && isExecutable("/usr/bin/pactl");
}

}  // namespace tunvox::test
