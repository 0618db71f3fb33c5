#include "patches/PatchPlan.h"

#include <filesystem>
#include <map>
#include <set>

#include "core/GamePath.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "patches/PatchFiles.h"

namespace bv {

namespace {

bool isStagingFolder(const std::string& sub) { return sameName(sub, kDateFolder) || sameName(sub, kSeasonsFolder); }

std::string stagingRoot(const std::string& sub) { return sameName(sub, kDateFolder) ? kDateFolder : kSeasonsFolder; }

// The message shown when a removal reaches a patch's date or seasons folder.
std::string stagedRemovalNotice(const GameFs& fs, const std::string& sub) {
  std::string shown = shownPath(fs, sameName(sub, kDateFolder) ? "DATE" : "SEASONS");
  return "Files from this patch that are contained in the subdirectories of " + shown +
         " will be deleted. They also will be deleted from the DATA\\SIMPATCH directory and replaced with "
         "any previous patch or backed up RB files..";
}

class AddPlanner {
 public:
  AddPlanner(const GameFs& fs, const std::vector<std::string>& inUse) : fs_(fs), idx_(fs) {
    for (auto it = inUse.rbegin(); it != inUse.rend(); ++it)
      if (isPlainName(*it)) newestFirst_.push_back(*it);
  }

  PatchPlan plan(const std::string& name) {
    PatchPlan p;
    if (!isPlainName(name)) return p;
    std::string root = patchFolder(name);
    auto rootLinks = check(p, root, true, true);
    for (const auto& sub : idx_.dirs(root)) {
      if (rootLinks.count(toLowerAscii(sub))) continue;
      std::string from = joinPath(root, sub);
      if (isStagingFolder(sub)) {
        auto keyLinks = check(p, from, false, true);
        for (const auto& key : idx_.dirs(from)) {
          if (keyLinks.count(toLowerAscii(key))) continue;
          std::string rel = joinPath(stagingRoot(sub), key);
          copyAll(p, joinPath(from, key), rel, rel, check(p, joinPath(from, key), true, false));
        }
      } else {
        copyAll(p, from, joinPath(kDataFolder, sub), sub, check(p, from, true, false));
      }
    }
    copyAll(p, root, kDataFolder, "", rootLinks);
    return p;
  }

 private:
  // Notes what stops a folder's entries that the Add reads (its files, or its
  // folders) from being copied as they are, and returns its symbolic links (lower
  // case), which are never followed. The other listings leave out names with a
  // control character; on the game's file system two names that differ only in
  // letter case are one, so one would silently replace the other.
  std::set<std::string> check(PatchPlan& p, const std::string& folder, bool files, bool dirs) {
    std::set<std::string> links;
    for (const auto& l : fs_.listLinks(folder)) {
      links.insert(toLowerAscii(l));
      p.refused.push_back(printableName(shownPath(fs_, joinPath(folder, l))) + ": a symbolic link");
    }
    std::vector<std::string> names;
    if (dirs) names = fs_.listDirs(folder);
    if (files) {
      auto f = fs_.listFiles(folder, "*");
      names.insert(names.end(), f.begin(), f.end());
    }
    std::map<std::string, std::vector<std::string>> byLower;
    for (const auto& n : names) {
      if (links.count(toLowerAscii(n))) continue;
      if (hasControlChar(n))
        p.refused.push_back(printableName(shownPath(fs_, joinPath(folder, n))) +
                            ": the name holds a control character");
      else if (isPlainName(n))
        byLower[toLowerAscii(n)].push_back(n);
    }
    for (const auto& [lower, spellings] : byLower) {
      if (spellings.size() < 2) continue;
      std::string line = shownPath(fs_, joinPath(folder, spellings[0]));
      for (std::size_t i = 1; i < spellings.size(); ++i) line += (i + 1 < spellings.size() ? ", " : " and ") + spellings[i];
      p.refused.push_back(line + ": names that differ only in letter case, which the game cannot tell apart");
    }
    return links;
  }

  // rel: the folder below a patch that holds the same files (who provided them).
  void copyAll(PatchPlan& p, const std::string& from, const std::string& to, const std::string& rel,
               const std::set<std::string>& links) {
    for (const auto& f : idx_.files(from)) {
      if (links.count(toLowerAscii(f))) continue;
      PatchStep st;
      st.source = joinPath(from, f);
      st.target = joinPath(to, idx_.spelling(to, f));
      if (idx_.has(to, f)) {
        st.detail = st.target + ": replaces " + provider(rel, f);
        st.replacesFile = true;
      }
      p.steps.push_back(std::move(st));
    }
  }

  std::string provider(const std::string& rel, const std::string& f) {
    for (const auto& c : newestFirst_)
      if (idx_.present(joinPath(patchFolder(c), rel), f)) return "the copy from patch " + c;
    return "the original";
  }

  const GameFs& fs_;
  FolderIndex idx_;
  std::vector<std::string> newestFirst_;
};

class RemovePlanner {
 public:
  RemovePlanner(const GameFs& fs, const std::vector<std::string>& candidates) : fs_(fs), idx_(fs) {
    for (const auto& c : candidates)
      if (isPlainName(c)) candidates_.push_back(c);
  }

  PatchPlan plan(const std::string& name) {
    PatchPlan p;
    if (!isPlainName(name)) return p;
    std::string root = patchFolder(name);
    for (const auto& sub : idx_.dirs(root)) {
      std::string from = joinPath(root, sub);
      if (isStagingFolder(sub)) {
        PatchStep notice;
        notice.kind = PatchStep::Kind::Notice;
        notice.text = stagedRemovalNotice(fs_, sub);
        p.steps.push_back(std::move(notice));
        for (const auto& key : idx_.dirs(from)) {
          std::string rel = joinPath(stagingRoot(sub), key);
          for (const auto& f : idx_.files(joinPath(from, key))) {
            std::string simpatch = joinPath(kDataFolder, "simpatch");
            replace(p, simpatch, "simpatch", f, joinPath(kBackupDataFolder, "simpatch"), false);
            replace(p, rel, rel, f, "", false);
          }
        }
      } else {
        for (const auto& f : idx_.files(from))
          replace(p, joinPath(kDataFolder, sub), sub, f, joinPath(kBackupDataFolder, sub), true);
      }
    }
    for (const auto& f : idx_.files(root)) replace(p, kDataFolder, "", f, kBackupDataFolder, true);
    return p;
  }

 private:
  // Deletes folder\f, then puts back the first candidate's rel\f, else the backup's
  // copy (backupFolder empty: there is none for staged files).
  void replace(PatchPlan& p, const std::string& folder, const std::string& rel, const std::string& f,
               const std::string& backupFolder, bool captionRestore) {
    PatchStep del;
    del.kind = PatchStep::Kind::Delete;
    del.target = joinPath(folder, idx_.spelling(folder, f));
    PatchStep copy;
    copy.target = del.target;
    for (const auto& c : candidates_) {
      std::string cf = joinPath(patchFolder(c), rel);
      // A link in another patch would bring what it points at into the game.
      if (idx_.present(cf, f) && !idx_.isLink(cf, f)) {
        copy.source = joinPath(cf, idx_.spelling(cf, f));
        copy.detail = del.target + ": restored from patch " + c;
        break;
      }
    }
    if (copy.source.empty() && !backupFolder.empty() && idx_.present(backupFolder, f)) {
      copy.source = joinPath(backupFolder, idx_.spelling(backupFolder, f));
      copy.detail = del.target + ": restored from the backup";
      if (captionRestore) copy.caption = "Restoring original " + joinPath(rel, f);
    }
    // A file that is not there needs no deletion (and its restore below makes it).
    if (idx_.has(folder, f)) {
      if (copy.source.empty()) del.detail = del.target + ": deleted";
      p.steps.push_back(std::move(del));
    }
    if (!copy.source.empty()) p.steps.push_back(std::move(copy));
  }

  const GameFs& fs_;
  FolderIndex idx_;
  std::vector<std::string> candidates_;
};

// Creates a missing destination folder (and its missing parents), once per folder.
void ensureFolder(GameFs& fs, const std::string& folder, std::set<std::string>& known) {
  if (folder.empty() || folder == ".." || !known.insert(toLowerAscii(folder)).second) return;
  if (fs.isDir(folder)) return;
  ensureFolder(fs, folderOf(folder), known);
  fs.makeDir(folder);
}

}  // namespace

std::string PatchPlan::details(const std::string& heading, const std::string& none) const {
  std::string out;
  for (const auto& st : steps)
    if (!st.detail.empty()) out += st.detail + "\n";
  return out.empty() ? none : heading + "\n" + out;
}

std::string refusedEntriesText(const GameFs& fs, const std::string& name, const std::vector<std::string>& refused) {
  std::string text = "The patch " + printableName(name) + " cannot be added: these entries of " +
                     printableName(shownPath(fs, patchFolder(name))) + " cannot be copied into the game as they are.";
  for (const auto& r : refused) text += "\n" + r;
  return text + "\nNothing has been copied. Replace each link by the file itself, rename what is named, and add "
                "the patch again.";
}

PatchPlan planAdd(const GameFs& fs, const std::vector<std::string>& inUse, const std::string& name) {
  return AddPlanner(fs, inUse).plan(name);
}

PatchPlan planRemove(const GameFs& fs, const std::vector<std::string>& candidates, const std::string& name) {
  return RemovePlanner(fs, candidates).plan(name);
}

namespace {
std::string realFile(const std::filesystem::path& folder, const std::string& name) {
  return folder.string() + static_cast<char>(std::filesystem::path::preferred_separator) + name;
}

// Where runPlan keeps the old copy of a target.
std::string keptPath(const std::string& keepFolder, const std::string& target) {
  return joinPath(keepFolder, target.rfind("..\\", 0) == 0 ? target.substr(3) : target);
}
}  // namespace

std::vector<std::string> runPlan(Session& s, const PatchPlan& plan, const CopyObserver& onCopy,
                                 const RunOptions& options) {
  if (!plan.refused.empty()) return plan.refused;
  BusyScope busy(s.prompter);
  std::vector<std::string> failures;
  std::set<std::string> folders;
  // Targets are spelled as on disk when the plan was made; a name that two steps
  // write in different letter cases keeps the spelling of the first.
  std::map<std::string, std::string> written;
  // Each folder is resolved once, after it has been created where it was missing.
  std::map<std::string, std::filesystem::path> resolved;
  auto real = [&](const std::string& folder) -> const std::filesystem::path& {
    auto key = toLowerAscii(folder);
    auto it = resolved.find(key);
    return it != resolved.end() ? it->second : resolved.emplace(key, s.fs.resolve(folder)).first->second;
  };
  std::size_t fileSteps = 0, done = 0;
  for (const auto& st : plan.steps) fileSteps += st.kind != PatchStep::Kind::Notice;
  for (std::size_t i = 0; i < plan.steps.size(); ++i) {
    const PatchStep& st = plan.steps[i];
    if (st.kind != PatchStep::Kind::Notice && options.step && options.step(done++, fileSteps)) return failures;
    if (st.kind == PatchStep::Kind::Notice) {
      if (options.notices) s.prompter.inform(st.text);
      continue;
    }
    const bool replacedNext = st.kind == PatchStep::Kind::Delete && i + 1 < plan.steps.size() &&
                              plan.steps[i + 1].kind == PatchStep::Kind::Copy &&
                              sameName(plan.steps[i + 1].target, st.target);
    if (replacedNext) continue;
    ProgressScope caption(s.prompter, st.caption.empty() ? shownPath(s.fs, st.target) : st.caption);
    std::string folder = folderOf(st.target), name = st.target.substr(folder.size() + 1);
    if (st.kind == PatchStep::Kind::Delete) {
      FsResult r = s.fs.removeExact(real(folder), name);
      if (!r && r.code != FsResult::Code::NotFound)
        failures.push_back(shownPath(s.fs, st.target) + " (" + r.message + ")");
      continue;
    }
    std::string from = folderOf(st.source);
    ensureFolder(s.fs, folder, folders);
    name = written.emplace(toLowerAscii(st.target), name).first->second;
    PlacedCopy placed;
    if (!options.keepFolder.empty() && st.replacesFile) {
      // Nothing is replaced unless its old copy is kept: a failed or interrupted Add
      // puts it back.
      std::string kept = keptPath(options.keepFolder, st.target);
      std::string keptIn = folderOf(kept);
      ensureFolder(s.fs, keptIn, folders);
      FsResult k = s.fs.keepCopy(real(folder), name, real(keptIn), kept.substr(keptIn.size() + 1));
      if (!k) {
        failures.push_back(shownPath(s.fs, st.target) + " (its present copy could not be kept: " + k.message + ")");
        continue;
      }
      placed.kept = kept;
      placed.keptFile = realFile(real(keptIn), kept.substr(keptIn.size() + 1));
    }
    FsResult r = s.fs.copyFileExact(real(from), st.source.substr(from.size() + 1), real(folder), name);
    if (!r) {
      failures.push_back(shownPath(s.fs, st.source) + " to " + shownPath(s.fs, st.target) + " (" + r.message +
                         ")");
      continue;
    }
    if (onCopy) onCopy(st.target);
    if (options.placed) {
      placed.target = st.target;
      placed.file = realFile(real(folder), name);
      options.placed(placed);
    }
  }
  if (options.step) options.step(done, fileSteps);
  return failures;
}

std::vector<std::string> undoCopies(Session& s, const PatchPlan& plan, const std::string& keepFolder,
                                    const std::vector<std::string>& newTargets) {
  std::set<std::string> created;
  for (const auto& t : newTargets) created.insert(toLowerAscii(t));
  std::vector<std::string> stuck;
  for (auto it = plan.steps.rbegin(); it != plan.steps.rend(); ++it) {
    if (it->kind != PatchStep::Kind::Copy) continue;
    // Only a file that was there when the plan was made has a kept copy.
    std::string kept = keptPath(keepFolder, it->target);
    if (it->replacesFile && s.fs.isFile(kept)) {
      if (!s.fs.moveFile(kept, it->target)) stuck.push_back(shownPath(s.fs, it->target));
    } else if (created.count(toLowerAscii(it->target)) && s.fs.isFile(it->target)) {
      if (!s.fs.remove(it->target)) stuck.push_back(shownPath(s.fs, it->target));
    }
  }
  // Folders the run made (named with a closing backslash), those in a folder first; one
  // that is not empty (a file the user put there since) stays.
  for (auto it = newTargets.rbegin(); it != newTargets.rend(); ++it)
    if (it->size() > 1 && it->back() == '\\') {
      std::string folder = it->substr(0, it->size() - 1);
      if (s.fs.isDir(folder)) s.fs.removeDir(folder);
    }
  return stuck;
}

}  // namespace bv
