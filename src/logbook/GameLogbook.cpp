#include "logbook/GameLogbook.h"

#include <set>

#include "core/CampaignFile.h"
#include "core/GameFs.h"
#include "core/Session.h"
#include "core/Slots.h"
#include "core/SquadronFile.h"
#include "core/Tables.h"
#include "core/Text.h"
#include "campaign/Journal.h"
#include "logbook/MissionArchive.h"

namespace bv {

namespace {

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

GameDate campaignDateOf(const CampaignRecord& rec) {
  auto c = calendarOf(rec.date);
  return c ? gameDateOf(c->year - 1900, c->month, c->day) : 0;
}

// A slot text file as the journal box shows it, without creating it when missing.
std::string slotText(Session& s, const std::string& file) {
  std::uint64_t length = s.fs.length(file);
  if (length == 0 || length > kSlotTextLimit) return {};
  return boxTextOf(decodeTextFile(toString(s.fs.readAll(file))));
}

}  // namespace

std::vector<PilotEntry> GameLogbook::pilots() {
  std::map<std::string, MissionStats> stats = archive_.stats();
  std::vector<PilotEntry> out;
  std::set<std::string> seen;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    Bytes file = s_.fs.readAll(slotNames(slot).campaignFile);
    if (file.empty()) continue;
    CampaignRecord rec = decodeCampaign(file, RankSet::Campaign);
    const CampaignInfo& i = rec.info;
    PilotEntry p;
    p.id = pilotKey(slot, i.firstName, i.lastName);
    p.slot = slot;
    p.name = pilotName(i.firstName, i.lastName);
    p.rank = i.rankAbbreviation;
    p.nation = trimmed(nationWord(i.nation).value_or(""));
    p.squadron = trimmed(i.squadronName);
    p.status = i.statusWord;
    p.victories = i.victoryCount;
    p.medals = i.medalCount;
    p.firstDate = p.lastDate = campaignDateOf(rec);
    if (auto it = stats.find(p.id); it != stats.end()) {
      p.missions = it->second.count;
      if (it->second.firstDate != 0 && (p.firstDate == 0 || it->second.firstDate < p.firstDate))
        p.firstDate = it->second.firstDate;
      if (it->second.lastDate > p.lastDate) p.lastDate = it->second.lastDate;
    }
    seen.insert(p.id);
    out.push_back(std::move(p));
  }
  // Careers known only by their kept missions: the campaign left its slot.
  for (const auto& [id, st] : stats) {
    if (seen.count(id)) continue;
    PilotEntry p;
    p.id = id;
    p.name = id.empty() ? kNoCampaignPilot : st.pilot;
    p.status = id.empty() ? "" : kLeftSlotStatus;
    p.missions = st.count;
    p.firstDate = st.firstDate;
    p.lastDate = st.lastDate;
    out.push_back(std::move(p));
  }
  return out;
}

std::vector<KeptMission> GameLogbook::missions(const std::string& pilotId) { return archive_.missionsOf(pilotId); }

int GameLogbook::slotOf(const std::string& pilotId) {
  if (pilotId.size() < 3 || pilotId[2] != ':' || pilotId[0] < '0' || pilotId[0] > '9' || pilotId[1] < '0' ||
      pilotId[1] > '9')
    return -1;
  int slot = (pilotId[0] - '0') * 10 + (pilotId[1] - '0');
  return pilotIdOfSlot(slot) == pilotId ? slot : -1;
}

std::vector<VictoryRecord> GameLogbook::victories(const std::string& pilotId) {
  int slot = slotOf(pilotId);
  if (slot < 0) return {};
  CampaignRecord rec = decodeCampaign(s_.fs.readAll(slotNames(slot).campaignFile), RankSet::Campaign);
  AircraftNamer namer(s_, CampaignState::Open);
  for (VictoryRecord& v : rec.info.victories)
    if (auto n = namer.name(v.code)) v.name = n->name;
  return rec.info.victories;
}

Career GameLogbook::career(const std::string& pilotId) {
  Career c;
  int slot = slotOf(pilotId);
  if (slot < 0) return c;
  CampaignRecord rec = decodeCampaign(s_.fs.readAll(slotNames(slot).campaignFile), RankSet::Campaign);
  AircraftNamer namer(s_, CampaignState::Open);
  int n = 0;
  for (VictoryRecord v : rec.info.victories) {
    if (auto name = namer.name(v.code)) v.name = name->name;
    std::string line = formatDate(v.day, v.month, v.year) + ": " + v.name;
    c.victories.push_back({v, line, slotText(s_, victoryNoteFile(slot, ++n))});
  }
  c.medals = rec.info.medals;
  c.medalLines = rec.info.medalLines;
  c.journal = slotText(s_, journalFile(slot));
  return c;
}

std::string GameLogbook::pilotIdOfSlot(int slot) {
  if (slot < 0 || slot >= kSlotCount) return {};
  Bytes file = s_.fs.readAll(slotNames(slot).campaignFile);
  if (file.empty()) return {};
  CampaignRecord rec = decodeCampaign(file, RankSet::Campaign);
  return pilotKey(slot, rec.info.firstName, rec.info.lastName);
}

std::optional<Bytes> GameLogbook::debrief(std::int64_t missionId) { return archive_.debrief(missionId); }

}  // namespace bv
