/*
 * Holds the one program title that untitled message boxes show.
 */
#include "core/Prompter.h"

namespace bv {
const char* const kProgramTitle = "Red Baron  II Brevant";
}
