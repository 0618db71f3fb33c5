#include "patches/InstalledFiles.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/IntentRecord.h"
#include "core/Session.h"
#include "core/Transfer.h"
#include "patches/Ledger.h"
#include "patches/PatchFiles.h"
#include "patches/PatchPlan.h"

namespace bv {

namespace {

constexpr const char* kGameData = "..\\data\\";

// The file's path below a patch folder: ..\data\<rel> comes from patches\<p>\<rel>;
// the staged date\<key>\<f> and seasons\<key>\<f> from patches\<p>\date\<key>\<f>.
std::string relativeInPatch(const std::string& target) {
  std::string prefix = kGameData;
  if (target.size() > prefix.size() && sameName(target.substr(0, prefix.size()), prefix))
    return target.substr(prefix.size());
  return target;
}

bool isStaged(const std::string& target) { return relativeInPatch(target) == target; }

std::string inFolder(const std::string& folder, const std::string& sub) {
  return sub.empty() ? folder : joinPath(folder, sub);
}

// Relative to the game folder, with the platform's separators: short enough to read
// in a column, and the same on every machine.
std::string shownRelative(const GameFs& fs, const std::string& target) {
  std::string rel = target.rfind("..\\", 0) == 0 ? target.substr(3)
                                                  : fs.programFolder().filename().string() + "\\" + target;
  const char sep = static_cast<char>(std::filesystem::path::preferred_separator);
  std::replace(rel.begin(), rel.end(), '\\', sep);
  return rel;
}

std::string layerText(const LedgerLayer& l, bool derived) {
  if (!l.patch.empty()) return l.copy ? l.patch : l.patch + " (not recorded)";
  if (derived) return "not recorded";
  if (!l.present) return "no file";
  return l.copy ? "original" : "original (not recorded)";
}


// The date and season transfer's sets in force at the current date: the newest dated
// set at or before it, and the newest seasonal set at or before its month and day
// (before the first season of the year, the last one, which began the year before).
// Keys as the transfer reads them: names of digits, the first kKeyFolderLimit found.
// Each set is named by its folder, date\170401 or seasons\1101, as the transfer's
// captions name it.

std::vector<std::pair<long, std::string>> keyFolders(const GameFs& fs, const char* kind) {
  std::vector<std::pair<long, std::string>> keys;
  int seen = 0;
  for (const auto& name : fs.listDirs(kind)) {
    if (name.empty() || name.size() > 9 ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    if (++seen > kKeyFolderLimit) break;
    keys.emplace_back(std::stol(name), joinPath(kind, name));
  }
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return keys;
}

std::vector<std::string> currentSets(const GameFs& fs, GameDate current) {
  std::vector<std::string> sets;
  if (current <= 0) return sets;  // no campaign date yet: nothing was transferred
  const long monthDay = current % 10000;
  auto seasons = keyFolders(fs, kSeasonsFolder);
  const std::pair<long, std::string>* season = seasons.empty() ? nullptr : &seasons.back();
  for (const auto& k : seasons)
    if (k.first <= monthDay) season = &k;
  // The transfer copies the seasonal set first, so the dated set wins a name both hold.
  if (season) sets.push_back(season->second);
  auto dates = keyFolders(fs, kDateFolder);
  const std::pair<long, std::string>* dated = nullptr;
  for (const auto& k : dates)
    if (k.first <= current) dated = &k;
  if (dated) sets.push_back(dated->second);
  return sets;
}

// What Remove of the patch that staged a set's file brings back into simpatch: the
// newest other patch in use with the file in its simpatch folder, else the backup.
std::string setRemoveBrings(FolderIndex& idx, const std::vector<std::string>& inUse, const std::string& stager,
                            const std::string& file) {
  if (stager.empty()) return "nothing: staged by hand";
  for (auto it = inUse.rbegin(); it != inUse.rend(); ++it) {
    if (sameName(*it, stager)) continue;
    std::string folder = joinPath(patchFolder(*it), "simpatch");
    if (idx.present(folder, file) && !idx.isLink(folder, file)) return "the copy from patch " + *it;
  }
  return idx.present(joinPath(kBackupDataFolder, "simpatch"), file) ? "the backup copy"
                                                                     : "nothing: the file is deleted";
}

// The files the current sets put into ..\data\simpatch, each supplied by the last set
// holding it, over what a patch put there. Its state compares the file with the hash
// the ledger took of the set's staged copy when a patch staged it; a set without such
// a record is "not recorded".
void addCurrentSets(Session& s, const std::vector<std::string>& inUse, LedgerEntries& all, FolderIndex& idx,
                    bool hash, std::vector<InstalledFile>& rows) {
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> stacks;  // target -> (set, staged)
  std::map<std::string, std::string> targets;                                       // lower -> game path
  for (const auto& set : currentSets(s.fs, s.currentDate)) {
    for (const auto& f : idx.files(set)) {
      // The delete list is used up by the transfer: it never stays in simpatch.
      if (sameName(f, "delfile.txt")) continue;
      std::string target = joinPath(kSimPatch, idx.spelling(kSimPatch, f));
      auto key = toLowerAscii(target);
      targets.emplace(key, target);
      stacks[key].emplace_back(set, joinPath(set, f));
    }
  }
  if (stacks.empty()) return;
  std::map<std::string, std::size_t> rowOf;
  for (std::size_t i = 0; i < rows.size(); ++i) rowOf.emplace(toLowerAscii(rows[i].path), i);
  for (auto& [key, stack] : stacks) {
    InstalledFile row;
    auto existing = rowOf.find(key);
    if (existing != rowOf.end()) {
      // A patch's copy lies beneath the set's.
      const InstalledFile& under = rows[existing->second];
      row.beneath = under.beneath;
      row.beneath.push_back(under.supplier);
    } else {
      row.beneath.push_back("not recorded");
    }
    for (std::size_t i = 0; i + 1 < stack.size(); ++i) row.beneath.push_back(stack[i].first);
    const auto& [set, staged] = stack.back();
    row.path = targets[key];
    row.shown = shownRelative(s.fs, row.path);
    row.supplier = set;

    std::optional<FileHash> recorded;
    std::string stager;
    if (auto e = all.find(toLowerAscii(staged)); e != all.end()) {
      recorded = e->second.top().copy;
      stager = e->second.top().patch;
    } else {
      // Staged before the ledger: the newest patch in use holding the file there.
      auto [folder, file] = splitFolder(staged);
      for (auto it = inUse.rbegin(); it != inUse.rend() && stager.empty(); ++it)
        if (idx.present(joinPath(patchFolder(*it), folder), file)) stager = *it;
    }
    if (!recorded || !hash) {
      row.state = !s.fs.isFile(row.path) ? FileState::Missing
                  : recorded             ? FileState::AsInstalled
                                         : FileState::NotRecorded;
    } else {
      auto now = hashFile(s.fs, row.path);
      row.state = !now ? FileState::Missing : now == recorded ? FileState::AsInstalled : FileState::Changed;
    }
    row.removeBrings = setRemoveBrings(idx, inUse, stager, splitFolder(row.path).second);
    row.removedWith = stager;
    if (existing != rowOf.end())
      rows[existing->second] = std::move(row);
    else
      rows.push_back(std::move(row));
  }
}
}  // namespace

const char* stateText(FileState state) {
  switch (state) {
    case FileState::AsInstalled: return "as installed";
    case FileState::Changed: return "changed since installed";
    case FileState::Missing: return "missing";
    case FileState::NotRecorded: return "not recorded";
  }
  return "";
}

std::vector<InstalledFile> installedFiles(Session& s, bool hash) {
  std::vector<std::string> inUse;
  for (const auto& p : readPatchList(s.fs))
    if (isPlainName(p)) inUse.push_back(p);
  std::map<std::string, std::size_t> position;
  for (std::size_t i = 0; i < inUse.size(); ++i) position.emplace(toLowerAscii(inUse[i]), i);
  auto listed = [&](const std::string& p) { return position.count(toLowerAscii(p)) > 0; };

  LedgerEntries all;
  if (auto ledger = ledgerOf(s)) {
    try {
      all = ledger->entries();
    } catch (const StoreError&) {
      // Shown as for patches installed before the ledger.
    }
  }
  // Layers of patches no longer in use (an operation ended between its list and its
  // record) say nothing of the game now.
  std::set<std::string> recorded;
  for (auto it = all.begin(); it != all.end();) {
    auto& layers = it->second.layers;
    std::erase_if(layers, [&](const LedgerLayer& l) { return !l.patch.empty() && !listed(l.patch); });
    if (layers.size() < 2) {
      it = all.erase(it);
      continue;
    }
    for (const auto& l : layers)
      if (!l.patch.empty() && l.copy) recorded.insert(toLowerAscii(l.patch));
    ++it;
  }

  // Patches the ledger never saw: their files from their folders, in the order added.
  std::set<std::string> derived;
  for (const auto& p : inUse) {
    if (recorded.count(toLowerAscii(p))) continue;
    PatchPlan plan = planAdd(s.fs, {}, p);
    for (const auto& st : plan.steps) {
      if (st.kind != PatchStep::Kind::Copy) continue;
      LedgerEntry& e = all[toLowerAscii(st.target)];
      if (e.layers.empty()) {
        e.path = st.target;
        e.layers.push_back(LedgerLayer{{}, true, std::nullopt});
        derived.insert(toLowerAscii(st.target));
      }
      if (!e.holds(p)) e.layers.push_back(LedgerLayer{p, true, std::nullopt});
    }
  }

  FolderIndex idx(s.fs);
  std::vector<InstalledFile> rows;
  rows.reserve(all.size());
  for (auto& [key, e] : all) {
    // The stack's order is the order the patches were added: that of ptchlist.txt.
    if (e.layers.size() > 2)
      std::stable_sort(e.layers.begin() + 1, e.layers.end(), [&](const LedgerLayer& a, const LedgerLayer& b) {
        return position[toLowerAscii(a.patch)] < position[toLowerAscii(b.patch)];
      });
    InstalledFile row;
    row.path = e.path;
    row.shown = shownRelative(s.fs, e.path);
    row.supplier = e.top().patch;
    row.removedWith = row.supplier;
    for (std::size_t i = 0; i + 1 < e.layers.size(); ++i)
      row.beneath.push_back(layerText(e.layers[i], i == 0 && derived.count(key)));

    if (!e.top().copy || !hash) {
      row.state = !s.fs.isFile(e.path) ? FileState::Missing
                  : e.top().copy       ? FileState::AsInstalled
                                       : FileState::NotRecorded;
    } else {
      auto now = hashFile(s.fs, e.path);
      row.state = !now ? FileState::Missing : now == e.top().copy ? FileState::AsInstalled : FileState::Changed;
    }

    // As Remove decides: the newest other patch in use holding the file, else the backup.
    const std::string rel = relativeInPatch(e.path);
    auto [relFolder, file] = splitFolder(rel);
    for (auto it = inUse.rbegin(); it != inUse.rend() && row.removeBrings.empty(); ++it) {
      if (sameName(*it, row.supplier)) continue;
      std::string folder = inFolder(patchFolder(*it), relFolder);
      if (idx.present(folder, file) && !idx.isLink(folder, file)) row.removeBrings = "the copy from patch " + *it;
    }
    if (row.removeBrings.empty()) {
      std::string backup = inFolder(kBackupDataFolder, relFolder);
      row.removeBrings = !isStaged(e.path) && idx.present(backup, file) ? "the backup copy"
                                                                         : "nothing: the file is deleted";
    }
    rows.push_back(std::move(row));
  }
  addCurrentSets(s, inUse, all, idx, hash, rows);
  // The ledger's order is by path already, letter case aside; the shown path only
  // differs by its separators and the staged files' prefix.
  std::vector<std::pair<std::string, std::size_t>> order;
  order.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) order.emplace_back(toLowerAscii(rows[i].shown), i);
  std::sort(order.begin(), order.end());
  std::vector<InstalledFile> sorted;
  sorted.reserve(rows.size());
  for (const auto& [key, i] : order) sorted.push_back(std::move(rows[i]));
  return sorted;
}

VerifyResult verifyInstalled(const std::vector<InstalledFile>& rows) {
  VerifyResult r;
  for (const auto& row : rows) {
    if (row.state == FileState::NotRecorded) continue;
    ++r.checked;
    if (row.state == FileState::Changed) r.changed.push_back(row.shown);
    if (row.state == FileState::Missing) r.missing.push_back(row.shown);
  }
  return r;
}

std::string verifyMessage(const VerifyResult& r) {
  std::string text = std::to_string(r.checked) + (r.checked == 1 ? " file was" : " files were") +
                     " checked against the copies the patches installed.";
  if (r.changed.empty() && r.missing.empty()) return text + " Every one is as installed.";
  if (!r.changed.empty()) text += "\nChanged since installed:" + listedLines(r.changed);
  if (!r.missing.empty()) text += "\nMissing:" + listedLines(r.missing);
  return text;
}

std::string beneathText(const InstalledFile& row) {
  std::string out;
  for (const auto& b : row.beneath) out += (out.empty() ? "" : ", ") + b;
  return out;
}

}  // namespace bv
