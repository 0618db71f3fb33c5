// Built by Layers.DeclaredHeadersBuild: what the player declares, it sees.
#include "core/Bytes.h"
#include "player/Readers.h"
