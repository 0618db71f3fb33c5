#pragma once
// What a sound device's callback thread must never do: read a file, allocate, or wait
// on a lock or a condition. This test binary puts its own front on those calls (operator
// new, read and pread, pthread_mutex_lock and the condition waits): while a thread is
// marked as a callback, each one is counted before it goes on as usual.

namespace tunvox::test {

struct RealTimeViolations {
  int reads = 0;
  int allocations = 0;
  int waits = 0;
  bool any() const { return reads + allocations + waits > 0; }
};

// Marks this thread as the device's callback while it lives.
class CallbackScope {
public:
  CallbackScope();
  ~CallbackScope();
  CallbackScope(const CallbackScope&) = delete;
  CallbackScope& operator=(const CallbackScope&) = delete;
};

RealTimeViolations realTimeViolations();
void clearRealTimeViolations();
// True while this thread is marked (the guard's own test).
bool inCallback();

}  // namespace tunvox::test
