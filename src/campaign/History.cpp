#include "campaign/History.h"

#include <cstdio>
#include <ctime>

#include "core/CampaignFile.h"
#include "core/GameFs.h"
#include "core/GamePath.h"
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
    if (FsResult r = s.fs.writeWhole(path, bytes); !r) return failed(path, r);
  }
  for (const auto& [role, path] : gameFiles(slot)) {
    auto it = state.find(role);
    FsResult r = it != state.end() ? s.fs.writeWhole(path, it->second)
                                   : (s.fs.isFile(path) ? s.fs.remove(path) : FsResult::success());
    if (!r) return failed(path, r);
  }
  auto campaign = state.find("campaign");
  if (campaign == state.end()) return FsResult::success();
  if (FsResult r = s.fs.writeWhole(n.campaignFile, campaign->second); !r) return failed(n.campaignFile, r);
  return FsResult::success();
}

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
  FsResult r;
  {
    SlotChange restoring(s, {slot}, op::kRestoreFromHistory);
    if (!restoring.allowed()) return false;
    r = putSlotState(s, slot, *state);
  }
  if (!r) s.prompter.inform("The campaign could not be put back wholly: " + r.message, kHistoryTitle);
  // The campaign is read again as Open reads it, dated and seasonal sets included.
  s.campaignOpen = true;
  refreshCampaign(s, CampaignState::Open);
  return r.ok();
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
  if (!state || !state->count("campaign")) {
    s.prompter.inform("The files of this campaign are no longer in the history.", kDeletedCampaignsTitle);
    return std::nullopt;
  }
  if (FsResult r = putSlotState(s, slot, *state); !r) {
    // The campaign file comes last: without it the slot is no campaign, and the
    // deleted one stays in the store to be brought back later.
    if (s.fs.isFile(slotNames(slot).campaignFile)) s.fs.remove(slotNames(slot).campaignFile);
    s.prompter.inform("The campaign could not be brought back: " + r.message, kDeletedCampaignsTitle);
    return std::nullopt;
  }
  s.history->broughtBack(c.id, slot);
  return slot;
}

bool forgetCampaign(Session& s, const DeletedCampaign& c) {
  if (!s.history) return false;
  if (!s.prompter.ask("Forget the campaign of " + c.pilot + "? Its files and its history are removed for good.",
                      "Forget"))
    return false;
  return s.history->forget(c.id);
}

}  // namespace bv
