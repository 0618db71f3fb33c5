#include "shell/qt/WarmUp.h"

#include <QDBusConnection>

#include <fontconfig/fontconfig.h>

namespace bv {

// FcInit keeps what it read as the process's configuration, which the toolkit's own
// FcInit then takes as it is.
FontWarmUp::FontWarmUp() : thread_([] { FcInit(); }) {}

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
