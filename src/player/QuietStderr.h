#pragma once
// Sound libraries write diagnostics of their own to standard error while they look for a
// device (pages of them on a machine without sound). The player's only word
// on a failure is its error box, so standard error is closed to them meanwhile. Used on
// the player's thread while no other thread of the player writes to standard error.

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tunvox {

class QuietStderr {
public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

private:
  int saved_ = -1;
};

}  // namespace tunvox
