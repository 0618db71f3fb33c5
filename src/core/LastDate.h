#pragma once
// lastdate.txt: the date of the last file transfer, one line " <digits> " CR LF,
// read back as the first number in the file (0 = nothing transferred yet).

#include "core/GameDate.h"

namespace bv {

class GameFs;

constexpr const char* kLastDateFile = "lastdate.txt";

GameDate readLastDate(GameFs& fs);
// Replaces the file whole with the date.
bool writeLastDate(GameFs& fs, GameDate date);

}  // namespace bv
