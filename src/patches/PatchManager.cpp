#include "patches/PatchManager.h"

#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/LastDate.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "patches/PatchFiles.h"

namespace bv {

namespace {

// The file alone would leave this run's transfer believing nothing changed; the
// in-memory date goes to 0 with it so the staged sets are copied at the next refresh.
void resetLastTransfer(Session& s) {
  writeLastDate(s.fs, 0);
  s.lastTransferDate = 0;
}

const char* const kAddDetailsHeading = "Files in the game that will be replaced:";
const char* const kAddDetailsNone = "No file in the game will be replaced.";
const char* const kRemoveDetailsHeading = "Files that will be restored or deleted:";
const char* const kRemoveDetailsNone = "No file in the game will change.";

}  // namespace

std::string addQuestion(const Session& s, const std::string& name) {
  return "Copy all files and subdirectories in " + shownPath(s.fs, patchFolder(name) + "\\") +
         " to the RedBaronII\\Data directory, overwriting any pre-existing files (including files in it's "
         "subdirectories)?";
}

std::string alreadyInstalledMessage(const std::string& name) {
  return name + " appears to be installed already. If you wish to reinstall it you should remove it first.";
}

bool addPatch(Session& s, std::vector<std::string>& inUse, const std::string& selected,
              const CopyObserver& onCopy) {
  if (selected.empty()) {
    s.prompter.inform(kSelectPatchToAdd);
    return false;
  }
  resetLastTransfer(s);
  for (const auto& n : inUse) {
    if (sameName(n, selected)) {
      s.prompter.inform(alreadyInstalledMessage(selected));
      return false;
    }
  }
  if (!isPlainName(selected)) return false;
  if (!s.prefs.backupsPerformed) s.prompter.inform(kNotBackedUp);
  PatchPlan plan = planAdd(s.fs, inUse, selected);
  if (!s.prompter.ask(addQuestion(s, selected), "Add Patch", plan.details(kAddDetailsHeading, kAddDetailsNone)))
    return false;
  // Rewritten whole rather than appended: a last line without CR would otherwise
  // swallow the new name.
  inUse.push_back(selected);
  writePatchList(s.fs, inUse);
  runPlan(s, plan, onCopy);
  return true;
}

std::vector<std::string> removalCandidates(const std::vector<std::string>& inUse, int row) {
  std::vector<std::string> c;
  for (int i = static_cast<int>(inUse.size()) - 1; i >= 0; --i)
    if (i != row) c.push_back(inUse[static_cast<std::size_t>(i)]);
  return c;
}

bool removePatch(Session& s, std::vector<std::string>& inUse, int row, const CopyObserver& onCopy) {
  resetLastTransfer(s);
  if (row < 0 || row >= static_cast<int>(inUse.size())) {
    s.prompter.inform(kSelectPatchToRemove);
    return false;
  }
  const std::string name = inUse[static_cast<std::size_t>(row)];
  PatchPlan plan = planRemove(s.fs, removalCandidates(inUse, row), name);
  if (!s.prompter.ask(kRemoveQuestion, "Remove Patch", plan.details(kRemoveDetailsHeading, kRemoveDetailsNone)))
    return false;
  runPlan(s, plan, onCopy);
  inUse.erase(inUse.begin() + row);
  writePatchList(s.fs, inUse);
  return true;
}

}  // namespace bv
