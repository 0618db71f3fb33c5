#include "player/InstanceLink.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tunvox {
namespace {

constexpr char kStopRequest[] = "stop\n";
constexpr char kStopDone[] = "done\n";
constexpr int kConnectAttempts = 25;  // a starting player may not listen yet
constexpr auto kConnectPause = std::chrono::milliseconds(20);
// A player answers a stop at once unless its thread is stuck; a second start then waits
// only a moment for it, and ends as if it had been answered.
constexpr int kAnswerTimeoutMs = 500;
constexpr int kRequestTimeoutMs = 1000;

bool fillAddress(const std::string& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

InstanceLink::InstanceLink(std::string folder) : folder_(std::move(folder)) {}

InstanceLink::~InstanceLink() { close(); }

std::string InstanceLink::runtimeFolder() {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") +
                       "/tunvox-" + std::to_string(getuid());
  mkdir(folder.c_str(), 0700);
  // Only a private folder of our own will do: another user must not be able to plant a
  // socket or a link there.
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
      (st.st_mode & 077) != 0)
    return {};
  return folder;
}

bool InstanceLink::tryLock() {
  if (lockFd_ < 0) lockFd_ = ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lockFd_ < 0) return false;
  return flock(lockFd_, LOCK_EX | LOCK_NB) == 0;
}

InstanceLink::Start InstanceLink::start() {
  if (folder_.empty()) return Start::First;
  for (int attempt = 0;; ++attempt) {
    if (tryLock()) break;
    if (lockFd_ < 0) return Start::First;  // no lock can be had here: play unlinked
    if (sendStop()) return Start::StopSent;
    if (attempt + 1 >= kConnectAttempts) return Start::NoAnswer;
    std::this_thread::sleep_for(kConnectPause);
  }
  // We hold the lock, so whatever socket is there was left by a player that is gone.
  sockaddr_un addr{};
  if (!fillAddress(socketPath(), addr)) return Start::First;
  unlink(socketPath().c_str());
  listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) return Start::First;
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 8) != 0)
    closeFd(listenFd_);
  return Start::First;
}

bool InstanceLink::sendStop() {
  sockaddr_un addr{};
  if (!fillAddress(socketPath(), addr)) return false;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      send(fd, kStopRequest, sizeof kStopRequest - 1, MSG_NOSIGNAL) < 0) {
    closeFd(fd);
    return false;
  }
  // The answer, or the running player's end, says that the request has been handled.
  pollfd p{fd, POLLIN, 0};
  char answer[16];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    const ssize_t n = recv(fd, answer, sizeof answer, 0);
    if (n <= 0 || std::memchr(answer, '\n', static_cast<std::size_t>(n)) != nullptr) break;
  }
  closeFd(fd);
  return true;
}

void InstanceLink::listen(EventQueue& queue) {
  if (listenFd_ < 0 || listener_.joinable()) return;
  if (pipe2(wakeFds_, O_CLOEXEC) != 0) return;
  listener_ = std::thread([this, &queue] { serve(queue); });
}

void InstanceLink::serve(EventQueue& queue) {
  while (true) {
    pollfd p[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
    if (poll(p, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (p[1].revents != 0) return;
    if ((p[0].revents & POLLIN) == 0) continue;
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    takeRequest(fd, queue);
  }
}

bool InstanceLink::takeRequest(int fd, EventQueue& queue) {
  // Anything but a stop request is dropped.
  pollfd c{fd, POLLIN, 0};
  char request[16] = {};
  const ssize_t n = poll(&c, 1, kRequestTimeoutMs) > 0 ? recv(fd, request, sizeof request, 0) : 0;
  if (n < static_cast<ssize_t>(sizeof kStopRequest - 1) ||
      std::memcmp(request, kStopRequest, sizeof kStopRequest - 1) != 0) {
    ::close(fd);
    return false;
  }
  queue.post(Event{EventKind::Stop, 0, 0, [fd] {
                     send(fd, kStopDone, sizeof kStopDone - 1, MSG_NOSIGNAL);
                     ::close(fd);
                   }});
  return true;
}

void InstanceLink::close() {
  if (listener_.joinable()) {
    const char b = 1;
    const ssize_t written = write(wakeFds_[1], &b, 1);
    static_cast<void>(written);
    listener_.join();
  }
  closeFd(wakeFds_[0]);
  closeFd(wakeFds_[1]);
  if (listenFd_ >= 0) {
    unlink(socketPath().c_str());
    closeFd(listenFd_);
  }
  closeFd(lockFd_);  // releases the lock
}

}  // namespace tunvox
