#include "shell/qt/WarmUp.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace bv {
namespace {

#ifdef __linux__
cpu_set_t affinityOf(std::thread& t) {
  cpu_set_t set;
  CPU_ZERO(&set);
  EXPECT_EQ(pthread_getaffinity_np(t.native_handle(), sizeof set, &set), 0);
  return set;
}

// The calling thread is held to `cpus` while the body runs, then given back its own.
template <typename Body>
void onCpus(const cpu_set_t& cpus, Body body) {
  cpu_set_t own;
  ASSERT_EQ(sched_getaffinity(0, sizeof own, &own), 0);
  ASSERT_EQ(sched_setaffinity(0, sizeof cpus, &cpus), 0);
  body();
  sched_setaffinity(0, sizeof own, &own);
}

// A thread kept off the maker's processor may run on every other one it was allowed;
// with a single processor allowed, it stays where it may run.
TEST(WarmUp, AHelperThreadIsKeptOffTheProcessorOfItsMaker) {
  cpu_set_t own;
  ASSERT_EQ(sched_getaffinity(0, sizeof own, &own), 0);
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE && cpus.size() < 3; ++c)
    if (CPU_ISSET(c, &own)) cpus.push_back(c);
  if (cpus.size() < 2) GTEST_SKIP() << "one processor only";

  std::promise<void> release;
  std::shared_future<void> go = release.get_future().share();
  cpu_set_t some;
  CPU_ZERO(&some);
  for (int c : cpus) CPU_SET(c, &some);
  std::thread kept, alone;
  onCpus(some, [&] {
    kept = std::thread([go] { go.wait(); });
    keepOffThisCpu(kept);
  });
  cpu_set_t got = affinityOf(kept);
  EXPECT_EQ(CPU_COUNT(&got), static_cast<int>(cpus.size()) - 1);
  cpu_set_t outside;
  CPU_XOR(&outside, &got, &some);
  CPU_AND(&outside, &outside, &got);
  EXPECT_EQ(CPU_COUNT(&outside), 0) << "moved to a processor it was not allowed";

  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpus[0], &one);
  onCpus(one, [&] {
    alone = std::thread([go] { go.wait(); });
    keepOffThisCpu(alone);
  });
  cpu_set_t still = affinityOf(alone);
  EXPECT_TRUE(CPU_EQUAL(&still, &one)) << "a single processor was taken away";

  release.set_value();
  kept.join();
  alone.join();
}
#endif

}  // namespace
}  // namespace bv
