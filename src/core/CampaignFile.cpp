// Reading a slot's campaign file and its backup copy.

#include "core/CampaignFile.h"

#include <algorithm>
#include <optional>

#include "core/CampaignLayout.h"
#include "core/CampaignWriters.h"
#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/Lines.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/SquadronFile.h"
#include "core/Tables.h"
#include "core/Text.h"

namespace bv {

using namespace campaign;

namespace {

constexpr const char* kShellPatch = "..\\data\\shellpat\\";
constexpr std::uint32_t kMsPerHour = 3600000;
constexpr std::uint32_t kMsPerMinute = 60000;

// The aircraft code change list entry that applies to one victory, if any.
struct CodeChange {
  int code;
  std::string message;
};

bool hexValue(std::string_view two, int& value) {
  if (two.size() != 2) return false;
  for (int c = 0; c < 256; ++c) {
    if (sameName(hex2(c), two)) {
      value = c;
      return true;
    }
  }
  return false;
}

// Lines "CC yymmdd yymmdd NN": old code, first and last date, new code (last two
// characters). The first line whose code and window match wins.
std::optional<CodeChange> changeFor(const std::vector<std::string>& list, const VictoryRecord& v) {
  std::string code = hex2(v.code);
  GameDate date = gameDateOf(v.year - 1900, v.month, v.day);
  for (const auto& line : list) {
    if (line.size() < 2 || line.compare(0, 2, code) != 0) continue;
    long first = line.size() > 3 ? firstNumber(std::string_view(line).substr(3, 6)) : 0;
    long last = line.size() > 10 ? firstNumber(std::string_view(line).substr(10, 6)) : 0;
    if (date < first || date > last) continue;
    std::string newCode = line.substr(line.size() - 2);
    int c = 0;
    // A line whose new code is not two hexadecimal digits would write a wrong byte.
    if (!hexValue(newCode, c)) continue;
    return CodeChange{c, hex2(c) + " " + std::to_string(date) + " " + std::to_string(first) +
                             " " + std::to_string(last) + " " + newCode};
  }
  return std::nullopt;
}

std::string nameField(const Bytes& b, std::size_t off, std::size_t width) {
  return cp1252ToUtf8(starredText(b, off, width)) + " ";
}

// The 12-byte picture name as a path in ..\data\shellpat; empty for a name that is
// not a single plain file name (it comes from the file and must stay in that folder).
std::string photoPathOf(const Bytes& b, std::size_t off) {
  std::string name = textAt(b, off, pilot::kFileNameWidth);
  name = name.substr(0, name.find('\0'));
  if (!isPlainName(name)) return {};
  return kShellPatch + name;
}

// The session's part of a read: the date through the game's calendar conversion (it
// remembers its last result and reports days outside the coverage), the victories'
// aircraft names (with the change list applied when asked) and their lines. A rank
// the table does not know keeps the abbreviation `into` held.
void fillPlayer(Session& s, const Bytes& b, CampaignRecord record, CampaignInfo& into,
                const AircraftNamer* namer, bool applyChanges, const std::string& file) {
  CampaignInfo& info = record.info;
  CalendarDate d = fromDayNumber(s, record.date);
  info.day = d.day;
  info.month = d.month;
  info.year = d.year;
  info.dateText = formatDate(d.day, d.month, d.year) + " ";

  std::string name;  // an unknown code keeps the previous victory's name
  for (std::size_t v = 0; v < info.victories.size(); ++v) {
    VictoryRecord& rec = info.victories[v];
    if (namer) {
      std::size_t r = kPlayerVictories + kItemSize * v;
      if (applyChanges && r + kItemSize <= b.size()) {
        if (auto change = changeFor(s.changeList, rec)) {
          s.prompter.inform(change->message);
          // On a failure (reported) the victory keeps the code the file still holds.
          if (writeGameBytes(s, file, r + kItemValue, Bytes{static_cast<std::uint8_t>(change->code)},
                             "aircraft code")
                  .ok())
            rec.code = change->code;
        }
      }
      if (auto n = namer->name(rec.code)) name = n->name;
      rec.name = name;
    }
    info.victoryLines.push_back(formatDate(rec.day, rec.month, rec.year) + ": " + rec.name);
  }
  if (info.rankAbbreviation.empty()) info.rankAbbreviation = into.rankAbbreviation;
  into = std::move(info);
}

// One read of the whole file (its length first, then its bytes in one piece).
Bytes readWhole(Session& s, const std::string& file) {
  std::uint64_t n = s.fs.length(file);
  return n == 0 ? Bytes{} : s.fs.readAt(file, 0, static_cast<std::size_t>(n));
}

}  // namespace

CampaignRecord decodeCampaign(const Bytes& b, RankSet ranks) {
  CampaignRecord record;
  CampaignInfo& info = record.info;
  info.region = regionOf(u16At(b, kLocation));
  record.date = u16At(b, kDate);
  info.lastName = nameField(b, kPlayerLastName, pilot::kLastNameWidth);
  info.firstName = nameField(b, kPlayerFirstName, pilot::kFirstNameWidth);
  std::string squad = textAt(b, kSquadronName, kSquadronNameWidth);
  std::size_t nul = squad.find('\0');
  if (nul != std::string::npos) squad.resize(nul + 1);
  info.squadronName = cp1252ToUtf8(squad);
  info.nation = u8At(b, kPlayerNation);
  info.squadronNumber = u8At(b, kPlayerSquadron);

  const std::size_t nV = u16At(b, kPlayerVictoryCount);
  info.victoryCount = static_cast<int>(nV);
  const std::size_t listed = std::min<std::size_t>(nV, kVictoryLimit);
  for (std::size_t v = 0; v < listed; ++v) {
    std::size_t r = kPlayerVictories + kItemSize * v;
    info.victories.push_back({u8At(b, r + kItemMonth), u8At(b, r + kItemDay), u16At(b, r + kItemYear),
                              u8At(b, r + kItemValue), {}});
  }

  const std::size_t nM = u8At(b, playerMedalCount(nV));
  info.medalCount = static_cast<int>(nM);
  std::string medal;  // an unknown number keeps the previous medal's name
  for (std::size_t m = 0; m < nM; ++m) {
    std::size_t r = playerMedals(nV) + kItemSize * m;
    MedalRecord rec{u8At(b, r + kItemMonth), u8At(b, r + kItemDay), u16At(b, r + kItemYear),
                    u8At(b, r + kItemValue), {}};
    if (auto n = medalName(rec.medal)) medal = *n;
    rec.name = medal;
    info.medalLines.push_back(formatDate(rec.day, rec.month, rec.year) + ": " + rec.name);
    info.medals.push_back(std::move(rec));
  }

  info.status = u8At(b, playerStatus(nV, nM));
  info.statusWord = statusWord(info.status);
  info.rank = u8At(b, kPlayerRank);
  if (auto r = rankAbbreviation(info.nation, info.rank, ranks)) info.rankAbbreviation = *r;

  std::uint32_t t = u32At(b, kTime);
  info.hours = static_cast<int>(t / kMsPerHour);
  info.minutes = static_cast<int>((t % kMsPerHour) / kMsPerMinute);
  info.photoPath = photoPathOf(b, kPlayerPhoto);
  return record;
}

bool readCampaignInfo(Session& s, int slot, CampaignState state) {
  const std::string file = slotNames(slot).campaignFile;
  if (!readCampaignInfo(s, slot, readWhole(s, file), state)) return false;
  // An empty photograph file is deleted, as the probe does; a missing one stays missing.
  const std::string& photo = s.campaign.photoPath;
  if (!photo.empty() && s.fs.length(photo) == 0 && s.fs.isFile(photo)) s.fs.remove(photo);
  return true;
}

bool readCampaignInfo(Session& s, int slot, const Bytes& b, CampaignState state) {
  BusyScope busy(s.prompter);
  ProgressScope progress(s.prompter, "Getting Campaign Info");
  const std::string file = slotNames(slot).campaignFile;
  if (b.empty()) return false;

  std::optional<AircraftNamer> namer;
  if (state == CampaignState::Open) namer.emplace(s, state);
  CampaignRecord record = decodeCampaign(b, RankSet::Campaign);
  record.info.background = s.campaign.background;  // the refresh's, not the file's
  fillPlayer(s, b, std::move(record), s.campaign, namer ? &*namer : nullptr, true, file);
  s.region = s.campaign.region;
  return true;
}

bool readCampaignInfo(Session& s, CampaignState state) {
  if (s.currentSlot < 0 || s.currentSlot >= kSlotCount) return false;
  return readCampaignInfo(s, s.currentSlot, state);
}

bool readBackupInfo(Session& s, CampaignState state) {
  if (s.currentSlot < 0 || s.currentSlot >= kSlotCount) return false;
  const std::string file = slotNames(s.currentSlot).backupFile;
  Bytes b = readWhole(s, file);
  if (b.empty()) return false;
  AircraftNamer namer(s, state);
  CampaignRecord record = decodeCampaign(b, RankSet::Backup);
  // The backup shows no time and no photograph: those of the last backup read stay.
  record.info.hours = s.backup.hours;
  record.info.minutes = s.backup.minutes;
  record.info.photoPath = s.backup.photoPath;
  record.info.background = s.backup.background;
  fillPlayer(s, b, std::move(record), s.backup, &namer, false, file);
  return true;
}

void readChangeList(Session& s) { s.changeList = readLines(s.fs, kChangeListFile); }

}  // namespace bv
