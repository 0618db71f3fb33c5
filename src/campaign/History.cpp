#include "campaign/History.h"

#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <utility>

#include "core/CampaignFile.h"
#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/OperationJournal.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Slots.h"

namespace bv {

namespace {

constexpr const char* kFolderRole = "folder\\";
constexpr const char* kArrow = " \u2192 ";

// The game files by role; the folder's files and lastsave.dat are handled apart.
std::vector<std::pair<std::string, std::string>> gameFiles(int slot) {
  SlotNames n = slotNames(slot);
  return {{"mission", n.missionFile}, {"backup", n.backupFile}, {"backup mission", n.backupMission}};
}

std::string shown(const CampaignSummary& c, const std::string& text) { return c.present ? text : "-"; }

void addChange(std::string& out, const std::string& what, const std::string& before, const std::string& after) {
  if (before == after) return;
  if (!out.empty()) out += ", ";
  out += what + " " + (before.empty() ? "-" : before) + kArrow + (after.empty() ? "-" : after);
}

}  // namespace

std::string whenText(std::int64_t secondsSinceEpoch) {
  std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[64];
  std::snprintf(b, sizeof b, "%02d/%02d/%04d %02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                tm.tm_hour, tm.tm_min);
  return b;
}

ChangeRow changeRow(const HistoryChange& c) {
  ChangeRow row;
  row.when = whenText(c.at);
  row.operation = c.operation;
  row.dates = shown(c.before, c.before.date) + kArrow + shown(c.after, c.after.date);
  std::string& o = row.others;
  if (c.before.present && c.after.present) {
    addChange(o, "time", c.before.time, c.after.time);
    addChange(o, "rank", c.before.rank, c.after.rank);
    addChange(o, "victories", std::to_string(c.before.victories), std::to_string(c.after.victories));
    addChange(o, "medals", std::to_string(c.before.medals), std::to_string(c.after.medals));
    addChange(o, "status", c.before.status.empty() ? "active" : c.before.status,
              c.after.status.empty() ? "active" : c.after.status);
  } else if (!c.after.present) {
    o = "campaign removed";
  }
  if (!c.note.empty()) o = o.empty() ? c.note : c.note + ", " + o;
  return row;
}

FsResult putSlotState(Session& s, int slot, const SlotState& state) {
  SlotNames n = slotNames(slot);
  auto failed = [&](const std::string& path, const FsResult& r) {
    return FsResult::failure(r.code, s.fs.nativePath(path) + ": " + r.message);
  };
  // A file that holds its bytes already is not written again: a restore that leaves
  // a long journal as it was costs a read, and cannot fail there.
  auto put = [&](const std::string& path, const Bytes& bytes) {
    if (s.fs.isFile(path) && s.fs.length(path) == bytes.size() && s.fs.readAll(path) == bytes)
      return FsResult::success();
    return s.fs.writeWhole(path, bytes);
  };
  s.fs.makeDir("pilots");
  s.fs.makeDir(n.pilotFolder);
  for (const auto& name : s.fs.listFiles(n.pilotFolder)) {
    std::string path = joinPath(n.pilotFolder, name);
    if (!state.count(kFolderRole + name))
      if (FsResult r = s.fs.remove(path); !r) return failed(path, r);
  }
  for (const auto& [role, bytes] : state) {
    if (role.rfind(kFolderRole, 0) != 0) continue;
    std::string name = role.substr(std::string(kFolderRole).size());
    // A role is a name this program wrote, but the store is outside input too.
    if (!isPlainName(name)) continue;
    std::string path = joinPath(n.pilotFolder, name);
    if (FsResult r = put(path, bytes); !r) return failed(path, r);
  }
  for (const auto& [role, path] : gameFiles(slot)) {
    auto it = state.find(role);
    FsResult r = it != state.end() ? put(path, it->second)
                                   : (s.fs.isFile(path) ? s.fs.remove(path) : FsResult::success());
    if (!r) return failed(path, r);
  }
  auto campaign = state.find("campaign");
  if (campaign == state.end()) return FsResult::success();
  if (FsResult r = put(n.campaignFile, campaign->second); !r) return failed(n.campaignFile, r);
  return FsResult::success();
}

namespace {

constexpr const char* kRestoreOperation = "restore";
constexpr const char* kBringBackOperation = "bringback";
constexpr const char* kPutPrefix = "put.";
constexpr const char* kCampaignRole = "campaign";
constexpr const char* kLastSaveRole = "lastsave";

std::string campaignNumber(int slot) { return "campaign " + std::to_string(slot + 1); }

// The game path of a role of a slot's state; "" for a role no slot has.
std::string rolePath(int slot, const std::string& role) {
  SlotNames n = slotNames(slot);
  if (role == kCampaignRole) return n.campaignFile;
  for (const auto& [r, path] : gameFiles(slot))
    if (r == role) return path;
  if (role.rfind(kFolderRole, 0) == 0) {
    std::string name = role.substr(std::string(kFolderRole).size());
    if (isPlainName(name)) return joinPath(n.pilotFolder, name);
  }
  return {};
}

// A file of the slot, by role: what it held before the operation and what it is to
// hold (a missing identity: no file). lastsave.dat is no file of the slot's.
struct Put {
  FileIdentity before, after;
};
using Puts = std::map<std::string, Put>;

Puts putsOf(const SlotState& before, const SlotState& after) {
  Puts puts;
  for (const auto& [role, bytes] : before)
    if (role != kLastSaveRole) puts[role].before = identityOfBytes(bytes);
  for (const auto& [role, bytes] : after)
    if (role != kLastSaveRole) puts[role].after = identityOfBytes(bytes);
  return puts;
}

// One line per file: "put.N=<before> <after> <role>".
void recordPuts(OperationRecord& r, const Puts& puts) {
  int n = 0;
  for (const auto& [role, p] : puts)
    r.set(kPutPrefix + std::to_string(++n), p.before.text() + " " + p.after.text() + " " + role);
}

std::optional<Puts> recordedPuts(const OperationRecord& r) {
  Puts puts;
  for (int n = 1;; ++n) {
    const std::string v = r.text(kPutPrefix + std::to_string(n));
    if (v.empty()) break;
    auto a = v.find(' ');
    auto b = a == std::string::npos ? a : v.find(' ', a + 1);
    if (b == std::string::npos || b + 1 >= v.size()) return std::nullopt;
    auto before = FileIdentity::parse(std::string_view(v).substr(0, a));
    auto after = FileIdentity::parse(std::string_view(v).substr(a + 1, b - a - 1));
    if (!before || !after) return std::nullopt;
    puts[v.substr(b + 1)] = {*before, *after};
  }
  if (!puts.count(kCampaignRole)) return std::nullopt;
  return puts;
}

// Whether the state holds exactly the files the record names on one side.
bool holds(const SlotState& state, const Puts& puts, bool after) {
  for (const auto& [role, p] : puts) {
    auto it = state.find(role);
    FileIdentity have = it == state.end() ? FileIdentity{} : identityOfBytes(it->second);
    if (have != (after ? p.after : p.before)) return false;
  }
  for (const auto& [role, bytes] : state)
    if (role != kLastSaveRole && !puts.count(role)) return false;
  return true;
}

// The slot as a crash may leave it: each file the record names is as it was or as
// it is to be, and the slot folder holds no file the record does not name.
std::string checkSlotFiles(Session& s, int slot, const Puts& puts) {
  for (const auto& [role, p] : puts) {
    std::string path = rolePath(slot, role);
    if (path.empty()) return "it names a file \"" + role + "\" that no campaign slot holds";
    FileIdentity now = identityOf(s.fs, path);
    if (now != p.before && now != p.after) return s.fs.nativePath(path) + " is neither as it was nor as it is to be";
  }
  std::string folder = slotNames(slot).pilotFolder;
  for (const auto& name : s.fs.listFiles(folder))
    if (!puts.count(kFolderRole + name)) return s.fs.nativePath(joinPath(folder, name)) + " is a file it does not name";
  return {};
}

// The files a Bring Back wrote, removed, the campaign file first (without it the slot
// is free, whatever else is left). Leftovers the free slot held are kept where the
// Bring Back did not write over them; those it did write over belonged to no campaign.
FsResult clearSlot(Session& s, int slot, const Puts& puts) {
  SlotNames n = slotNames(slot);
  if (s.fs.isFile(n.campaignFile))
    if (FsResult r = s.fs.remove(n.campaignFile); !r) return FsResult::failure(r.code, s.fs.nativePath(n.campaignFile) + ": " + r.message);
  for (const auto& [role, p] : puts) {
    std::string path = rolePath(slot, role);
    if (role == kCampaignRole || path.empty() || !p.after.present || p.after == p.before) continue;
    if (identityOf(s.fs, path) != p.after) continue;
    if (FsResult r = s.fs.remove(path); !r) return FsResult::failure(r.code, s.fs.nativePath(path) + ": " + r.message);
  }
  if (s.fs.listFiles(n.pilotFolder).empty()) s.fs.removeDir(n.pilotFolder);
  return FsResult::success();
}

// Carries a journaled write of a slot through: forward; when that fails part-way,
// back, so the slot is wholly the one or the other. The record ends once the slot is
// either; a way back that fails too leaves it with its undo pending for the next
// start. Returns what failed: forward's failure, and back's (ok when it was not
// needed or worked).
std::pair<FsResult, FsResult> carryOut(Session& s, OperationRecord& record, const std::function<FsResult()>& forward,
                                       const std::function<FsResult()>& back) {
  FsResult done = forward();
  if (done) {
    s.journal.end(s, record);
    return {done, FsResult::success()};
  }
  s.journal.fail(s, record);
  FsResult undone = back();
  if (undone) s.journal.end(s, record);
  return {done, undone};
}

std::string failureText(const std::string& what, const std::pair<FsResult, FsResult>& r) {
  if (r.second) return what + ": " + r.first.message + ". It has been left as it was.";
  return what + ": " + r.first.message + ", and it could not be left as it was either: " + r.second.message +
         ". The next start puts it back as it was.";
}

FsResult storeRefused() { return FsResult::failure(FsResult::Code::Failed, "the history could not follow it"); }

// What a record found at start stands for, read and checked against the folder and
// the store; why not, when it does not match.
struct Found {
  int slot = -1;
  Puts puts;
  std::optional<SlotState> target;    // what the operation writes
  std::optional<SlotState> original;  // Restore: what the slot held (the snapshot)
  std::int64_t campaign = 0, deletedAt = 0;  // Bring Back
  std::string why;
};

Found examine(Session& s, const OperationRecord& r) {
  Found f;
  const bool restore = r.operation() == kRestoreOperation;
  if (!restore && r.operation() != kBringBackOperation) {
    f.why = "its operation \"" + r.operation() + "\" is unknown";
    return f;
  }
  if (!s.history || !s.history->enabled()) {
    f.why = "the history, which keeps the campaign's files, is off";
    return f;
  }
  auto slot = r.number("slot");
  auto puts = recordedPuts(r);
  if (!slot || *slot < 0 || *slot >= kSlotCount || !r.changedSlots().count(static_cast<int>(*slot)) || !puts ||
      r.changedSlots().at(static_cast<int>(*slot)) != puts->at(kCampaignRole).before) {
    f.why = "the slot and files it names do not make one campaign";
    return f;
  }
  f.slot = static_cast<int>(*slot);
  f.puts = std::move(*puts);
  if (restore) {
    auto change = r.number("change");
    if (!change) {
      f.why = "it does not name the change it puts back";
      return f;
    }
    f.target = s.history->stateBefore(*change);
    f.original = s.history->unfinishedBefore(f.slot, op::kRestoreFromHistory);
  } else {
    auto campaign = r.number("campaign");
    auto deletedAt = r.number("deleted.at");
    auto place = campaign ? s.history->placeOf(*campaign) : std::nullopt;
    if (!place || !deletedAt || (place->slot && *place->slot != f.slot)) {
      f.why = "the campaign it brings back is not among the deleted ones";
      return f;
    }
    f.campaign = *campaign;
    f.deletedAt = *deletedAt;
    f.target = s.history->deletedState(f.campaign);
  }
  if (f.target && !holds(*f.target, f.puts, true)) f.target.reset();
  if (f.original && !holds(*f.original, f.puts, false)) f.original.reset();
  f.why = checkSlotFiles(s, f.slot, f.puts);
  return f;
}

FsResult bringBackFiles(Session& s, int slot, std::int64_t campaign, const SlotState& state) {
  if (FsResult r = putSlotState(s, slot, state); !r) return r;
  return s.history->broughtBack(campaign, slot) ? FsResult::success() : storeRefused();
}

FsResult sendBack(Session& s, int slot, std::int64_t campaign, std::int64_t deletedAt, const Puts& puts) {
  if (FsResult r = clearSlot(s, slot, puts); !r) return r;
  auto place = s.history->placeOf(campaign);
  if (place && place->slot == slot && !s.history->deletedAgain(campaign, deletedAt)) return storeRefused();
  return FsResult::success();
}

void resumeHistoryOperation(Session& s, const OperationRecord& rec, OperationJournal::Choice choice) {
  OperationRecord record = rec;
  Found f = examine(s, record);
  const bool restore = record.operation() == kRestoreOperation;
  const std::string interrupted = record.title() + " was interrupted: the program ended before it was done. ";
  std::function<FsResult()> forward = [&] {
    if (!f.target) return FsResult::failure(FsResult::Code::Failed, "the history does not hold what it was to be");
    return restore ? putSlotState(s, f.slot, *f.target) : bringBackFiles(s, f.slot, f.campaign, *f.target);
  };
  std::function<FsResult()> back = [&] {
    if (!restore) return sendBack(s, f.slot, f.campaign, f.deletedAt, f.puts);
    if (!f.original) return FsResult::failure(FsResult::Code::Failed, "the history does not hold what it was");
    return putSlotState(s, f.slot, *f.original);
  };
  const std::string undone = restore ? "It has been undone: " + campaignNumber(f.slot) + " is as it was before."
                                     : "It has been undone: slot " + slotDigits(f.slot) + " is free again.";
  std::string text;
  if (choice == OperationJournal::Choice::Finish) {
    auto r = carryOut(s, record, forward, back);
    text = r.first ? "It has now been finished."
                   : failureText("It could not be finished", r);
  } else if (FsResult r = back(); r) {
    s.journal.end(s, record);
    text = undone;
  } else {
    s.journal.fail(s, record);
    text = "It could not be undone: " + r.message + ". It is asked about again at the next start.";
  }
  // The change the history began before the crash ends with the slot as it is now.
  if (restore) s.history->finishUnfinished(f.slot);
  s.prompter.inform(interrupted + text);
}

}  // namespace

bool restoreFromHistory(Session& s, int slot, const HistoryChange& change) {
  if (!s.history || slot < 0 || slot >= kSlotCount) return false;
  if (!change.before.present) {
    s.prompter.inform("Before this change the slot held no campaign, so there is nothing to put back.",
                      kHistoryTitle);
    return false;
  }
  if (!s.prompter.ask("Put campaign " + std::to_string(slot + 1) + " back as it was before \"" + change.operation +
                          "\" of " + whenText(change.at) + "? The change can itself be undone from the history.",
                      "Restore"))
    return false;
  auto state = s.history->stateBefore(change.id);
  if (!state) {
    s.prompter.inform("The files from before this change are no longer in the history.", kHistoryTitle);
    return false;
  }
  const std::string refusal = "The campaign could not be put back";
  SlotState now;
  try {
    now = readSlotState(s, slot);
  } catch (const StoreError& e) {
    s.prompter.inform(refusal + ": " + e.what() + ". Nothing has been changed.", kHistoryTitle);
    return false;
  }
  OperationRecord record(kHistoryRecordFile, kRestoreOperation,
                         "Putting " + campaignNumber(slot) + " back as it was before \"" + change.operation + "\"");
  record.set("slot", slot).set("change", static_cast<long>(change.id));
  record.changesSlot(slot, identityOf(s.fs, slotNames(slot).campaignFile));
  recordPuts(record, putsOf(now, *state));
  recordsHistory(record, op::kRestoreFromHistory);
  if (record.encode().size() > kRecordLimit) {
    s.prompter.inform(refusal + ": its slot folder holds more files than one operation can keep a record of. Nothing "
                                "has been changed.",
                      kHistoryTitle);
    return false;
  }
  std::pair<FsResult, FsResult> r;
  {
    JournaledSlotChange restoring(s, &record);
    if (!s.journal.begin(s, record, refusal)) return false;
    r = carryOut(s, record, [&] { return putSlotState(s, slot, *state); },
                 [&] { return putSlotState(s, slot, now); });
  }
  if (!r.first) s.prompter.inform(failureText(refusal, r), kHistoryTitle);
  // The campaign is read again as Open reads it, dated and seasonal sets included.
  s.campaignOpen = true;
  refreshCampaign(s, CampaignState::Open);
  return r.first.ok();
}

std::optional<int> bringBack(Session& s, const DeletedCampaign& c) {
  if (!s.history) return std::nullopt;
  int slot = 0;
  while (slot < kSlotCount && s.fs.probe(slotNames(slot).campaignFile) != 0) ++slot;
  if (slot == kSlotCount) {
    s.prompter.inform("There is no free campaign slot to bring the campaign back into.", kDeletedCampaignsTitle);
    return std::nullopt;
  }
  auto state = s.history->deletedState(c.id);
  if (!state || !state->count(kCampaignRole)) {
    s.prompter.inform("The files of this campaign are no longer in the history.", kDeletedCampaignsTitle);
    return std::nullopt;
  }
  const std::string refusal = "The campaign could not be brought back";
  SlotState leftovers;
  try {
    leftovers = readSlotState(s, slot);
  } catch (const StoreError& e) {
    s.prompter.inform(refusal + ": " + e.what() + ". Nothing has been changed.", kDeletedCampaignsTitle);
    return std::nullopt;
  }
  const Puts puts = putsOf(leftovers, *state);
  OperationRecord record(kHistoryRecordFile, kBringBackOperation, "Bringing back the campaign of " + c.pilot);
  record.set("slot", slot).set("campaign", static_cast<long>(c.id)).set("deleted.at", static_cast<long>(c.deletedAt));
  record.changesSlot(slot, identityOf(s.fs, slotNames(slot).campaignFile));
  recordPuts(record, puts);
  if (record.encode().size() > kRecordLimit) {
    s.prompter.inform(refusal + ": its folder holds more files than one operation can keep a record of. Nothing has "
                                "been changed.",
                      kDeletedCampaignsTitle);
    return std::nullopt;
  }
  if (!s.journal.begin(s, record, refusal)) return std::nullopt;
  auto r = carryOut(s, record, [&] { return bringBackFiles(s, slot, c.id, *state); },
                    [&] { return sendBack(s, slot, c.id, c.deletedAt, puts); });
  if (!r.first) {
    s.prompter.inform(failureText(refusal, r), kDeletedCampaignsTitle);
    return std::nullopt;
  }
  return slot;
}

void registerHistoryResumer(OperationJournal& journal) {
  OperationJournal::Resumer r;
  r.file = kHistoryRecordFile;
  r.check = [](Session& s, const OperationRecord& rec) { return examine(s, rec).why; };
  r.canFinish = [](Session& s, const OperationRecord& rec) { return examine(s, rec).target.has_value(); };
  r.canUndo = [](Session& s, const OperationRecord& rec) {
    return rec.operation() == kBringBackOperation || examine(s, rec).original.has_value();
  };
  r.resume = resumeHistoryOperation;
  // A restore stopped before its record was written (or after it was removed) has
  // its change in the history begun: it ends with the slot as it is.
  r.noRecord = [](Session& s) {
    if (s.history) s.history->finishUnfinished(std::string(op::kRestoreFromHistory));
  };
  journal.registerResumer(std::move(r));
}

bool forgetCampaign(Session& s, const DeletedCampaign& c) {
  if (!s.history) return false;
  if (!s.prompter.ask("Forget the campaign of " + c.pilot + "? Its files and its history are removed for good.",
                      "Forget"))
    return false;
  return s.history->forget(c.id);
}

}  // namespace bv
