#pragma once
// The squadron information built from the game's squadron file, and the
// plane-name table built from its plane-name file.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace bv {

struct SquadronBase {
  int location = 0, month = 0, day = 0, year = 0;
  std::string region;
};

struct SquadronAircraft {
  int code = 0, month = 0, day = 0, year = 0;
  int extra1 = 0, extra2 = 0, extra3 = 0;
};

struct SquadronEntry {
  std::size_t position = 0;
  std::string rawName;  // the 40 bytes of the record, as stored (Windows-1252)
  std::string name;     // display text
  int type = 0, nation = 0, skill = 0;
  std::string typeWord, nationWord, skillWord;
  std::vector<SquadronBase> bases;
  std::vector<SquadronAircraft> aircraft;
};

struct SquadronInfo {
  std::array<SquadronEntry, 256> squadrons;
  int playerSquadron = 0;
  std::string playerSquadronName;
  std::string squadronFile;  // the located file, empty when none was found
};

struct PlaneNameTable {
  std::array<std::string, 256> names;  // display text
  std::string file;                    // the located file, empty when none
};

}  // namespace bv
