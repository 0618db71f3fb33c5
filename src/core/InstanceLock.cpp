#include "core/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace bv {

namespace {

bool lockUnsupported(int err) { return err == EROFS || err == ENOLCK || err == ENOSYS || err == EOPNOTSUPP; }

// The process id the holder wrote, 0 when there is none (yet).
long readHolder(int fd) {
  char buf[32] = {};
  ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return 0;
  long pid = std::strtol(buf, nullptr, 10);
  return pid > 0 ? pid : 0;
}

}  // namespace

InstanceLock::InstanceLock(const std::string& lockFile) {
  // Opened for reading and writing so the holder can write its id; O_CREAT alone
  // changes nothing when the file is there.
  fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    int err = errno;
    unsupported_ = lockUnsupported(err);
    problem_ = lockFile + ": " + std::strerror(err);
    return;
  }
  // flock, not a POSIX record lock: the lock belongs to this open file, so another
  // opening and closing of the same file in this process (a viewer showing it)
  // cannot drop it.
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    std::string pid = std::to_string(static_cast<long>(::getpid())) + "\r\n";
    if (::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
    return;
  }
  int err = errno;
  if (err == EWOULDBLOCK) {
    state_ = State::HeldByOther;
    // The holder writes its id just after it took the lock: a moment to let it.
    for (int tries = 0; tries < 50 && (holder_ = readHolder(fd_)) == 0; ++tries) ::usleep(4000);
  } else {
    unsupported_ = lockUnsupported(err);
    problem_ = lockFile + ": " + std::strerror(err);
  }
  ::close(fd_);
  fd_ = -1;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace bv
