// The date and season file transfer into ..\data\simpatch.

#include "core/Transfer.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/CampaignFile.h"
#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/IntentRecord.h"
#include "core/OperationJournal.h"
#include "core/LastDate.h"
#include "core/Lines.h"
#include "core/Prompter.h"
#include "core/Session.h"

namespace bv {

namespace {

struct Key {
  long value;
  std::string folder;  // date\160101 or seasons\0301
};

bool allDigits(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The key folders of one kind inside [from, to], ascending. Only names made of digits
// are keys; at most kKeyFolderLimit of them are considered.
std::vector<Key> selectKeys(Session& s, const char* kind, long from, long to) {
  std::vector<Key> keys;
  int seen = 0;
  for (const auto& name : s.fs.listDirs(kind)) {
    if (!allDigits(name) || name.size() > 9) continue;
    if (++seen > kKeyFolderLimit) break;
    long v = std::stol(name);
    if (v >= from && v <= to) keys.push_back({v, joinPath(kind, name)});
  }
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.value < b.value; });
  return keys;
}

// The last four digits of the date's decimal text (mmdd); 0 gives 0.
long monthDay(GameDate d) {
  std::string t = std::to_string(d);
  return std::stol(t.size() > 4 ? t.substr(t.size() - 4) : t);
}

// The names in simpatch by their lower-case form, so a copy finds the spelling on disk
// without the file layer reading the whole folder for every new name.
class TargetNames {
 public:
  explicit TargetNames(Session& s) {
    for (auto& n : s.fs.listFiles(kSimPatch)) names_.emplace(toLowerAscii(n), n);
  }
  std::string spellingOf(const std::string& name) {
    return names_.emplace(toLowerAscii(name), name).first->second;
  }

 private:
  std::map<std::string, std::string> names_;
};

// Copies that failed, as message lines.
using Failed = std::vector<std::string>;

constexpr const char* kTransferTitle = "The file transfer for the campaign date";

// What the transfer is about to copy, so that the next start can finish it.
OperationRecord transferRecord(GameDate last, GameDate current) {
  OperationRecord r(kTransferRecordFile, "transfer", kTransferTitle);
  r.set("last", static_cast<long>(last)).set("current", static_cast<long>(current));
  return r;
}

bool plausibleDate(std::optional<long> d) { return d && *d >= 0 && *d <= 99999999; }

void copyKeys(Session& s, const std::vector<Key>& keys, Failed& failed, const char* task) {
  if (keys.empty()) return;
  std::vector<std::vector<std::string>> files;
  std::size_t total = 0, done = 0;
  for (const Key& k : keys) total += files.emplace_back(s.fs.listFiles(k.folder)).size();
  ProgressTask progress(s.prompter, task);
  TargetNames targets(s);
  const auto simpatch = s.fs.resolve(kSimPatch);
  // The delete list is applied after every copy. Only a copy can bring one into
  // simpatch during the transfer, so after the first copy (which finds a list that was
  // already there) it is looked for again only when the copied file was one.
  bool first = true;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Key& k = keys[i];
    const auto from = s.fs.resolve(k.folder);
    for (const auto& g : files[i]) {
      progress.step(done++, total);
      if (!isPlainName(g)) {
        // Told, so it can be renamed: such a name never reaches simpatch.
        if (hasControlChar(g))
          failed.push_back(printableName(s.fs.nativePath(joinPath(k.folder, g))) +
                           " (the name holds a control character)");
        continue;
      }
      // The target is made writable first; errors are ignored file by file.
      FsResult r = s.fs.copyFileExact(from, g, simpatch, targets.spellingOf(g));
      if (!r) failed.push_back(s.fs.nativePath(joinPath(k.folder, g)) + " (" + r.message + ")");
      ProgressScope copying(s.prompter, "copying " + k.folder + "\\" + g + " to \\data\\simpatch");
      if (first || sameName(g, "delfile.txt")) applyDeleteList(s);
      first = false;
    }
  }
}

constexpr const char* kSeasonCaption = "Transferring files for the correct season";
constexpr const char* kDateCaption = "Transferring files for the correct date";

void resetWhenBackwards(Session& s, GameDate current) {
  if (current < s.lastTransferDate) s.lastTransferDate = 0;
}

void seasonPart(Session& s, GameDate current, Failed& failed) {
  BusyScope busy(s.prompter);
  ProgressScope caption(s.prompter, kSeasonCaption);
  copyKeys(s, selectKeys(s, "seasons", monthDay(s.lastTransferDate), monthDay(current)), failed, kSeasonCaption);
}

void datePart(Session& s, GameDate current, Failed& failed) {
  {
    BusyScope busy(s.prompter);
    ProgressScope caption(s.prompter, kDateCaption);
    s.currentDate = current;
    copyKeys(s, selectKeys(s, "date", s.lastTransferDate, current), failed, kDateCaption);
  }
  // A date whose files did not all arrive is tried again at the next transfer.
  if (!failed.empty()) return;
  s.lastTransferDate = s.currentDate;
  writeLastDate(s.fs, s.lastTransferDate);
}

std::string failedCopiesText(Session& s, const Failed& failed) {
  return "These files could not be copied into " + s.fs.nativePath(kSimPatch) +
         "; they will be copied again at the next transfer:" + listedLines(failed);
}

void reportTransferFailures(Session& s, const Failed& failed) {
  if (!failed.empty()) s.prompter.inform(failedCopiesText(s, failed));
}

}  // namespace

namespace {

void finishTransfer(Session& s, const OperationRecord& record) {
  GameDate last = static_cast<GameDate>(record.number("last").value_or(0));
  GameDate current = static_cast<GameDate>(record.number("current").value_or(0));
  Failed failed;
  {
    BusyScope busy(s.prompter);
    if (current < last) last = 0;
    copyKeys(s, selectKeys(s, "seasons", monthDay(last), monthDay(current)), failed, kSeasonCaption);
    copyKeys(s, selectKeys(s, "date", last, current), failed, kDateCaption);
  }
  if (failed.empty() && writeLastDate(s.fs, current)) s.lastTransferDate = current;
  s.journal.end(s, record);
  const std::string interrupted = record.title() + " was interrupted: the program ended before it was done.";
  s.prompter.inform(interrupted + " " + (failed.empty() ? "It has now been finished." : failedCopiesText(s, failed)));
}

}  // namespace

bool resumeTransfer(Session& s) { return s.journal.resume(s, kTransferRecordFile); }

void registerTransferResumer(OperationJournal& journal) {
  OperationJournal::Resumer r;
  r.file = kTransferRecordFile;
  r.check = [](Session&, const OperationRecord& rec) -> std::string {
    if (rec.operation() != "transfer") return "its operation \"" + rec.operation() + "\" is unknown";
    if (!plausibleDate(rec.number("last")) || !plausibleDate(rec.number("current")))
      return "it names no campaign date";
    if (rec.undoPending()) return "a transfer is never undone";
    return {};
  };
  // The copies replace files in simpatch that nothing keeps: a transfer is finished,
  // never undone.
  r.canFinish = [](Session&, const OperationRecord&) { return true; };
  r.canUndo = [](Session&, const OperationRecord&) { return false; };
  r.resume = [](Session& s, const OperationRecord& rec, OperationJournal::Choice) { finishTransfer(s, rec); };
  journal.registerResumer(std::move(r));
}

void applyDeleteList(Session& s) {
  // Tested without the probe's create-and-delete when the list is absent: the effect
  // is the same and it runs after every single copy.
  if (!s.fs.isFile(kDeleteList)) return;
  if (s.fs.length(kDeleteList) == 0) {
    s.fs.remove(kDeleteList);
    return;
  }
  std::vector<std::string> names = readLines(s.fs, kDeleteList);
  s.fs.remove(kDeleteList);
  std::vector<std::string> refused;
  for (const auto& name : names) {
    if (name.empty()) continue;
    // A name from the list must stay inside simpatch, also through symbolic links.
    std::string target = joinPath(kSimPatch, name);
    if (!isContainedPath(name) || !s.fs.staysInside(kSimPatch, target)) {
      refused.push_back(name);
      continue;
    }
    ProgressScope deleting(s.prompter, "deleting " + s.fs.nativePath(target));
    s.fs.makeWritable(target);
    s.fs.remove(target);
  }
  if (!refused.empty()) {
    std::string text = "delfile.txt names files outside " + s.fs.nativePath(kSimPatch) +
                       "; they were not deleted:";
    for (const auto& r : refused) text += "\n" + printableName(r);
    s.prompter.inform(text);
  }
}

void transferForDate(Session& s, GameDate target, CampaignState state) {
  if (s.currentDate == s.lastTransferDate && s.currentDate != 0) return;
  if (s.prefs.dateChecks) {
    Failed failed;
    if (s.fs.isReadOnly(kSimPatch)) {
      s.prompter.inform("The folder " + s.fs.nativePath(kSimPatch) +
                        " is read-only, so the files for the campaign date could not be copied into it. They "
                        "will be copied once it can be written.");
    } else {
      resetWhenBackwards(s, target);
      // No record, no copies: a crash part-way could not be finished at the next start.
      OperationRecord record = transferRecord(s.lastTransferDate, target);
      if (s.journal.begin(s, record, "The files for the campaign date were not copied into " + s.fs.nativePath(kSimPatch))) {
        seasonPart(s, target, failed);
        datePart(s, target, failed);
        s.journal.end(s, record);
      }
    }
    reportTransferFailures(s, failed);
  }
  if (s.fs.isFile(kDeleteList) && s.fs.length(kDeleteList) == 0) s.fs.remove(kDeleteList);
  readBackupInfo(s, state);
}

}  // namespace bv
