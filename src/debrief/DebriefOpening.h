#pragma once
// The Mission Debrief screen's work apart from its widgets: opening (the region,
// the campaign copy of the log), the region buttons' message, the start folder of
// its file buttons and its help text.

#include <string>

#include "debrief/DebriefLoad.h"

namespace bv {

struct Session;

// Opens the debrief: from the main menu (current slot 150) the region becomes
// Alsace and the game's log is read; for a campaign the game's log is copied into
// the campaign's folder first, so the campaign keeps its last viewed mission after
// the game has deleted its own file. Returns whether data was loaded.
bool openDebrief(Session& s, DebriefState& state, CampaignState campaign);
// The opening's region: Alsace from the main menu, else the campaign's.
const std::string& openingRegion(Session& s);

// The program folder's picture of the region ("alsace.bmp").
std::string regionMapFile(const std::string& region);
std::string regionShownMessage(const std::string& region);

// The program folder's maps folder from the main menu, else the campaign's folder
// (native paths).
std::string debriefStartFolder(Session& s);

// "Please choose a region.", shown by the region chooser's OK without a choice.
inline constexpr const char* kChooseRegionMessage = "Please choose a region.";

// The screen's help, shipped in the program folder.
inline constexpr const char* kDebriefHelpFile = "debrief-help.txt";

}  // namespace bv
