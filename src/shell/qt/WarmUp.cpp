#include "shell/qt/WarmUp.h"

#include <QDBusConnection>

#include <cstddef>

#include <fontconfig/fontconfig.h>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace bv {

void keepOffThisCpu(std::thread& thread) {
#ifdef __linux__
  // A new thread starts on the processor of the thread that made it and shares it with
  // that one until the scheduler moves it, so the two take turns where they were meant
  // to run side by side. It is kept off that processor (where there is another).
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  const int cpu = sched_getcpu();
  if (cpu < 0) return;
  const auto here = static_cast<std::size_t>(cpu);
  if (!CPU_ISSET(here, &allowed) || CPU_COUNT(&allowed) < 2) return;
  CPU_CLR(here, &allowed);
  // Failing, it only runs where the scheduler puts it.
  pthread_setaffinity_np(thread.native_handle(), sizeof allowed, &allowed);
#else
  (void)thread;
#endif
}

// FcInit keeps what it read as the process's configuration, which the toolkit's own
// FcInit then takes as it is.
FontWarmUp::FontWarmUp() : thread_([] { FcInit(); }) { keepOffThisCpu(thread_); }

void FontWarmUp::ready() {
  if (thread_.joinable()) thread_.join();
}

// The toolkit keeps one session bus connection for the process, made at its first
// use from any thread; the bridge's own use then finds it made.
SessionBusWarmUp::SessionBusWarmUp() : thread_([] { QDBusConnection::sessionBus(); }) {}

SessionBusWarmUp::~SessionBusWarmUp() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace bv
