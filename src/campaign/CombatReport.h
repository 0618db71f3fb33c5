#pragma once
// "Append Report": a pre-filled "combats in the air" form for the last mission,
// built from the backup taken before it (squadron, date, pilot, victory count) and
// the campaign as it is now (the victories gained since).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/CampaignState.h"

namespace bv {

struct Session;

struct ReportFacts {
  std::string squadron;  // without the stored NUL
  std::string date;      // dd/mm/yyyy
  // The mission's start; nothing when the backup mission file is missing or too short
  // to hold it, and the time line is then left for the player to fill in.
  std::optional<int> hours, minutes;
  std::string pilot;                   // rank, first name, last name
  std::vector<std::string> victories;  // descriptions of the victories of the mission
};

// The hour and minute of a mission that started ms milliseconds after midnight:
// floor(24 ms / 86400000) and the whole minutes past it, in integers so that a
// start at 07:05:00 reads 07:05 and not 07:04.
struct MissionStart {
  int hours, minutes;
};
MissionStart missionStart(std::uint32_t ms);

// The form's lines, without line ends.
std::vector<std::string> combatReportLines(const ReportFacts& facts);

// Refreshes the campaign, reads the backup and the backup mission's start time and
// returns the report as box text to append to the journal (each line ended by '\n',
// the first one empty); nothing, after telling the user, when the backup campaign
// file is missing. The report is built in memory: no work file is left behind.
std::optional<std::string> appendReport(Session& s, CampaignState state);

}  // namespace bv
