#pragma once
// "Add" and "Remove" of the Patches and Files screen: the checks, questions and
// messages around a patch plan, the in-use list, and the reset of lastdate.txt
// that makes the next date and season transfer copy the staged sets again.

#include <string>
#include <vector>

#include "patches/PatchPlan.h"

namespace bv {

struct Session;

constexpr const char* kSelectPatchToAdd = "Please select a patch to add to Red Baron";
constexpr const char* kSelectPatchToRemove = "Please select a patch to remove from Red Baron";
constexpr const char* kNotBackedUp =
    "You haven't yet backed up your RB files, you should choose 'No' to the next prompt and select the "
    "'Backup RB files' button on this screen.";
constexpr const char* kRemoveQuestion =
    "Remove all files associated with this patch and replace them with any previous patch files? (If you "
    "have previously selected 'Backup RB Files' then they will be restored if no other patch files exist).";

std::string addQuestion(const Session& s, const std::string& name);
std::string alreadyInstalledMessage(const std::string& name);

// selected: the name chosen in Patches Available (empty: none). inUse is the
// screen's Patches in Use list and is kept equal to ptchlist.txt. Returns true when
// the patch was added.
bool addPatch(Session& s, std::vector<std::string>& inUse, const std::string& selected,
              const CopyObserver& onCopy = {});
// row: the selected line of Patches in Use (-1: none). Returns true when removed.
bool removePatch(Session& s, std::vector<std::string>& inUse, int row, const CopyObserver& onCopy = {});

// The other patches in use, newest first: where a removed patch's files come from.
std::vector<std::string> removalCandidates(const std::vector<std::string>& inUse, int row);

}  // namespace bv
