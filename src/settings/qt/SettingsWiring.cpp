// Connects this area's main-menu buttons; they stay disabled until its screens exist.

#include "shell/qt/AppContext.h"

namespace bv {

void wireSettings(AppContext&) {}

}  // namespace bv
