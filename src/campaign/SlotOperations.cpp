#include "campaign/SlotOperations.h"

#include "core/CampaignWriters.h"
#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/Lines.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Slots.h"
#include "core/Text.h"

namespace bv {

namespace {

constexpr const char* kNoFreeSlot = "There is no free campaign slot to duplicate into.";

// The three files that travel with a campaign file.
std::vector<std::string> companionFiles(const SlotNames& n) {
  return {n.missionFile, n.backupFile, n.backupMission};
}

void removeGameFiles(GameFs& fs, const SlotNames& n) {
  fs.remove(n.campaignFile);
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
FsResult copyFolderFiles(GameFs& fs, const std::string& from, const std::string& to,
                         bool moveThem) {
  FsResult first;
  for (const auto& name : fs.listFiles(from)) {
    FsResult r = fs.copyFile(joinPath(from, name), joinPath(to, name));
    if (r.ok() && moveThem) fs.remove(joinPath(from, name));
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
  removeGameFiles(s.fs, n);
  clearFolder(s.fs, n.pilotFolder);
  s.fs.removeDir(n.pilotFolder);
  s.prompter.inform(shown + " removed");
}

}  // namespace

std::string slotPatchList(int slot) { return joinPath(slotNames(slot).pilotFolder, kPatchesInUse); }

void deleteCampaign(Session& s, int slot, int listed) {
  if (slot < 0 || slot >= kSlotCount) return;
  if (slot == listed - 1) {
    deleteLastSlot(s, slotNames(slot));
    return;
  }
  for (int k = slot + 1; k < kSlotCount; ++k) {
    SlotNames from = slotNames(k), to = slotNames(k - 1);
    if (s.fs.probe(from.campaignFile) == 0) return;
    s.currentSlot = k;
    makeSlotFolder(s.fs, to.pilotFolder);
    FsResult moved = s.fs.copyFile(from.campaignFile, to.campaignFile);
    if (!moved.ok()) {
      s.prompter.inform("Campaign " + slotDigits(k) + " could not be moved to slot " +
                        slotDigits(k - 1) + " (" + moved.message + "). The slots from " +
                        slotDigits(k) + " on have been left as they are.");
      return;
    }
    copyCompanions(s.fs, from, to);
    clearFolder(s.fs, to.pilotFolder);
    FsResult folder = copyFolderFiles(s.fs, from.pilotFolder, to.pilotFolder, true);
    if (!folder.ok()) {
      s.prompter.inform("The journal files of campaign " + slotDigits(k) +
                        " could not all be moved (" + folder.message +
                        "). What was not moved is still in " + s.fs.nativePath(from.pilotFolder) +
                        ".");
      return;
    }
    removeGameFiles(s.fs, from);
    s.fs.removeDir(from.pilotFolder);
  }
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
  FsResult folder = copyFolderFiles(s.fs, from.pilotFolder, to.pilotFolder, false);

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
