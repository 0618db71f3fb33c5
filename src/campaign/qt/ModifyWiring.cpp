// Connects the Modify Campaign screen and the date dialogs to the menus.

#include "shell/qt/AppContext.h"

namespace bv {

void wireModify(AppContext&) {}

}  // namespace bv
