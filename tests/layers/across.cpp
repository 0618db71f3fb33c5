// Built by Layers.AnIncludeAcrossTheLayersFailsToBuild, which passes only when this
// does not compile: the player does not declare the patches library.
#include "patches/PatchManager.h"
