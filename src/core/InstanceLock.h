#pragma once
// One game folder, one bv11: an exclusive advisory lock on a file of the program
// folder, held for the whole run. The system frees it when the process ends in any
// way (a crash, a kill), so no stale lock can keep the next start out.

#include <string>

namespace bv {

constexpr const char* kLockFile = "bv11.lock";

class InstanceLock {
 public:
  enum class State {
    Held,         // this process holds the lock
    HeldByOther,  // another process does; holder() names it
    Unavailable,  // the lock file could not be opened or locked; problem() says why
  };

  // Takes the lock on the file (created when missing, never through a symbolic
  // link) without waiting. Once held, the file holds this process's id. A process
  // that finds it held writes nothing.
  explicit InstanceLock(const std::string& lockFile);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return state_; }
  // The process that holds the lock, when another does, as it wrote it into the file
  // (0 when it has not).
  long holder() const { return holder_; }
  const std::string& problem() const { return problem_; }
  // The lock cannot work where it is (a read-only or lock-less file system): the
  // program may run without it, as nothing can be written there anyway.
  bool unsupported() const { return unsupported_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  long holder_ = 0;
  bool unsupported_ = false;
  std::string problem_;
};

}  // namespace bv
