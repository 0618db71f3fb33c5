#include "campaign/SlotOperations.h"

#include "core/CampaignWriters.h"
#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/IntentRecord.h"
#include "core/Lines.h"
#include "core/Prompter.h"
#include "core/Session.h"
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
// lacks removes the destination's file of that kind.
void copyCompanions(GameFs& fs, const SlotNames& from, const SlotNames& to) {
  auto src = companionFiles(from), dst = companionFiles(to);
  for (std::size_t i = 0; i < src.size(); ++i) {
    if (fs.probe(src[i]) == 0)
      fs.remove(dst[i]);
    else
      fs.copyFile(src[i], dst[i]);
  }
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

// Moves slots from..last down by one, slot k to k - 1, starting with slot `from` in
// `phase`. Each slot goes through three phases, each recorded before it starts, so
// a start after a crash takes up the move where it stopped and nothing is done
// twice that could lose a file: "clear" empties k - 1's slot folder (what it holds
// belongs to the deleted campaign or has moved on already), "copy" copies k's
// files over k - 1's, "remove" deletes k's files, its campaign file last.
bool moveSlotsDown(Session& s, int slot, int last, int from, std::string phase) {
  ProgressTask progress(s.prompter, "Deleting campaign " + slotDigits(slot));
  for (int k = from; k <= last; ++k, phase = kPhaseClear) {
    progress.step(static_cast<std::size_t>(k - from), static_cast<std::size_t>(last - from + 1));
    SlotNames src = slotNames(k), to = slotNames(k - 1);
    s.currentSlot = k;
    auto record = [&](const char* p) {
      FsResult r = IntentRecord()
                       .set("operation", "delete")
                       .set("slot", slot)
                       .set("last", last)
                       .set("moving", k)
                       .set("phase", p)
                       .write(s.fs, kSlotRecordFile);
      if (!r)
        s.prompter.inform("Campaign " + slotDigits(k) + " was not moved: " + s.fs.nativePath(kSlotRecordFile) +
                          " could not be written (" + r.message + "). The slots from " + slotDigits(k) +
                          " on have been left as they are.");
      return r.ok();
    };
    if (phase == kPhaseClear) {
      if (!record(kPhaseClear)) return false;
      makeSlotFolder(s.fs, to.pilotFolder);
      clearFolder(s.fs, to.pilotFolder);
      phase = kPhaseCopy;
    }
    if (phase == kPhaseCopy) {
      if (!record(kPhaseCopy)) return false;
      FsResult moved = s.fs.copyFile(src.campaignFile, to.campaignFile);
      if (!moved.ok()) {
        IntentRecord::clear(s.fs, kSlotRecordFile);
        s.prompter.inform("Campaign " + slotDigits(k) + " could not be moved to slot " + slotDigits(k - 1) + " (" +
                          moved.message + "). The slots from " + slotDigits(k) + " on have been left as they are.");
        return false;
      }
      copyCompanions(s.fs, src, to);
      FsResult folder = copyFolderFiles(s.fs, src.pilotFolder, to.pilotFolder);
      if (!folder.ok()) {
        IntentRecord::clear(s.fs, kSlotRecordFile);
        s.prompter.inform("The journal files of campaign " + slotDigits(k) + " could not all be moved (" +
                          folder.message + "). What was not moved is still in " +
                          s.fs.nativePath(src.pilotFolder) + ".");
        return false;
      }
    }
    if (!record(kPhaseRemove)) return false;
    clearFolder(s.fs, src.pilotFolder);
    removeCompanions(s.fs, src);
    s.fs.remove(src.campaignFile);
    s.fs.removeDir(src.pilotFolder);
  }
  IntentRecord::clear(s.fs, kSlotRecordFile);
  return true;
}

}  // namespace

std::string slotPatchList(int slot) { return joinPath(slotNames(slot).pilotFolder, kPatchesInUse); }

void deleteCampaign(Session& s, int slot, int listed) {
  if (slot < 0 || slot >= kSlotCount) return;
  if (slot == listed - 1) {
    deleteLastSlot(s, slotNames(slot));
    return;
  }
  // The slots that move down, fixed before the first change.
  int last = slot;
  while (last + 1 < kSlotCount && s.fs.probe(slotNames(last + 1).campaignFile) != 0) ++last;
  if (last == slot) return;
  moveSlotsDown(s, slot, last, slot + 1, kPhaseClear);
}

bool resumeSlotDelete(Session& s) {
  auto record = IntentRecord::read(s.fs, kSlotRecordFile);
  if (!record) return false;
  int slot = static_cast<int>(record->number("slot")), last = static_cast<int>(record->number("last"));
  int moving = static_cast<int>(record->number("moving"));
  std::string phase = record->text("phase");
  if (record->text("operation") != "delete" || slot < 0 || last >= kSlotCount || moving <= slot ||
      moving > last || (phase != kPhaseClear && phase != kPhaseCopy && phase != kPhaseRemove)) {
    IntentRecord::clear(s.fs, kSlotRecordFile);
    return false;
  }
  // A failure on the way has its own message; success is told once it is done.
  if (moveSlotsDown(s, slot, last, moving, phase))
    s.prompter.inform("Deleting campaign " + slotDigits(slot) +
                      " was interrupted while the later campaigns moved down: the program ended before it was "
                      "done. It has now been finished.");
  return true;
}

std::optional<int> duplicateCampaign(Session& s, int slot) {
  SlotNames from = slotNames(slot);
  int free = -1;
  for (int k = 0; k < kSlotCount && free < 0; ++k)
    if (s.fs.probe(slotNames(k).campaignFile) == 0) free = k;
  if (free < 0) {
    s.prompter.inform(kNoFreeSlot);
    return std::nullopt;
  }
  SlotNames to = slotNames(free);
  makeSlotFolder(s.fs, to.pilotFolder);
  clearFolder(s.fs, to.pilotFolder);
  FsResult folder = copyFolderFiles(s.fs, from.pilotFolder, to.pilotFolder);

  FsResult copied = s.fs.copyFile(from.campaignFile, to.campaignFile);
  if (!copied.ok()) {
    s.prompter.inform("The campaign could not be copied to " + s.fs.nativePath(to.campaignFile) +
                      " (" + copied.message + ").");
    return std::nullopt;
  }
  writeSlotDigits(s, to.campaignFile, free);
  copyCompanions(s.fs, from, to);
  if (!folder.ok())
    s.prompter.inform("Not every journal file could be copied to " +
                      s.fs.nativePath(to.pilotFolder) + " (" + folder.message + ").");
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
