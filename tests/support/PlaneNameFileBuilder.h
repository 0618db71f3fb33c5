#pragma once
// Writes the game's plane-name file: a 100-byte header, then 256 records of 41 bytes
// (+0 aircraft code, +1 flag 0 = named, +4 name of 36 bytes padded with NUL).

#include <map>
#include <string>

#include "core/Bytes.h"

namespace bv::test {

class PlaneNameFileBuilder {
 public:
  // Record `code` carries this name (Windows-1252 bytes, at most 36).
  PlaneNameFileBuilder& name(int code, std::string text) { names_[code] = std::move(text); return *this; }
  Bytes build() const;

 private:
  std::map<int, std::string> names_;
};

}  // namespace bv::test
