#include "campaign/SlotOperations.h"

#include "core/CampaignWriters.h"
#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/IntentRecord.h"
#include "core/OperationJournal.h"
#include "core/Lines.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/SlotHistory.h"
#include "core/Slots.h"
#include "core/Text.h"

namespace bv {

namespace {

constexpr const char* kNoFreeSlot = "There is no free campaign slot to duplicate into.";
constexpr const char* kPhaseClear = "clear";
constexpr const char* kPhaseCopy = "copy";
constexpr const char* kPhaseRemove = "remove";

// The three files that travel with a campaign file.
std::vector<std::string> companionFiles(const SlotNames& n) {
  return {n.missionFile, n.backupFile, n.backupMission};
}

// The campaign file itself is left to the caller, who removes it at the moment
// that keeps the slot whole.
void removeCompanions(GameFs& fs, const SlotNames& n) {
  for (const auto& f : companionFiles(n)) fs.remove(f);
}

void clearFolder(GameFs& fs, const std::string& folder) {
  for (const auto& name : fs.listFiles(folder)) fs.remove(joinPath(folder, name));
}

void makeSlotFolder(GameFs& fs, const std::string& folder) {
  fs.makeDir("pilots");
  fs.makeDir(folder);
}

// Copies every file of one slot folder into another; the first failure is returned.
FsResult copyFolderFiles(GameFs& fs, const std::string& from, const std::string& to) {
  FsResult first;
  for (const auto& name : fs.listFiles(from)) {
    FsResult r = fs.copyFile(joinPath(from, name), joinPath(to, name));
    if (!r.ok() && first.ok()) first = FsResult::failure(r.code, name + ": " + r.message);
  }
  return first;
}

// The companion files of one slot copied to another's names; a kind the source
// lacks removes the destination's file of that kind. Every copy is checked: the
// failures are returned as message lines, and nothing of the source may be deleted
// while there is one.
std::vector<std::string> copyCompanions(GameFs& fs, const SlotNames& from, const SlotNames& to) {
  auto src = companionFiles(from), dst = companionFiles(to);
  std::vector<std::string> failed;
  for (std::size_t i = 0; i < src.size(); ++i) {
    if (fs.probe(src[i]) == 0) {
      if (fs.isFile(dst[i])) fs.remove(dst[i]);
      continue;
    }
    FsResult r = fs.copyFile(src[i], dst[i]);
    if (!r) failed.push_back(fs.nativePath(src[i]) + " (" + r.message + ")");
  }
  return failed;
}

void deleteLastSlot(Session& s, const SlotNames& n) {
  std::string shown = s.fs.nativePath(n.pilotFolder);
  // The campaign file goes first: while it cannot be deleted, the campaign keeps
  // everything else too.
  s.fs.remove(n.campaignFile);
  if (s.fs.isFile(n.campaignFile)) {
    s.prompter.inform("The campaign file " + s.fs.nativePath(n.campaignFile) +
                      " could not be deleted. Is it read-only or in use by the game?");
    return;
  }
  removeCompanions(s.fs, n);
  clearFolder(s.fs, n.pilotFolder);
  s.fs.removeDir(n.pilotFolder);
  s.prompter.inform(shown + " removed");
}

FileIdentity campaignIdentity(const GameFs& fs, int slot) { return identityOf(fs, slotNames(slot).campaignFile); }

// Moves slots from..last down by one, slot k to k - 1, starting with slot `from` in
// `phase`. Each slot goes through three phases, each recorded before it starts, so
// a start after a crash takes up the move where it stopped and nothing is done
// twice that could lose a file: "clear" empties k - 1's slot folder (what it holds
// belongs to the deleted campaign or has moved on already), "copy" copies k's
// files over k - 1's, "remove" deletes k's files, its campaign file last.
bool moveSlotsDown(Session& s, OperationRecord& record, int from, std::string phase) {
  const int last = static_cast<int>(record.number("last").value_or(0));
  const int slot = static_cast<int>(record.number("slot").value_or(0));
  ProgressTask progress(s.prompter, "Deleting campaign " + slotDigits(slot));
  for (int k = from; k <= last; ++k, phase = kPhaseClear) {
    progress.step(static_cast<std::size_t>(k - from), static_cast<std::size_t>(last - from + 1));
    SlotNames src = slotNames(k), to = slotNames(k - 1);
    s.currentSlot = k;
    auto step = [&](const char* p) {
      record.set("moving", k).set("phase", p);
      if (s.journal.update(s, record)) return true;
      s.prompter.inform("Campaign " + slotDigits(k) + " was not moved: " + s.fs.nativePath(kSlotRecordFile) +
                        " could not be written. The slots from " + slotDigits(k) + " on have been left as they are.");
      return false;
    };
    auto stop = [&](const std::string& text) {
      s.journal.end(s, record);
      s.prompter.inform(text);
      return false;
    };
    if (phase == kPhaseClear) {
      if (!step(kPhaseClear)) return false;
      makeSlotFolder(s.fs, to.pilotFolder);
      clearFolder(s.fs, to.pilotFolder);
      phase = kPhaseCopy;
    }
    if (phase == kPhaseCopy) {
      if (!step(kPhaseCopy)) return false;
      FsResult moved = s.fs.copyFile(src.campaignFile, to.campaignFile);
      if (!moved.ok())
        return stop("Campaign " + slotDigits(k) + " could not be moved to slot " + slotDigits(k - 1) + " (" +
                    moved.message + "). The slots from " + slotDigits(k) + " on have been left as they are.");
      if (auto failed = copyCompanions(s.fs, src, to); !failed.empty())
        return stop("Campaign " + slotDigits(k) + " could not be moved to slot " + slotDigits(k - 1) +
                    ": these files could not be copied:" + listedLines(failed) + "\nNothing of campaign " +
                    slotDigits(k) + " has been deleted; the slots from " + slotDigits(k) +
                    " on have been left as they are.");
      FsResult folder = copyFolderFiles(s.fs, src.pilotFolder, to.pilotFolder);
      if (!folder.ok())
        return stop("The journal files of campaign " + slotDigits(k) + " could not all be moved (" + folder.message +
                    "). What was not moved is still in " + s.fs.nativePath(src.pilotFolder) + ".");
    }
    if (!step(kPhaseRemove)) return false;
    clearFolder(s.fs, src.pilotFolder);
    removeCompanions(s.fs, src);
    s.fs.remove(src.campaignFile);
    s.fs.removeDir(src.pilotFolder);
  }
  s.journal.end(s, record);
  return true;
}

// A delete record is acted on only when the folder is as the move it describes
// leaves it: every campaign it names is in its old slot or, once moved, in the slot
// below, and the slot a campaign moves into holds nothing it does not expect.
std::string checkDeleteRecord(Session& s, const OperationRecord& r) {
  auto slot = r.number("slot"), last = r.number("last"), moving = r.number("moving");
  const std::string phase = r.text("phase");
  if (!slot || !last || !moving || *slot < 0 || *last >= kSlotCount || *moving <= *slot || *moving > *last ||
      (phase != kPhaseClear && phase != kPhaseCopy && phase != kPhaseRemove))
    return "the slots it names are not a delete in progress";
  if (r.undoPending()) return "a delete is never undone";
  for (long k = *slot; k <= *last; ++k)
    if (!r.changedSlots().count(static_cast<int>(k))) return "it does not name the campaign of slot " + slotDigits(static_cast<int>(k));
  auto id = [&](long k) { return r.changedSlots().at(static_cast<int>(k)); };
  auto now = [&](long k) { return campaignIdentity(s.fs, static_cast<int>(k)); };
  auto wrong = [&](long k) { return "campaign " + slotDigits(static_cast<int>(k)) + " is not the one the record names"; };
  // Campaigns that have moved are one slot down; those still to move are in place.
  for (long k = *slot + 1; k < *moving; ++k)
    if (now(k - 1) != id(k)) return wrong(k - 1);
  for (long k = *moving + 1; k <= *last; ++k)
    if (now(k) != id(k)) return wrong(k);
  const long m = *moving;
  const FileIdentity below = now(m - 1), at = now(m);
  if (phase == kPhaseRemove) {
    if (below != id(m)) return wrong(m - 1);
    if (at.present && at != id(m)) return wrong(m);
  } else {
    if (at != id(m)) return wrong(m);
    // The slot below is empty, holds the copy begun before the crash, or (for the
    // first move) the campaign being deleted.
    if (below.present && below != id(m) && !(m - 1 == *slot && below == id(*slot))) return wrong(m - 1);
  }
  return {};
}

void finishDelete(Session& s, const OperationRecord& rec) {
  OperationRecord record = rec;
  int moving = static_cast<int>(record.number("moving").value_or(0));
  // A failure on the way has its own message; success is told once it is done.
  if (moveSlotsDown(s, record, moving, record.text("phase")))
    s.prompter.inform(record.title() + " was interrupted while the later campaigns moved down: the program ended "
                      "before it was done. It has now been finished.");
}

// The new slot's files, removed: the duplicate is undone. The campaign file goes last.
void removeSlot(GameFs& fs, const SlotNames& n) {
  clearFolder(fs, n.pilotFolder);
  fs.removeDir(n.pilotFolder);
  removeCompanions(fs, n);
  fs.remove(n.campaignFile);
}

// Copies one slot into a free one; empty when every file arrived, else the message.
std::string copySlot(Session& s, int slot, int free) {
  SlotNames from = slotNames(slot), to = slotNames(free);
  makeSlotFolder(s.fs, to.pilotFolder);
  clearFolder(s.fs, to.pilotFolder);
  FsResult folder = copyFolderFiles(s.fs, from.pilotFolder, to.pilotFolder);
  FsResult copied = s.fs.copyFile(from.campaignFile, to.campaignFile);
  if (!copied.ok()) {
    removeSlot(s.fs, to);
    return "The campaign could not be copied to " + s.fs.nativePath(to.campaignFile) + " (" + copied.message + ").";
  }
  writeSlotDigits(s, to.campaignFile, free);
  std::string text;
  if (auto failed = copyCompanions(s.fs, from, to); !failed.empty())
    text = "The copy in slot " + slotDigits(free) + " lacks these files, which could not be copied:" +
           listedLines(failed);
  if (!folder.ok())
    text += std::string(text.empty() ? "" : "\n") + "Not every journal file could be copied to " +
            s.fs.nativePath(to.pilotFolder) + " (" + folder.message + ").";
  return text;
}

std::string checkDuplicateRecord(Session& s, const OperationRecord& r) {
  auto from = r.number("from"), to = r.number("to");
  if (!from || !to || *from < 0 || *from >= kSlotCount || *to < 0 || *to >= kSlotCount || *from == *to)
    return "the slots it names are not a duplicate in progress";
  if (!r.changedSlots().count(static_cast<int>(*from)) || !r.changedSlots().count(static_cast<int>(*to)))
    return "it does not name the campaigns of its slots";
  if (campaignIdentity(s.fs, static_cast<int>(*from)) != r.changedSlots().at(static_cast<int>(*from)))
    return "campaign " + slotDigits(static_cast<int>(*from)) + " is not the one the record names";
  // The new slot was free: it holds nothing, or the copy (its slot digits aside, the
  // same length as the original).
  FileIdentity now = campaignIdentity(s.fs, static_cast<int>(*to));
  if (r.changedSlots().at(static_cast<int>(*to)).present || (now.present && now.size != r.changedSlots().at(static_cast<int>(*from)).size))
    return "slot " + slotDigits(static_cast<int>(*to)) + " holds a campaign the record does not name";
  return {};
}

void resumeDuplicate(Session& s, const OperationRecord& r, OperationJournal::Choice c) {
  const int from = static_cast<int>(r.number("from").value_or(0)), to = static_cast<int>(r.number("to").value_or(0));
  const std::string interrupted = r.title() + " was interrupted: the program ended before it was done. ";
  if (c == OperationJournal::Choice::Undo) {
    removeSlot(s.fs, slotNames(to));
    s.journal.end(s, r);
    s.prompter.inform(interrupted + "It has been undone: slot " + slotDigits(to) + " is free again.");
    return;
  }
  std::string problem = copySlot(s, from, to);
  s.journal.end(s, r);
  s.prompter.inform(interrupted + (problem.empty() ? "It has now been finished." : problem));
}

}  // namespace

std::string slotPatchList(int slot) { return joinPath(slotNames(slot).pilotFolder, kPatchesInUse); }

void deleteCampaign(Session& s, int slot, int listed) {
  if (slot < 0 || slot >= kSlotCount) return;
  if (slot == listed - 1) {
    SlotChange change(s, {slot}, op::kDelete);
    if (change.allowed()) deleteLastSlot(s, slotNames(slot));
    return;
  }
  // The slots that move down, fixed before the first change.
  int last = slot;
  while (last + 1 < kSlotCount && s.fs.probe(slotNames(last + 1).campaignFile) != 0) ++last;
  if (last == slot) return;
  OperationRecord record(kSlotRecordFile, "delete", "Deleting campaign " + slotDigits(slot));
  record.set("slot", slot).set("last", last).set("moving", slot + 1).set("phase", kPhaseClear);
  for (int k = slot; k <= last; ++k) record.changesSlot(k, campaignIdentity(s.fs, k));
  recordsHistory(record, op::kDelete);
  JournaledSlotChange change(s);
  if (!s.journal.begin(s, record, "Campaign " + slotDigits(slot) + " was not deleted")) return;
  moveSlotsDown(s, record, slot + 1, kPhaseClear);
}

bool resumeSlotDelete(Session& s) { return s.journal.resume(s, kSlotRecordFile); }

void registerSlotResumers(OperationJournal& journal) {
  OperationJournal::Resumer del;
  del.file = kSlotRecordFile;
  del.check = [](Session& s, const OperationRecord& r) -> std::string {
    if (r.operation() == "delete") return checkDeleteRecord(s, r);
    if (r.operation() == "duplicate") return checkDuplicateRecord(s, r);
    return "its operation \"" + r.operation() + "\" is unknown";
  };
  // A delete has overwritten the deleted campaign: it can only be finished. A
  // duplicate can be finished or taken back.
  del.canFinish = [](Session&, const OperationRecord&) { return true; };
  del.canUndo = [](Session&, const OperationRecord& r) { return r.operation() == "duplicate"; };
  del.resume = [](Session& s, const OperationRecord& r, OperationJournal::Choice c) {
    if (r.operation() == "delete")
      finishDelete(s, r);
    else
      resumeDuplicate(s, r, c);
    if (s.history && !s.fs.isFile(r.file())) s.history->afterResumed(r);
  };
  journal.registerResumer(std::move(del));
}

std::optional<int> duplicateCampaign(Session& s, int slot) {
  int free = -1;
  for (int k = 0; k < kSlotCount && free < 0; ++k)
    if (s.fs.probe(slotNames(k).campaignFile) == 0) free = k;
  if (free < 0) {
    s.prompter.inform(kNoFreeSlot);
    return std::nullopt;
  }
  OperationRecord record(kSlotRecordFile, "duplicate", "Duplicating campaign " + slotDigits(slot));
  record.set("from", slot).set("to", free);
  record.changesSlot(slot, campaignIdentity(s.fs, slot)).changesSlot(free, campaignIdentity(s.fs, free));
  recordsHistory(record, op::kDuplicate, slot);
  JournaledSlotChange change(s);
  if (!s.journal.begin(s, record, "Campaign " + slotDigits(slot) + " was not duplicated")) return std::nullopt;
  std::string problem = copySlot(s, slot, free);
  s.journal.end(s, record);
  bool copied = s.fs.isFile(slotNames(free).campaignFile);
  if (!problem.empty()) s.prompter.inform(problem);
  if (!copied) return std::nullopt;
  return free;
}

std::vector<std::string> readPatchList(GameFs& fs, const std::string& file) {
  std::vector<std::string> entries;
  for (auto& line : readLines(fs, file))
    if (!line.empty()) entries.push_back(decodeTextFile(line));
  return entries;
}

void keepPatchesInUse(Session& s, int slot) { s.fs.copyFile(kPatchesInUse, slotPatchList(slot)); }

}  // namespace bv
