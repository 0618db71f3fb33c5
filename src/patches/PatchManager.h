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
// the patch was added; files that could not be copied are named in one message,
// and the patch is then not added at all.
bool addPatch(Session& s, std::vector<std::string>& inUse, const std::string& selected,
              const CopyObserver& onCopy = {});
// row: the selected line of Patches in Use (-1: none). Returns true when removed;
// files that could not be restored or deleted are named in one message, and the
// patch then stays in use (removing it again is safe).
bool removePatch(Session& s, std::vector<std::string>& inUse, int row, const CopyObserver& onCopy = {});

// Run an Add or Remove planned and shown beforehand (Use These Patches), without a
// question of their own; the checks, records and messages are those of Add and Remove.
bool addPlannedPatch(Session& s, std::vector<std::string>& inUse, const std::string& name, PatchPlan plan);
bool removePlannedPatch(Session& s, std::vector<std::string>& inUse, const std::string& name,
                        const PatchPlan& plan);

// The other patches in use, newest first: where a removed patch's files come from.
std::vector<std::string> removalCandidates(const std::vector<std::string>& inUse, int row);

// Add and Remove keep a record while they run (kPatchOperationFile) and Add keeps
// the files it replaces (below kPatchKeepFolder) until the patch is listed in use.
// An Add that fails part-way is undone whole; ptchlist.txt names a patch only once
// all its files are in place, and drops it only once all are removed.
constexpr const char* kPatchOperationFile = "patchop.txt";
constexpr const char* kPatchKeepFolder = "patchundo";

// The record of an Add or Remove found when Patches and Files opens: checked, and
// the user asked whether to finish or undo it (see OperationJournal). Returns true
// when there was one.
bool resumePatchOperation(Session& s);

class OperationJournal;
// An Add or Remove found at start: an Add may be finished or undone (one that had
// failed only undone); a Remove finished. Kept copies without a record are cleared.
void registerPatchResumer(OperationJournal& journal);

}  // namespace bv
