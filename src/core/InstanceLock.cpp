#include "core/InstanceLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bv {

namespace {

// The whole file, as a POSIX record lock: the system tells a second process who
// holds it (F_GETLK) and frees it when the holder ends.
struct flock wholeFile(short type) {
  struct flock l {};
  l.l_type = type;
  l.l_whence = SEEK_SET;
  l.l_start = 0;
  l.l_len = 0;
  return l;
}

bool lockUnsupported(int err) { return err == EROFS || err == ENOLCK || err == ENOSYS || err == EOPNOTSUPP; }

}  // namespace

InstanceLock::InstanceLock(const std::string& lockFile) {
  // Opened for reading and writing so that a write lock can be set; O_CREAT alone
  // changes nothing when the file is there.
  fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    int err = errno;
    unsupported_ = lockUnsupported(err);
    problem_ = lockFile + ": " + std::strerror(err);
    return;
  }
  struct flock l = wholeFile(F_WRLCK);
  if (::fcntl(fd_, F_SETLK, &l) == 0) {
    state_ = State::Held;
    std::string pid = std::to_string(static_cast<long>(::getpid())) + "\r\n";
    // The id is for people looking at the folder; the lock itself is what counts.
    if (::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
    return;
  }
  int err = errno;
  if (err == EACCES || err == EAGAIN) {
    state_ = State::HeldByOther;
    struct flock who = wholeFile(F_WRLCK);
    if (::fcntl(fd_, F_GETLK, &who) == 0 && who.l_type != F_UNLCK) holder_ = static_cast<long>(who.l_pid);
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
