#pragma once
// The date and season file transfer: copies the dated sets (date\<yymmdd>\) and the
// seasonal sets (seasons\<mmdd>\) that belong to the current date into the game's
// ..\data\simpatch, applying the delete list delfile.txt after every copy.

#include "core/CampaignState.h"

namespace bv {

struct Session;

constexpr const char* kSimPatch = "..\\data\\simpatch";
constexpr const char* kDeleteList = "..\\data\\simpatch\\delfile.txt";
constexpr int kKeyFolderLimit = 100;  // key folders of one kind considered per transfer

// The whole transfer: nothing when the current date equals the last-transfer date
// (and is not 0); else the season part, the date part (both only with the dateChecks
// preference), and the backup read of the current slot.
void transferForDate(Session& s, CampaignState state);

// Applies ..\data\simpatch\delfile.txt when it is not empty: deletes the list, then
// every file it names inside ..\data\simpatch. Names that would reach outside that
// folder are refused.
void applyDeleteList(Session& s);

}  // namespace bv
