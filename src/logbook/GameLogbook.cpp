/*
 * Gathers pilots from three sources: campaigns in the slots, deleted campaigns kept by the
 * history, and careers known only from archived missions. Each gets an id, and filesOf later turns
 * an id back into the campaign bytes and a reader for its text files. The victory list and the
 * career page are built on that, so they work alike for live and deleted campaigns. Ids of the
 * third kind have no files and give empty results.
 */
#include "logbook/GameLogbook.h"

#include <memory>
#include <set>

#include "core/CampaignFile.h"
#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/Session.h"
#include "core/SlotHistory.h"
#include "core/Slots.h"
#include "core/SquadronFile.h"
#include "core/Tables.h"
#include "core/Text.h"
#include "campaign/Journal.h"
#include "logbook/MissionArchive.h"

namespace bv {

namespace {

// Drops spaces and zero bytes from the end only; those at the front stay.
std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

// Gives 0 when the campaign has no calendar date. entryOf treats 0 as "no date".
GameDate campaignDateOf(const CampaignRecord& rec) {
  auto c = calendarOf(rec.date);
  return c ? gameDateOf(c->year - 1900, c->month, c->day) : 0;
}

// A slot text file as the journal box shows it, without creating it when missing.
std::string slotText(Session& s, const std::string& file) {
  std::uint64_t length = s.fs.length(file);
  // The length is checked before reading, so an empty or oversized file gives empty text without
  // being loaded.
  if (length == 0 || length > kSlotTextLimit) return {};
  return boxTextOf(decodeTextFile(toString(s.fs.readAll(file))));
}

PilotEntry entryOf(const CampaignRecord& rec, const Bytes& file, std::string id,
                   const std::map<std::string, MissionStats>& stats) {
  const CampaignInfo& i = rec.info;
  PilotEntry p;
  p.id = std::move(id);
  p.career = careerKeyOf(file, i.firstName, i.lastName);
  p.name = pilotName(i.firstName, i.lastName);
  p.rank = i.rankAbbreviation;
  p.nation = trimmed(nationWord(i.nation).value_or(""));
  p.squadron = trimmed(i.squadronName);
  p.status = i.statusWord;
  p.victories = i.victoryCount;
  p.medals = i.medalCount;
  // Both dates start at the campaign's current date and are then widened by the kept missions of
  // the same career.
  p.firstDate = p.lastDate = campaignDateOf(rec);
  if (auto it = stats.find(p.career); it != stats.end()) {
    p.missions = it->second.count;
    // A first date of 0 means none. It has to be tested apart, because as a number it would pass
    // for the earliest date.
    if (it->second.firstDate != 0 && (p.firstDate == 0 || it->second.firstDate < p.firstDate))
      p.firstDate = it->second.firstDate;
    if (it->second.lastDate > p.lastDate) p.lastDate = it->second.lastDate;
  }
  return p;
}

// A role of a kept slot state, found without regard to case (the folder's names are
// as the file system spelled them).
const Bytes* roleOf(const SlotState& state, const std::string& role) {
  for (const auto& [r, bytes] : state)
    if (toLowerAscii(r) == toLowerAscii(role)) return &bytes;
  return nullptr;
}

}  // namespace

// Lists slots first, then deleted campaigns, then careers with missions only. The set of careers
// holds back entries in the last step alone, so a career found both in a slot and among the
// deleted ones is listed twice, under different ids. It also refills deleted_, which filesOf
// needs.
std::vector<PilotEntry> GameLogbook::pilots() {
  std::map<std::string, MissionStats> stats = archive_.stats();
  std::vector<PilotEntry> out;
  std::set<std::string> careers;  // shown already
  for (int slot = 0; slot < kSlotCount; ++slot) {
    Bytes file = s_.fs.readAll(slotNames(slot).campaignFile);
    if (file.empty()) continue;
    CampaignRecord rec = decodeCampaign(file, RankSet::Campaign);
    PilotEntry p = entryOf(rec, file, pilotKey(slot, rec.info.firstName, rec.info.lastName), stats);
    p.slot = slot;
    careers.insert(p.career);
    out.push_back(std::move(p));
  }
  // The deleted campaigns the history keeps, as they were when deleted.
  deleted_.clear();
  if (s_.history && s_.history->enabled()) {
    for (const DeletedCampaign& d : s_.history->deletedCampaigns()) {
      std::optional<SlotState> state = s_.history->deletedState(d.id);
      const Bytes* file = state ? roleOf(*state, "campaign") : nullptr;
      // A deleted campaign whose state or campaign file cannot be found is passed over.
      if (!file || file->empty()) continue;
      CampaignRecord rec = decodeCampaign(*file, RankSet::Campaign);
      PilotEntry p = entryOf(rec, *file, deletedKey(d.id), stats);
      p.status = p.status.empty() ? kDeletedStatus : p.status + ", " + kDeletedStatus;
      careers.insert(p.career);
      deleted_[p.id] = d.id;
      out.push_back(std::move(p));
    }
  }
  // Careers known only by their kept missions: the campaign left its slot and the
  // history does not keep it.
  for (const auto& [career, st] : stats) {
    if (careers.count(career)) continue;
    PilotEntry p;
    p.id = keptOnlyKey(career);
    p.career = career;
    // An empty career key stands for missions kept without a campaign, which get a fixed name and
    // no status.
    p.name = career.empty() ? kNoCampaignPilot : st.pilot;
    p.status = career.empty() ? "" : kLeftSlotStatus;
    p.missions = st.count;
    p.firstDate = st.firstDate;
    p.lastDate = st.lastDate;
    out.push_back(std::move(p));
  }
  return out;
}

std::vector<KeptMission> GameLogbook::missions(const std::string& career) { return archive_.missionsOf(career); }

// The id must begin with two digits and a colon, so "07:" leads to slot 7. The slot's present id
// is then built again and compared, which gives -1 when the slot is now empty or holds another
// pilot.
int GameLogbook::slotOf(const std::string& pilotId) {
  if (pilotId.size() < 3 || pilotId[2] != ':' || pilotId[0] < '0' || pilotId[0] > '9' || pilotId[1] < '0' ||
      pilotId[1] > '9')
    return -1;
  int slot = (pilotId[0] - '0') * 10 + (pilotId[1] - '0');
  return pilotIdOfSlot(slot) == pilotId ? slot : -1;
}

std::optional<GameLogbook::CareerFiles> GameLogbook::filesOf(const std::string& pilotId) {
  if (int slot = slotOf(pilotId); slot >= 0) {
    CareerFiles f;
    f.campaign = s_.fs.readAll(slotNames(slot).campaignFile);
    std::string folder = slotNames(slot).pilotFolder;
    // Reads the slot's files when called, not now. It captures this object, so the reader must not
    // outlive the logbook.
    f.text = [this, folder](const std::string& name) { return slotText(s_, folder + "\\" + name); };
    return f;
  }
  // The map from ids to deleted campaigns is filled by pilots(), so it is called here when the map
  // is still empty.
  if (deleted_.empty()) pilots();
  auto it = deleted_.find(pilotId);
  if (it == deleted_.end() || !s_.history) return std::nullopt;
  // Shared because the text reader returned below goes on using the state after this method has
  // ended.
  auto state = std::make_shared<SlotState>();
  if (auto st = s_.history->deletedState(it->second)) *state = std::move(*st);
  const Bytes* file = roleOf(*state, "campaign");
  if (!file) return std::nullopt;
  CareerFiles f;
  f.campaign = *file;
  f.text = [state](const std::string& name) {
    const Bytes* b = roleOf(*state, "folder\\" + name);
    return b && b->size() <= kSlotTextLimit ? boxTextOf(decodeTextFile(toString(*b))) : std::string();
  };
  return f;
}

std::vector<VictoryRecord> GameLogbook::victories(const std::string& pilotId) {
  std::optional<CareerFiles> files = filesOf(pilotId);
  if (!files) return {};
  CampaignRecord rec = decodeCampaign(files->campaign, RankSet::Campaign);
  AircraftNamer namer(s_, CampaignState::Open);
  // A type the namer does not know keeps the name decoded from the campaign file.
  for (VictoryRecord& v : rec.info.victories)
    if (auto n = namer.name(v.code)) v.name = n->name;
  return rec.info.victories;
}

Career GameLogbook::career(const std::string& pilotId) {
  Career c;
  std::optional<CareerFiles> files = filesOf(pilotId);
  if (!files) return c;
  CampaignRecord rec = decodeCampaign(files->campaign, RankSet::Campaign);
  AircraftNamer namer(s_, CampaignState::Open);
  int n = 0;
  for (VictoryRecord v : rec.info.victories) {
    if (auto name = namer.name(v.code)) v.name = name->name;
    std::string line = formatDate(v.day, v.month, v.year) + ": " + v.name;
    // The text files are numbered from 1 in the order of the victory list: the first victory reads
    // vic1.txt. Skipping an entry would pair the later ones with the wrong text.
    c.victories.push_back({v, line, files->text("vic" + std::to_string(++n) + ".txt")});
  }
  c.medals = rec.info.medals;
  c.medalLines = rec.info.medalLines;
  c.journal = files->text("journal.txt");
  return c;
}

// Reads the campaign file afresh on each call, so the id follows the slot's present pilot. An
// empty string means an invalid or empty slot.
std::string GameLogbook::pilotIdOfSlot(int slot) {
  if (slot < 0 || slot >= kSlotCount) return {};
  Bytes file = s_.fs.readAll(slotNames(slot).campaignFile);
  if (file.empty()) return {};
  CampaignRecord rec = decodeCampaign(file, RankSet::Campaign);
  return pilotKey(slot, rec.info.firstName, rec.info.lastName);
}

std::optional<Bytes> GameLogbook::debrief(std::int64_t missionId) { return archive_.debrief(missionId); }

}  // namespace bv
