#include "shell/qt/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace bv {

// FcInit keeps what it read as the process's configuration, which the toolkit's own
// FcInit then takes as it is.
FontWarmUp::FontWarmUp() : thread_([] { FcInit(); }) {}

void FontWarmUp::ready() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace bv
