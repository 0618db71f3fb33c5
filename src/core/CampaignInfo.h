#pragma once
// What a read of a slot's campaign (or backup) file yields. Texts are display text
// (UTF-8); the file's own bytes stay in the file.

#include <string>
#include <vector>

#include "core/GameDate.h"

namespace bv {

struct VictoryRecord {
  int month = 0, day = 0, year = 0;
  int code = 0;          // aircraft type code
  std::string name;      // aircraft name (empty when not looked up)
};

struct MedalRecord {
  int month = 0, day = 0, year = 0;
  int medal = 0;
  std::string name;
};

struct CampaignInfo {
  std::string region;
  int day = 0, month = 0, year = 0;  // full year
  std::string dateText;              // dd/mm/yyyy followed by one blank
  int hours = 0, minutes = 0;
  std::string lastName, firstName;   // each followed by one blank
  std::string squadronName;          // up to and including its first NUL
  std::string photoPath;             // ..\data\shellpat\<12-byte name>
  int nation = 0;
  int rank = 0;
  std::string rankAbbreviation;
  int squadronNumber = 0;
  int victoryCount = 0;
  std::vector<VictoryRecord> victories;
  std::vector<std::string> victoryLines;
  int medalCount = 0;
  std::vector<MedalRecord> medals;
  std::vector<std::string> medalLines;
  int status = 0;
  std::string statusWord;
  // Set by the refresh: the game path of the Campaigns screen's picture.
  std::string background;

  DateParts dateParts() const { return {day, month, year - 1900}; }
  GameDate date() const { return gameDateOf(dateParts()); }
};

}  // namespace bv
