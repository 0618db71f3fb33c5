#include "patches/PatchManager.h"

#include <algorithm>
#include <optional>
#include <set>

#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/IntentRecord.h"
#include "core/OperationJournal.h"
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
  const char* why = s.fs.isReadOnly(kPatchListFile)                ? "is read-only"
                    : s.fs.isUnreadable(kPatchListFile)            ? "could not be read"
                    : s.fs.length(kPatchListFile) > kPatchListLimit ? "is far longer than a list of patches can be"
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

// The folders the copies will make (a copy's folder and those of its parents not there
// yet), each ending in a backslash, a parent before the folders in it: an undone Add
// takes them away again once they are empty.
std::vector<std::string> newFolders(const GameFs& fs, const PatchPlan& plan) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const auto& st : plan.steps) {
    if (st.kind != PatchStep::Kind::Copy) continue;
    std::vector<std::string> missing;
    for (std::string f = folderOf(st.target); !f.empty() && f != ".." && seen.insert(toLowerAscii(f)).second &&
                                              !fs.isDir(f);
         f = folderOf(f))
      missing.push_back(f + "\\");
    out.insert(out.end(), missing.rbegin(), missing.rend());
  }
  return out;
}

// The kept copies go first, the record last. A crash while they are deleted leaves a
// listed patch with its record: that Add is complete (the list is written only once
// every file is in place), so it is only ever finished, never undone from copies
// that are half gone.
void finishOperation(Session& s, const OperationRecord& record) {
  clearFolderTree(s.fs, kPatchKeepFolder);
  s.journal.end(s, record);
}

std::string addFailureText(const std::string& name, const std::vector<std::string>& lines,
                           const std::vector<std::string>& stuck) {
  std::string text = "The patch " + name + " could not be added. These files could not be copied:" +
                     listedLines(lines);
  if (stuck.empty()) return text + "\nThe game's files have been put back as they were.";
  return text + "\nThese files could not be put back as they were; their old copies are in " +
         std::string(kPatchKeepFolder) + ", and putting them back is tried again at the next start:" +
         listedLines(stuck);
}

bool isListed(const std::vector<std::string>& inUse, const std::string& name) {
  return std::any_of(inUse.begin(), inUse.end(), [&](const std::string& n) { return sameName(n, name); });
}

// What the Add copies, source and target, case-blind: a record whose patch folder no
// longer makes the same copies is not acted on.
std::string planDigest(const PatchPlan& plan) {
  std::string all;
  std::size_t copies = 0;
  for (const auto& st : plan.steps) {
    if (st.kind != PatchStep::Kind::Copy) continue;
    ++copies;
    all += toLowerAscii(st.source) + "|" + toLowerAscii(st.target) + "\n";
  }
  return std::to_string(copies) + ":" + identityOfBytes(toBytes(all)).text();
}

OperationRecord patchRecord(const char* operation, const std::string& name) {
  std::string title = std::string(sameName(operation, "add") ? "Adding" : "Removing") + " the patch " + name;
  OperationRecord r(kPatchOperationFile, operation, title);
  r.set("patch", name);
  return r;
}

// The plan of an Add as a resume sees it: the patch planned over the others in use.
PatchPlan resumedAddPlan(Session& s, const std::string& name) {
  std::vector<std::string> others = readPatchList(s.fs);
  std::erase_if(others, [&](const std::string& n) { return sameName(n, name); });
  return planAdd(s.fs, others, name);
}

// A resumed Add's plan is made over the folder as the crash left it: a target that
// new.txt names was new to the game, though the copy made before the crash is there.
void markNewTargets(PatchPlan& plan, const std::vector<std::string>& created) {
  std::set<std::string> wasNew;
  for (const auto& c : created) wasNew.insert(toLowerAscii(c));
  for (auto& st : plan.steps)
    if (st.kind == PatchStep::Kind::Copy && wasNew.count(toLowerAscii(st.target))) st.replacesFile = false;
}

// A cancelled Add: the game's files put back, nothing listed. ran: the copies and
// deletions that ran before the cancel; later steps changed nothing to undo.
bool cancelAdd(Session& s, OperationRecord& record, const std::string& name, const PatchPlan& plan,
               const std::vector<std::string>& created, std::size_t ran) {
  PatchPlan done;
  for (const auto& st : plan.steps) {
    if (st.kind != PatchStep::Kind::Notice && ran-- == 0) break;
    done.steps.push_back(st);
  }
  std::vector<std::string> stuck = undoCopies(s, done, kPatchKeepFolder, created);
  if (stuck.empty()) {
    finishOperation(s, record);
    return false;
  }
  s.journal.fail(s, record);  // the next start can only undo it
  s.prompter.inform("Adding the patch " + name + " was cancelled. These files could not be put back as they "
                    "were; their old copies are in " + std::string(kPatchKeepFolder) +
                    ", and putting them back is tried again at the next start:" + listedLines(stuck));
  return false;
}

// Copies the patch's files with each replaced file kept first, then lists the patch.
// resumed: a start after a crash; the targets that were new then are in new.txt.
// interrupted: the words that open a message after a crash (empty: none).
bool installPatch(Session& s, std::vector<std::string>& inUse, const std::string& name, PatchPlan plan,
                  const CopyObserver& onCopy, OperationRecord record, bool resumed,
                  const std::string& interrupted = {}) {
  std::vector<std::string> created;
  if (resumed) {
    created = readLines(s.fs, kNewTargetsFile);
    // A file copied before the crash exists now but was new: it is deleted, not kept.
    markNewTargets(plan, created);
    // Files the plan makes that are not there now are new whatever new.txt holds (a
    // crash may have come before it was written).
    for (auto& t : newTargets(plan)) created.push_back(std::move(t));
  } else {
    created = newTargets(plan);
    for (auto& f : newFolders(s.fs, plan)) created.push_back(std::move(f));
    // The record first: while an earlier record is there (left alone at start), its
    // kept copies must not be touched.
    record.set("plan", planDigest(plan));
    if (!s.journal.begin(s, record, "The patch " + name + " could not be added")) return false;
    // Copies kept by an earlier run are not this Add's: they must not be put back.
    if (s.fs.isDir(kPatchKeepFolder)) clearFolderTree(s.fs, kPatchKeepFolder);
    s.fs.makeDir(kPatchKeepFolder);
    FsResult listed = s.fs.writeWhole(kNewTargetsFile, toBytes(crlfLines(created)));
    if (!listed) {
      finishOperation(s, record);
      s.prompter.inform("The patch " + name + " could not be added: " + s.fs.nativePath(kNewTargetsFile) +
                        " could not be written (" + listed.message + "). Nothing has been changed.");
      return false;
    }
  }
  // Until the patch is listed, Cancel undoes the copies made so far as a failed Add does.
  ProgressTask task(s.prompter, "Adding the patch " + name,
                    resumed ? ProgressTask::Cancel::NotOffered : ProgressTask::Cancel::Offered);
  RunOptions options;
  options.keepFolder = kPatchKeepFolder;
  options.notices = !resumed;
  std::size_t ran = 0;
  options.step = [&task, &ran](std::size_t done, std::size_t total) {
    ran = done;
    return task.step(done, total);
  };
  // The ledger is written on a second thread as the files arrive (the store is that
  // thread's until the recording is committed or dropped), and committed once the
  // patch is listed: a cancelled or failed Add records nothing.
  std::optional<AddRecording> recording;
  if (ledgerOf(s)) {
    recording.emplace(s, inUse, name, plan, kPatchKeepFolder);
    options.placed = [&recording](const PlacedCopy& copy) { recording->copied(copy); };
  }
  std::vector<std::string> lines = runPlan(s, plan, onCopy, options);
  if (!lines.empty() || task.cancelled()) recording.reset();
  if (task.cancelled()) return cancelAdd(s, record, name, plan, created, ran);
  if (lines.empty()) {
    std::vector<std::string> list = inUse;
    if (!isListed(list, name)) list.push_back(name);
    // A list that names the patch already is not written again: nothing would change,
    // and a full disk would then undo an Add that is complete.
    FsResult w = isListed(inUse, name) ? FsResult::success() : writePatchList(s.fs, list);
    if (w) {
      if (recording) recording->commit();
      recording.reset();
      inUse = std::move(list);
      finishOperation(s, record);
      return true;
    }
    lines.push_back(shownPath(s.fs, kPatchListFile) + " (" + w.message + ")");
    recording.reset();
  }
  std::vector<std::string> stuck = undoCopies(s, plan, kPatchKeepFolder, created);
  if (stuck.empty())
    finishOperation(s, record);
  else
    s.journal.fail(s, record);  // the next start can only undo it
  s.prompter.inform(interrupted + addFailureText(name, lines, stuck));
  return false;
}

// Restores or deletes the patch's files, then drops it from the list.
bool uninstallPatch(Session& s, std::vector<std::string>& inUse, std::size_t row, const PatchPlan& plan,
                    const CopyObserver& onCopy, bool resumed, const std::string& interrupted = {}) {
  const std::string name = inUse[row];
  OperationRecord record = patchRecord("remove", name);
  if (!resumed && !s.journal.begin(s, record, "The patch " + name + " could not be removed")) return false;
  ProgressTask task(s.prompter, "Removing the patch " + name);
  RunOptions options;
  options.notices = !resumed;
  options.step = [&task](std::size_t done, std::size_t total) { return task.step(done, total); };
  std::vector<std::string> lines = runPlan(s, plan, onCopy, options);
  if (lines.empty()) {
    std::vector<std::string> list = inUse;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(row));
    FsResult w = writePatchList(s.fs, list);
    if (w) {
      recordRemove(s, name, plan);
      inUse = std::move(list);
      s.journal.end(s, record);
      return true;
    }
    lines.push_back(shownPath(s.fs, kPatchListFile) + " (" + w.message + ")");
  }
  // The patch stays listed and removing it again is safe: nothing is left to resume.
  s.journal.end(s, record);
  s.prompter.inform(interrupted + "The patch " + name +
                    " could not be removed completely. These files could not be restored or deleted:" +
                    listedLines(lines) +
                    "\nIt stays in Patches in Use; remove it again once the cause has been put right.");
  return false;
}

// Undoes an interrupted or failed Add: drops it from the list first (the list is the
// promise that the files are in place), then puts back what it replaced and deletes
// what it added. What cannot be put back stays pending for the next start.
void undoAdd(Session& s, const OperationRecord& record) {
  const std::string name = record.text("patch");
  const std::string interrupted = record.title() + " was interrupted: the program ended before it was done. ";
  std::vector<std::string> inUse = readPatchList(s.fs);
  if (isListed(inUse, name)) {
    std::vector<std::string> list = inUse;
    std::erase_if(list, [&](const std::string& n) { return sameName(n, name); });
    if (FsResult w = writePatchList(s.fs, list); !w) {
      s.prompter.inform(interrupted + "It could not be undone: " + shownPath(s.fs, kPatchListFile) +
                        " could not be written (" + w.message + "). The patch stays installed and listed; its "
                        "record has been kept, so undoing it is offered again at the next start.");
      return;
    }
  }
  std::vector<std::string> stuck =
      undoCopies(s, resumedAddPlan(s, name), kPatchKeepFolder, readLines(s.fs, kNewTargetsFile));
  if (!stuck.empty()) {
    OperationRecord pending = record;
    s.journal.fail(s, pending);
    s.prompter.inform(interrupted + "It has been undone in part: the patch is no longer listed, but these files "
                      "could not be put back as they were; their old copies are in " + std::string(kPatchKeepFolder) +
                      ", and putting them back is tried again at the next start:" + listedLines(stuck));
    return;
  }
  finishOperation(s, record);
  s.prompter.inform(interrupted + "It has been undone: the game's files are as they were before it.");
}

void finishAdd(Session& s, const OperationRecord& record) {
  const std::string name = record.text("patch");
  std::vector<std::string> inUse = readPatchList(s.fs);
  // Listed: every file was in place before the list was written; only the record is left.
  if (isListed(inUse, name)) {
    // The program may have ended before the ledger took the Add; recording it again
    // changes nothing when it had.
    std::vector<std::string> before = inUse;
    std::erase_if(before, [&](const std::string& n) { return sameName(n, name); });
    // Its new files covered nothing, as an uninterrupted Add records them.
    PatchPlan plan = resumedAddPlan(s, name);
    markNewTargets(plan, readLines(s.fs, kNewTargetsFile));
    recordAdd(s, before, name, plan, kPatchKeepFolder);
    finishOperation(s, record);
  } else {
    const std::string interrupted = record.title() + " was interrupted: the program ended before it was done. It "
                                    "could not be finished, so it has been undone.\n";
    if (!installPatch(s, inUse, name, resumedAddPlan(s, name), {}, record, true, interrupted)) return;
  }
  s.prompter.inform(record.title() + " was interrupted: the program ended before it was done. It has now been "
                    "finished.");
}

void finishRemove(Session& s, const OperationRecord& record) {
  const std::string name = record.text("patch");
  std::vector<std::string> inUse = readPatchList(s.fs);
  auto listed = std::find_if(inUse.begin(), inUse.end(), [&](const std::string& n) { return sameName(n, name); });
  // A patch no longer listed was removed whole; the uninstall ends the record itself.
  bool finished = listed == inUse.end();
  const std::string interrupted = record.title() + " was interrupted: the program ended before it was done. It "
                                  "could not be finished.\n";
  if (finished) {
    // The program may have ended before the ledger took the Remove; recording it
    // again changes nothing when it had.
    recordRemove(s, name, planRemove(s.fs, std::vector<std::string>(inUse.rbegin(), inUse.rend()), name));
    s.journal.end(s, record);
  } else {
    auto row = static_cast<std::size_t>(listed - inUse.begin());
    PatchPlan plan = planRemove(s.fs, removalCandidates(inUse, static_cast<int>(row)), name);
    finished = uninstallPatch(s, inUse, row, plan, {}, true, interrupted);
  }
  if (finished)
    s.prompter.inform(record.title() + " was interrupted: the program ended before it was done. It has now been "
                      "finished.");
}

// What a patch record must be to be acted on: an Add or Remove of a plain-named patch
// that is there, and for an Add the very copies it recorded.
std::string checkPatchRecord(Session& s, const OperationRecord& r) {
  const std::string name = r.text("patch");
  if (r.operation() != "add" && r.operation() != "remove") return "its operation \"" + r.operation() + "\" is unknown";
  if (!isPlainName(name)) return "it names no patch";
  if (!s.fs.isDir(patchFolder(name))) return "the patch " + name + " is not in " + shownPath(s.fs, kPatchesFolder);
  if (s.fs.isFile(kPatchListFile) && s.fs.length(kPatchListFile) > kPatchListLimit)
    return shownPath(s.fs, kPatchListFile) + " is far longer than a list of patches can be";
  if (r.operation() == "add" && r.text("plan") != planDigest(resumedAddPlan(s, name)))
    return "the files of the patch " + name + " are not those the record was written for";
  if (r.operation() == "remove" && r.undoPending()) return "a Remove is never undone";
  return {};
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
  return installPatch(s, inUse, selected, std::move(plan), onCopy, patchRecord("add", selected), false);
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
  return installPatch(s, inUse, name, std::move(plan), {}, patchRecord("add", name), false);
}

bool removePlannedPatch(Session& s, std::vector<std::string>& inUse, const std::string& name,
                        const PatchPlan& plan) {
  auto listed = std::find_if(inUse.begin(), inUse.end(), [&](const std::string& n) { return sameName(n, name); });
  if (listed == inUse.end() || !patchListWritable(s)) return false;
  return uninstallPatch(s, inUse, static_cast<std::size_t>(listed - inUse.begin()), plan, {}, false);
}

bool resumePatchOperation(Session& s) {
  if (!s.fs.isFile(kPatchOperationFile)) {
    // Kept copies without a record: an Add that ended before it changed anything, or
    // one that was done and listed.
    if (s.fs.isDir(kPatchKeepFolder)) clearFolderTree(s.fs, kPatchKeepFolder);
    return false;
  }
  return s.journal.resume(s, kPatchOperationFile);
}

void registerPatchResumer(OperationJournal& journal) {
  OperationJournal::Resumer r;
  r.file = kPatchOperationFile;
  r.check = checkPatchRecord;
  r.canFinish = [](Session&, const OperationRecord&) { return true; };
  r.canUndo = [](Session& s, const OperationRecord& rec) {
    return rec.operation() == "add" && !isListed(readPatchList(s.fs), rec.text("patch"));
  };
  r.resume = [](Session& s, const OperationRecord& rec, OperationJournal::Choice c) {
    if (rec.operation() == "remove")
      finishRemove(s, rec);
    else if (c == OperationJournal::Choice::Undo)
      undoAdd(s, rec);
    else
      finishAdd(s, rec);
  };
  r.noRecord = [](Session& s) {
    if (s.fs.isDir(kPatchKeepFolder)) clearFolderTree(s.fs, kPatchKeepFolder);
  };
  journal.registerResumer(std::move(r));
}

}  // namespace bv
