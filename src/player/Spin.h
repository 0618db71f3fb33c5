#pragma once
// A short busy wait for another thread's answer that usually comes within microseconds:
// cheaper than going to sleep and being woken, which costs two system calls and a trip
// through the scheduler on each side. Gives up after `limit`; the caller then blocks.

#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace tunvox {

inline constexpr auto kSpinLimit = std::chrono::microseconds(100);

template <typename Ready>
bool spinUntil(Ready ready, std::chrono::microseconds limit = kSpinLimit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    for (int i = 0; i < 64; ++i) {
      if (ready()) return true;
#if defined(__x86_64__) || defined(__i386__)
      _mm_pause();
#endif
    }
    if (std::chrono::steady_clock::now() >= deadline) return ready();
  }
}

}  // namespace tunvox
