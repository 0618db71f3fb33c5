#pragma once
// "Append Report": a pre-filled "combats in the air" form for the last mission,
// built from the backup taken before it (squadron, date, pilot, victory count) and
// the campaign as it is now (the victories gained since).

#include <optional>
#include <string>
#include <vector>

namespace bv {

struct Session;

struct ReportFacts {
  std::string squadron;                // without the stored NUL
  std::string date;                    // dd/mm/yyyy
  std::optional<int> hours, minutes;   // the mission's start; nothing when unknown
  std::string pilot;                   // rank, first name, last name
  std::vector<std::string> victories;  // descriptions of the victories of the mission
};

// The form's lines, without line ends.
std::vector<std::string> combatReportLines(const ReportFacts& facts);

// Refreshes the campaign, reads the backup and the backup mission's start time and
// returns the report as box text to append to the journal (each line ended by '\n',
// the first one empty); nothing, after telling the user, when the backup campaign
// file is missing.
std::optional<std::string> appendReport(Session& s);

}  // namespace bv
