#include "core/LastDate.h"

#include <string>

#include "core/GameFs.h"
#include "core/Lines.h"

namespace bv {

GameDate readLastDate(GameFs& fs) {
  // Only the first number matters; a megabyte of junk must not slow start-up.
  Bytes head = fs.readAt(kLastDateFile, 0, 64);
  std::string text(head.begin(), head.end());
  long v = firstNumber(text.c_str());
  return v > 0 && v < 1000000 ? static_cast<GameDate>(v) : 0;
}

bool writeLastDate(GameFs& fs, GameDate date) {
  std::string line = " " + std::to_string(date) + " \r\n";
  return fs.writeWhole(kLastDateFile, toBytes(line)).ok();
}

}  // namespace bv
