/*
 * Finds the files that a removal would replace or delete although they no longer match what was
 * installed, and offers to copy them aside first. markChangedFiles compares hashes with the ledger
 * and marks the plan's detail lines, so it has to run before the question is shown; its result is
 * then passed to offerKeepAside, whose false answer must stop the removal.
 */
#include "patches/RemoveReview.h"

#include <set>

#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/IntentRecord.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "patches/Ledger.h"
#include "patches/PatchFiles.h"
#include "patches/PatchPlan.h"

namespace bv {

namespace {

// Takes the first free name, C, then C-2, C-3 and so on, so that files kept by an earlier removal
// are not overwritten.
std::string keptAsideFolderFor(const GameFs& fs, const std::string& patch) {
  std::string base = joinPath(kKeptAsideFolder, patch), folder = base;
  for (int n = 2; fs.isDir(folder) || fs.isFile(folder); ++n) folder = base + "-" + std::to_string(n);
  return folder;
}

}  // namespace

std::vector<std::string> markChangedFiles(Session& s, PatchPlan& plan) {
  std::vector<std::string> changed;
  auto ledger = ledgerOf(s);
  if (!ledger) return changed;
  LedgerEntries all;
  try {
    all = ledger->entries();
  } catch (const StoreError&) {
    // A ledger that cannot be read counts like none: no file is marked and the removal can still
    // go on.
    return changed;
  }
  std::set<std::string> seen;
  for (const auto& st : plan.steps) {
    // A deletion and the copy that follows it share a target, which is hashed and reported only
    // once.
    if (st.kind == PatchStep::Kind::Notice || !seen.insert(toLowerAscii(st.target)).second) continue;
    auto it = all.find(toLowerAscii(st.target));
    // Without a recorded hash there is nothing to compare with, so the file is not reported as
    // changed.
    if (it == all.end() || !it->second.top().copy) continue;
    auto now = hashFile(s.fs, st.target);
    if (now && *now != *it->second.top().copy) changed.push_back(st.target);
  }
  std::set<std::string> marked;
  for (const auto& c : changed) marked.insert(toLowerAscii(c));
  // Goes over all steps again because the line shown for a target may belong to a later step than
  // the one that found the change. Empty details stay empty, so no new line appears.
  for (auto& st : plan.steps)
    if (!st.detail.empty() && marked.count(toLowerAscii(st.target))) st.detail += kChangedMark;
  return changed;
}

bool offerKeepAside(Session& s, const std::string& patch, const std::vector<std::string>& changed) {
  if (changed.empty()) return true;
  std::vector<std::string> shown;
  for (const auto& c : changed) shown.push_back(shownPath(s.fs, c));
  const std::string folder = keptAsideFolderFor(s.fs, patch);
  if (!s.prompter.ask("These files have changed since they were installed, and removing " + patch +
                          " will replace or delete them:" + listedLines(shown) + "\nKeep a copy of each in " +
                          s.fs.nativePath(folder) + " first?",
                      "Remove Patch"))
    return true;
  std::vector<std::string> failed;
  for (const auto& c : changed) {
    // A target ..\data\x.pic of patch C goes to patchundo\kept\C\data\x.pic; without the cut, the
    // "..\" would lead back out of the folder.
    std::string to = joinPath(folder, c.rfind("..\\", 0) == 0 ? c.substr(3) : c);
    // Each missing folder on the way, as the copies of Add make them.
    std::string made;
    for (std::size_t at = 0; (at = to.find('\\', at + 1)) != std::string::npos;) {
      made = to.substr(0, at);
      if (!s.fs.isDir(made)) s.fs.makeDir(made);
    }
    // A failed copy does not end the loop, so the message can name all files that could not be
    // kept. Copies already made stay where they are.
    FsResult r = s.fs.copyFile(c, to);
    if (!r) failed.push_back(shownPath(s.fs, c) + " (" + r.message + ")");
  }
  if (!failed.empty()) {
    s.prompter.inform("The patch " + patch + " has not been removed: these changed files could not be kept in " +
                      s.fs.nativePath(folder) + ":" + listedLines(failed) + "\nNothing has been removed.");
    return false;
  }
  s.prompter.inform("The changed files have been kept in " + s.fs.nativePath(folder) + ".");
  return true;
}

}  // namespace bv
