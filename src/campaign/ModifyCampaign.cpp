/*
 * Carries out the Modify Campaign buttons on the current slot and builds the texts shown beside
 * them. Restoring and deleting both check the slot, probe for the file they need and ask the
 * player, and only then open a SlotChange, which must allow the work before a file is touched.
 * Restoring and updating end in a refresh, so the session follows the files. The hint and roster
 * functions only read the session or the pilot passed in.
 */
#include "campaign/ModifyCampaign.h"

#include "campaign/DateDialogs.h"
#include "core/CampaignFile.h"
#include "core/GameDate.h"
#include "core/GameFs.h"
#include "core/Prompter.h"
#include "core/Roster.h"
#include "core/Session.h"
#include "core/SlotHistory.h"
#include "core/Slots.h"

namespace bv {

namespace {
// Keeps an index outside 0 to kSlotCount - 1 away from slotNames.
bool hasSlot(const Session& s) { return s.currentSlot >= 0 && s.currentSlot < kSlotCount; }
}  // namespace

bool restoreLastPilot(Session& s, CampaignState state) {
  if (!hasSlot(s)) return false;
  SlotNames n = slotNames(s.currentSlot);
  // A length of 0 covers a missing backup and an empty one, so an empty file is not copied over
  // the campaign.
  if (s.fs.probe(n.backupFile) == 0) {
    s.prompter.inform("No backup file available for this campaign.");
    return false;
  }
  if (!s.prompter.ask("Restore the campaign saved before the last completed mission?",
                      "Restore Last Pilot"))
    return false;
  SlotChange change(s, {s.currentSlot}, op::kRestoreLastPilot);
  if (!change.allowed()) return false;
  // The campaign file goes first: if its copy fails, the mission has not been touched and still
  // belongs to the campaign in place.
  if (FsResult r = s.fs.copyFile(n.backupFile, n.campaignFile); !r) {
    s.prompter.inform("The campaign could not be restored: " + r.message);
    return false;
  }
  s.fs.copyFile(n.backupMission, n.missionFile);  // no backup mission: the mission stays
  refreshCampaign(s, state);
  return true;
}

bool deleteMission(Session& s) {
  if (!hasSlot(s)) return false;
  SlotNames n = slotNames(s.currentSlot);
  if (s.fs.probe(n.missionFile) == 0) {
    s.prompter.inform("No mission to delete.");
    return false;
  }
  if (!s.prompter.ask("Delete currently assigned mission?", "Delete Mission")) return false;
  SlotChange change(s, {s.currentSlot}, op::kDeleteMission);
  if (!change.allowed()) return false;
  // The answer is the result of the removal itself, so a mission file that could not be removed
  // gives false even though the player agreed.
  return s.fs.remove(n.missionFile).ok();
}

void updateData(Session& s) {
  // The refresh writes what the change list corrects into the campaign file.
  SlotChange change(s, {s.currentSlot}, op::kUpdateData);
  if (!change.allowed()) return;
  refreshCampaign(s, CampaignState::Open);
}

std::string squadronSuffix(const Session& s) {
  if (s.currentSlot == kNoSlot) return {};
  auto first = squadronFirstAppearance(s);
  if (!first) return {};
  return playerSquadronName(s) + " first appears at the front on " + shortDate(*first);
}

std::string modifyHintText(const Session& s, ModifyHint hint) {
  const std::string state =
      "Red Baron must either be not running or you must be in Red Baron Main Menu";
  switch (hint) {
    case ModifyHint::ChangeDate:
      return "Change Date: " + state + "." + squadronSuffix(s);
    case ModifyHint::EnlistmentDate:
      return "Enlistment Date: " + state + squadronSuffix(s);
    case ModifyHint::RestoreLastPilot:
      return "Restore Last Pilot: " + state;
    case ModifyHint::UpdateData:
      return "Update Data: " + state;
    case ModifyHint::DeleteMission:
      return "Delete Mission: " + state;
  }
  // Reached only by a value outside the enum, since each named hint returns from the switch.
  return {};
}

std::vector<std::string> rosterVictoryLines(const RosterPilot& p) {
  std::vector<std::string> lines;
  // One line per victory in stored order, so a line's position in the list is also the victory's
  // index in p.victories.
  for (const auto& v : p.victories)
    lines.push_back(formatDate(v.day, v.month, v.year) + ": " + v.name);
  return lines;
}

std::vector<std::string> rosterMedalLines(const RosterPilot& p) {
  std::vector<std::string> lines;
  for (const auto& m : p.medals)
    lines.push_back(formatDate(m.day, m.month, m.year) + ": " + m.name);
  return lines;
}

std::string rosterPhotoToShow(const Session& s, const RosterPilot& p) {
  // The roster reader leaves the path empty for a name that is not a plain file name.
  if (p.photoPath.empty() || !s.fs.isFile(p.photoPath) || s.fs.length(p.photoPath) == 0) return {};
  return p.photoPath;
}

}  // namespace bv
