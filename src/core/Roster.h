#pragma once
// The campaign's roster of other pilots, found by a signature search.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/CampaignInfo.h"

namespace bv {

struct RosterPilot {
  std::size_t position = 0;  // offset of the record's first byte, for writers
  std::string lastName, firstName;  // each followed by one blank
  std::string photo, secondFile, thirdFile;  // 12-byte names
  std::string photoPath;                     // ..\data\shellpat\ + photo
  long attributes[5] = {0, 0, 0, 0, 0};
  int nation = 0;
  int victoryCount = 0;
  std::vector<VictoryRecord> victories;
  int medalCount = 0;
  std::vector<MedalRecord> medals;
  int status = 0;
  std::string statusWord;
  int rank = 0;
  std::string rankAbbreviation;
};

struct RosterLocation {
  std::optional<std::size_t> start;  // none before the first successful search
  int count = 0;
  int lastK = 60;                    // k of the backward walk, kept between searches
};

}  // namespace bv
