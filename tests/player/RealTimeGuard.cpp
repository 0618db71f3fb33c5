/*
 * Replaces the global allocation operators, read, pread and the pthread lock and wait functions,
 * and counts the calls a thread makes while a CallbackScope marks it. Each replacement counts
 * first and then does the real work, so the program behaves as usual. The mark belongs to one
 * thread, but the counters are shared by all, so a test clears them, runs the marked code and then
 * reads them.
 */
#include "RealTimeGuard.h"

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tunvox::test {
namespace {

thread_local bool marked = false;
std::atomic<int> reads{0}, allocations{0}, waits{0};

using CondWait = int (*)(pthread_cond_t*, pthread_mutex_t*);
using CondTimedWait = int (*)(pthread_cond_t*, pthread_mutex_t*, const timespec*);
using CondClockWait = int (*)(pthread_cond_t*, pthread_mutex_t*, clockid_t, const timespec*);
CondWait realCondWait = nullptr;
CondTimedWait realCondTimedWait = nullptr;
CondClockWait realCondClockWait = nullptr;

// Resolved before main(), while the process has one thread.
[[gnu::constructor]] void resolveRealFunctions() {
  // RTLD_NEXT skips the definitions below, which would otherwise call themselves. The version is
  // named because glibc on x86-64 also keeps an older pthread_cond_wait.
  realCondWait = reinterpret_cast<CondWait>(dlvsym(RTLD_NEXT, "pthread_cond_wait", "GLIBC_2.3.2"));
  realCondTimedWait = reinterpret_cast<CondTimedWait>(dlvsym(RTLD_NEXT, "pthread_cond_timedwait", "GLIBC_2.3.2"));
  realCondClockWait = reinterpret_cast<CondClockWait>(dlvsym(RTLD_NEXT, "pthread_cond_clockwait", "GLIBC_2.34"));
}

void* allocate(std::size_t n) {
  if (marked) allocations.fetch_add(1);
  // malloc(0) may return null, which the callers would take for failure, so one byte is asked for.
  void* p = std::malloc(n == 0 ? 1 : n);
  return p;
}

}  // namespace

// A flag, not a depth: the end of an inner scope would also unmark the outer one.
CallbackScope::CallbackScope() { marked = true; }
CallbackScope::~CallbackScope() { marked = false; }
bool inCallback() { return marked; }

RealTimeViolations realTimeViolations() { return {reads.load(), allocations.load(), waits.load()}; }
void clearRealTimeViolations() {
  reads = 0;
  allocations = 0;
  waits = 0;
}

}  // namespace tunvox::test

using tunvox::test::allocations;
using tunvox::test::marked;
using tunvox::test::reads;
using tunvox::test::waits;

void* operator new(std::size_t n) {
  if (void* p = tunvox::test::allocate(n)) return p;
  throw std::bad_alloc();
}
// Counted once, inside the single-object form.
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return tunvox::test::allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return tunvox::test::allocate(n); }
// Memory comes from malloc, so it has to go back through free. Releases are not counted.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

extern "C" {

ssize_t read(int fd, void* buf, size_t count) {
  if (marked) reads.fetch_add(1);
  // Goes straight to the kernel, since calling read() here would come back to this function.
  return static_cast<ssize_t>(syscall(SYS_read, fd, buf, count));
}

ssize_t pread(int fd, void* buf, size_t count, off_t offset) {
  if (marked) reads.fetch_add(1);
  return static_cast<ssize_t>(syscall(SYS_pread64, fd, buf, count, offset));
}

int pthread_mutex_lock(pthread_mutex_t* m) {
  using Lock = int (*)(pthread_mutex_t*);
  // The dynamic linker's own locks do not come through here, so resolving it here is safe.
  static const Lock real = reinterpret_cast<Lock>(dlvsym(RTLD_NEXT, "pthread_mutex_lock", "GLIBC_2.2.5"));
  // Counts every lock, even one that is free and does not block.
  if (marked) waits.fetch_add(1);
  return real(m);
}

int pthread_cond_wait(pthread_cond_t* c, pthread_mutex_t* m) {
  if (marked) waits.fetch_add(1);
  return tunvox::test::realCondWait(c, m);
}

int pthread_cond_timedwait(pthread_cond_t* c, pthread_mutex_t* m, const timespec* t) {
  if (marked) waits.fetch_add(1);
  return tunvox::test::realCondTimedWait(c, m, t);
}

int pthread_cond_clockwait(pthread_cond_t* c, pthread_mutex_t* m, clockid_t clock, const timespec* t) {
  if (marked) waits.fetch_add(1);
  return tunvox::test::realCondClockWait(c, m, clock, t);
}

}  // extern "C"
