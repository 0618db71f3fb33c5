// Connects this area's main-menu buttons; they stay disabled until its screens exist.

#include "shell/qt/AppContext.h"

namespace bv {

void wireDebrief(AppContext&) {}

}  // namespace bv
