#pragma once
// The work behind the Modify Campaign screen's buttons, its status-bar hints, its
// help text and the lines of its roster lists.

#include <string>
#include <vector>

#include "core/CampaignState.h"

namespace bv {

struct Session;
struct RosterPilot;

// Copies the backup pair of the current slot over its campaign and mission files
// after asking, then refreshes the campaign. A missing backup mission leaves the
// mission file as it is. Returns whether it restored.
bool restoreLastPilot(Session& s, CampaignState state);

// Deletes the current slot's mission file after asking, so the player can try
// another mission. Returns whether it deleted.
bool deleteMission(Session& s);

// "Update Data": the campaign refresh of the current slot, as a change of its own.
void updateData(Session& s);
// The buttons that show a hint in the status bar.
enum class ModifyHint { ChangeDate, EnlistmentDate, RestoreLastPilot, UpdateData, DeleteMission };

// The hint; the date buttons carry the squadron's first appearance when a campaign
// is selected.
std::string modifyHintText(const Session& s, ModifyHint hint);
// "<squadron> first appears at the front on d/m/yyyy", or nothing without a campaign
// or without a first base.
std::string squadronSuffix(const Session& s);

// The screen's help, shipped in the program folder: "Modify Campaign", then one
// paragraph per button, each followed by CR LF twice (Windows line ends kept).
inline constexpr const char* kModifyHelpFile = "modify-help.txt";

// "dd/mm/yyyy: <aircraft>" per victory and "dd/mm/yyyy: <medal>" per medal, in order.
std::vector<std::string> rosterVictoryLines(const RosterPilot& p);
std::vector<std::string> rosterMedalLines(const RosterPilot& p);
// The photograph to show: the game path of the pilot's picture when it is there and
// not empty, else nothing. A missing picture is not created.
std::string rosterPhotoToShow(const Session& s, const RosterPilot& p);

}  // namespace bv
