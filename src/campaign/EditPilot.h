#pragma once
// What the Edit Pilot screen shows for one roster pilot. The screen is laid out as an
// editor but saves nothing.

#include <string>
#include <vector>

namespace bv {

struct RosterPilot;

// The message shown before the screen opens.
extern const char* const kEditPilotNotice;

struct EditPilotView {
  std::string firstName, lastName;
  std::string photo, dossier, history;  // the record's three file names
  std::string attributes[5];
  std::string country;  // empty for a nation number outside 0..3
  std::vector<std::string> countryItems;
  std::string rank;  // empty when the nation has no such rank
  std::vector<std::string> rankItems;
  std::vector<std::string> aceItems;
  std::string status;
  std::vector<std::string> statusItems;
  std::string victoriesLabel, medalsLabel;
  std::vector<std::string> victoryLines, medalLines;
};

EditPilotView editPilotView(const RosterPilot& p);

}  // namespace bv
