#pragma once
// The Campaigns screen's fixed texts: its help and the status-bar hints that tell
// the user in which state the game must be for a button.

#include <string>

namespace bv {

// "Campaigns", then one paragraph per button, each followed by two CR LF, and three
// empty paragraphs at the end.
std::string campaignsHelpText();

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
