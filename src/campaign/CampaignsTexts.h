#pragma once
// The Campaigns screen's fixed texts: the status-bar hints that tell the user in
// which state the game must be for a button. Its help is the shipped file below.

#include <string>

namespace bv {

// "Campaigns", then one paragraph per button, each followed by an empty line, and
// three empty paragraphs at the end.
inline constexpr const char* kCampaignsHelpFile = "campaigns-help.txt";

constexpr const char* kHintMissionDebrief =
    "Mission Debrief: Red Baron must be running, you are in the Main Menu just after completing a "
    "mission for the selected campaign.";
constexpr const char* kHintNextEvent =
    "Next Event: Red Baron must either be not running or you must be in Red Baron Main Menu";
constexpr const char* kHintUpdateData =
    "Update Data: Red Baron must either be not running or you must be in Red Baron Main Menu";
constexpr const char* kHintRequestLeave =
    "Request Leave: Red Baron must either be not running or you must be in Red Baron Main Menu";

}  // namespace bv
