#include "patches/PatchManager.h"

#include <algorithm>
#include <set>

#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/IntentRecord.h"
#include "core/Lines.h"
#include "core/LastDate.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Text.h"
#include "patches/Ledger.h"
#include "patches/PatchFiles.h"
#include "patches/RemoveReview.h"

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
const char* const kNewTargetsFile = "patchundo\\new.txt";

// The in-use list must take the change once the files are in place: a list that
// is read-only or cannot be read is not replaced, so the operation does not start.
bool patchListWritable(Session& s) {
  if (!s.fs.isFile(kPatchListFile)) return true;
  const char* why = s.fs.isReadOnly(kPatchListFile)     ? "is read-only"
                    : s.fs.isUnreadable(kPatchListFile) ? "could not be read"
                                                        : nullptr;
  if (!why) return true;
  s.prompter.inform("The list of patches in use, " + s.fs.nativePath(kPatchListFile) + ", " + why +
                    ". No patch can be added or removed until it can be written; it has been left as it is.");
  return false;
}

// Deletes what Add kept, folders and all.
void clearFolderTree(GameFs& fs, const std::string& folder) {
  if (sameName(folder, kKeptAsideFolder)) return;  // the user's, not the operation's
  for (const auto& sub : fs.listDirs(folder)) clearFolderTree(fs, joinPath(folder, sub));
  for (const auto& f : fs.listFiles(folder, "*")) fs.remove(joinPath(folder, f));
  fs.removeDir(folder);
}

std::vector<std::string> newTargets(const PatchPlan& plan) {
  std::vector<std::string> out;
  for (const auto& st : plan.steps)
    if (st.kind == PatchStep::Kind::Copy && !st.replacesFile) out.push_back(st.target);
  return out;
}

void finishOperation(GameFs& fs) {
  clearFolderTree(fs, kPatchKeepFolder);
  IntentRecord::clear(fs, kPatchOperationFile);
}

std::string addFailureText(const std::string& name, const std::vector<std::string>& lines,
                           const std::vector<std::string>& stuck) {
  std::string text = "The patch " + name + " could not be added. These files could not be copied:" +
                     listedLines(lines);
  if (stuck.empty()) return text + "\nThe game's files have been put back as they were.";
  return text + "\nThese files could not be put back as they were; their old copies are in " +
         std::string(kPatchKeepFolder) + ":" + listedLines(stuck);
}

// Writes the record of an Add or Remove before it changes anything, after, for an
// Add, the list of its new targets. A failure names the file that could not be
// written and is told here: nothing has changed yet.
bool recordOperation(Session& s, const char* operation, const std::string& name, const char* failedWords,
                     const std::vector<std::string>* newTargets = nullptr) {
  std::string file = kNewTargetsFile;
  FsResult written = newTargets ? s.fs.writeWhole(file, toBytes(crlfLines(*newTargets))) : FsResult::success();
  if (written) {
    file = kPatchOperationFile;
    written = IntentRecord().set("operation", operation).set("patch", name).write(s.fs, file);
  }
  if (written) return true;
  s.prompter.inform("The patch " + name + " could not be " + failedWords + ": " + s.fs.nativePath(file) +
                    " could not be written (" + written.message + "). Nothing has been changed.");
  return false;
}

// Copies the patch's files with each replaced file kept first, then lists the patch.
// resumed: a start after a crash; the targets that were new then are in new.txt.
// interrupted: the words that open a message after a crash (empty: none).
bool installPatch(Session& s, std::vector<std::string>& inUse, const std::string& name, PatchPlan plan,
                  const CopyObserver& onCopy, bool resumed, const std::string& interrupted = {}) {
  std::vector<std::string> created;
  if (resumed) {
    created = readLines(s.fs, kNewTargetsFile);
    // A file copied before the crash exists now but was new: it is deleted, not kept.
    std::set<std::string> wasNew;
    for (const auto& c : created) wasNew.insert(toLowerAscii(c));
    for (auto& st : plan.steps)
      if (st.kind == PatchStep::Kind::Copy && wasNew.count(toLowerAscii(st.target))) st.replacesFile = false;
  } else {
    created = newTargets(plan);
    // Copies kept by an earlier run are not this Add's: they must not be put back.
    if (s.fs.isDir(kPatchKeepFolder)) clearFolderTree(s.fs, kPatchKeepFolder);
    s.fs.makeDir(kPatchKeepFolder);
    if (!recordOperation(s, "add", name, "added", &created)) {
      finishOperation(s.fs);
      return false;
    }
  }
  std::vector<std::string> lines = runPlan(s, plan, onCopy, {kPatchKeepFolder, !resumed});
  if (lines.empty()) {
    std::vector<std::string> list = inUse;
    if (std::none_of(list.begin(), list.end(), [&](const std::string& n) { return sameName(n, name); }))
      list.push_back(name);
    FsResult w = writePatchList(s.fs, list);
    if (w) {
      recordAdd(s, inUse, name, plan, kPatchKeepFolder);
      inUse = std::move(list);
      finishOperation(s.fs);
      return true;
    }
    lines.push_back(shownPath(s.fs, kPatchListFile) + " (" + w.message + ")");
  }
  std::vector<std::string> stuck = undoCopies(s, plan, kPatchKeepFolder, created);
  if (stuck.empty()) finishOperation(s.fs);
  s.prompter.inform(interrupted + addFailureText(name, lines, stuck));
  return false;
}

// Restores or deletes the patch's files, then drops it from the list.
bool uninstallPatch(Session& s, std::vector<std::string>& inUse, std::size_t row, const PatchPlan& plan,
                    const CopyObserver& onCopy, bool resumed, const std::string& interrupted = {}) {
  const std::string name = inUse[row];
  if (!resumed && !recordOperation(s, "remove", name, "removed")) return false;
  std::vector<std::string> lines = runPlan(s, plan, onCopy, {{}, !resumed});
  if (lines.empty()) {
    std::vector<std::string> list = inUse;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(row));
    FsResult w = writePatchList(s.fs, list);
    if (w) {
      recordRemove(s, name, plan);
      inUse = std::move(list);
      IntentRecord::clear(s.fs, kPatchOperationFile);
      return true;
    }
    lines.push_back(shownPath(s.fs, kPatchListFile) + " (" + w.message + ")");
  }
  IntentRecord::clear(s.fs, kPatchOperationFile);
  s.prompter.inform(interrupted + "The patch " + name +
                    " could not be removed completely. These files could not be restored or deleted:" +
                    listedLines(lines) +
                    "\nIt stays in Patches in Use; remove it again once the cause has been put right.");
  return false;
}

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
  if (!patchListWritable(s)) return false;
  PatchPlan plan = planAdd(s.fs, inUse, selected);
  if (!plan.refused.empty()) {
    s.prompter.inform(refusedEntriesText(s.fs, selected, plan.refused));
    return false;
  }
  if (!s.prefs.backupsPerformed) s.prompter.inform(kNotBackedUp);
  if (!s.prompter.ask(addQuestion(s, selected), "Add Patch", plan.details(kAddDetailsHeading, kAddDetailsNone)))
    return false;
  return installPatch(s, inUse, selected, std::move(plan), onCopy, false);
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
  if (!patchListWritable(s)) return false;
  const std::string& name = inUse[static_cast<std::size_t>(row)];
  PatchPlan plan = planRemove(s.fs, removalCandidates(inUse, row), name);
  std::vector<std::string> changed = markChangedFiles(s, plan);
  if (!s.prompter.ask(kRemoveQuestion, "Remove Patch", plan.details(kRemoveDetailsHeading, kRemoveDetailsNone)))
    return false;
  if (!offerKeepAside(s, name, changed)) return false;
  // The plan shown is the plan run: it is not worked out again after the answer.
  return uninstallPatch(s, inUse, static_cast<std::size_t>(row), plan, onCopy, false);
}

bool addPlannedPatch(Session& s, std::vector<std::string>& inUse, const std::string& name, PatchPlan plan) {
  if (!patchListWritable(s)) return false;
  return installPatch(s, inUse, name, std::move(plan), {}, false);
}

bool removePlannedPatch(Session& s, std::vector<std::string>& inUse, const std::string& name,
                        const PatchPlan& plan) {
  auto listed = std::find_if(inUse.begin(), inUse.end(), [&](const std::string& n) { return sameName(n, name); });
  if (listed == inUse.end() || !patchListWritable(s)) return false;
  return uninstallPatch(s, inUse, static_cast<std::size_t>(listed - inUse.begin()), plan, {}, false);
}

bool resumePatchOperation(Session& s) {
  auto record = IntentRecord::read(s.fs, kPatchOperationFile);
  if (!record) {
    // Kept copies without a record: an Add that ended before it changed anything.
    if (s.fs.isDir(kPatchKeepFolder)) clearFolderTree(s.fs, kPatchKeepFolder);
    return false;
  }
  const std::string op = record->text("operation"), name = record->text("patch");
  std::vector<std::string> inUse = readPatchList(s.fs);
  if (op == "add" && isPlainName(name)) {
    const std::string interrupted = "Adding the patch " + name + " was interrupted: the program ended before it "
                                    "was done. It could not be finished, so it has been undone.\n";
    std::vector<std::string> others = inUse;
    std::erase_if(others, [&](const std::string& n) { return sameName(n, name); });
    if (installPatch(s, inUse, name, planAdd(s.fs, others, name), {}, true, interrupted))
      s.prompter.inform("Adding the patch " + name +
                        " was interrupted: the program ended before it was done. It has now been finished.");
    return true;
  }
  if (op == "remove" && isPlainName(name)) {
    const std::string interrupted = "Removing the patch " + name + " was interrupted: the program ended before "
                                    "it was done. It could not be finished.\n";
    auto listed = std::find_if(inUse.begin(), inUse.end(), [&](const std::string& n) { return sameName(n, name); });
    // A patch no longer listed was removed whole; the uninstall clears the record itself.
    bool finished = listed == inUse.end();
    if (finished)
      IntentRecord::clear(s.fs, kPatchOperationFile);
    else {
      auto row = static_cast<std::size_t>(listed - inUse.begin());
      PatchPlan plan = planRemove(s.fs, removalCandidates(inUse, static_cast<int>(row)), name);
      finished = uninstallPatch(s, inUse, row, plan, {}, true, interrupted);
    }
    if (finished)
      s.prompter.inform("Removing the patch " + name +
                        " was interrupted: the program ended before it was done. It has now been finished.");
    return true;
  }
  IntentRecord::clear(s.fs, kPatchOperationFile);
  return false;
}

}  // namespace bv
