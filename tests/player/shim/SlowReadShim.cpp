// A test shim, preloaded into tunvox: every read (read, pread) of the file named by
// TUNVOX_SLOW_READ_NAME (its last path component) waits TUNVOX_SLOW_READ_MS first, as a
// slow disk would, and appends one byte to TUNVOX_SLOW_READ_LOG, so that a test can see
// that the reads were slowed. Other reads go straight to the system.

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

bool isTheSlowFile(int fd) {
  const char* name = std::getenv("TUNVOX_SLOW_READ_NAME");
  if (name == nullptr || name[0] == '\0') return false;
  char link[64];
  char path[PATH_MAX];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) return false;
  path[n] = '\0';
  const char* slash = std::strrchr(path, '/');
  return std::strcmp(slash != nullptr ? slash + 1 : path, name) == 0;
}

void noteSlowRead() {
  const char* log = std::getenv("TUNVOX_SLOW_READ_LOG");
  if (log == nullptr) return;
  const int fd = static_cast<int>(syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
  if (fd < 0) return;
  const char mark = 'r';
  syscall(SYS_write, fd, &mark, 1);
  syscall(SYS_close, fd);
}

void delayIfSlow(int fd) {
  if (!isTheSlowFile(fd)) return;
  const char* ms = std::getenv("TUNVOX_SLOW_READ_MS");
  const long delay = ms != nullptr ? std::atol(ms) : 50;
  timespec t{delay / 1000, (delay % 1000) * 1000000L};
  while (clock_nanosleep(CLOCK_MONOTONIC, 0, &t, &t) == EINTR) {
  }
  noteSlowRead();
}

}  // namespace

extern "C" {

ssize_t read(int fd, void* buf, size_t count) {
  delayIfSlow(fd);
  return static_cast<ssize_t>(syscall(SYS_read, fd, buf, count));
}

ssize_t pread(int fd, void* buf, size_t count, off_t offset) {
  delayIfSlow(fd);
  return static_cast<ssize_t>(syscall(SYS_pread64, fd, buf, count, offset));
}

ssize_t pread64(int fd, void* buf, size_t count, off_t offset) { return pread(fd, buf, count, offset); }

}  // extern "C"
