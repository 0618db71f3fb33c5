// The game's squadron file and the squadron information built from it.

#include "core/SquadronFile.h"

#include <algorithm>

#include "core/CampaignLayout.h"
#include "core/CampaignWriters.h"
#include "core/GameFs.h"
#include "core/Locate.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Text.h"

namespace bv {

namespace {

// Squadron record, offsets relative to its start; numbers in 4-byte fields of which
// the first byte (two where marked u16) is read.
constexpr std::size_t kName = 0;          // 40 bytes, starred text
constexpr std::size_t kNameWidth = 40;
constexpr std::size_t kNumber = 40;       // byte squadron number
constexpr std::size_t kType = 44;         // byte 0..3
constexpr std::size_t kNation = 48;       // byte 0..3
constexpr std::size_t kSkill = 52;        // byte 0..4
constexpr std::size_t kBaseCount = 56;    // byte nB
constexpr std::size_t kBases = 60;        // 16 x nB: u16 location, month, day, u16 year
constexpr std::size_t kBaseSize = 16;
constexpr std::size_t kAircraftCountAfterBases = 0;  // byte nA at 60 + 16 nB
constexpr std::size_t kAircraftAfterBases = 4;       // 28 x nA aircraft records
constexpr std::size_t kAircraftSize = 28;  // code, month, day, u16 year, byte, byte, u16
constexpr std::size_t kMinRecord = 64;

std::string displayName(const std::string& raw) {
  std::string t = raw.substr(0, raw.find('*'));
  return cp1252ToUtf8(t.substr(0, t.find('\0')));
}

}  // namespace

std::vector<DecodedSquadron> decodeSquadronFile(const Bytes& file) {
  std::vector<DecodedSquadron> out;
  std::size_t r = 0;
  while (r + kMinRecord <= file.size()) {
    std::size_t nB = u8At(file, r + kBaseCount);
    std::size_t aircraftAt = r + kBases + kBaseSize * nB;
    std::size_t nA = u8At(file, aircraftAt + kAircraftCountAfterBases);
    std::size_t next = aircraftAt + kAircraftAfterBases + kAircraftSize * nA;
    // A record whose counts run past the end is damaged: the walk stops there.
    if (next > file.size()) break;

    DecodedSquadron& d = out.emplace_back();
    d.number = u8At(file, r + kNumber);
    SquadronEntry& e = d.entry;
    e.position = r;
    e.rawName = textAt(file, r + kName, kNameWidth);
    e.name = displayName(e.rawName);
    e.type = u8At(file, r + kType);
    e.nation = u8At(file, r + kNation);
    e.skill = u8At(file, r + kSkill);
    if (auto w = squadronTypeWord(e.type)) e.typeWord = *w;
    if (auto w = nationWord(e.nation)) e.nationWord = *w;
    if (auto w = skillWord(e.skill)) e.skillWord = *w;
    for (std::size_t k = 0; k < nB; ++k) {
      std::size_t b = r + kBases + kBaseSize * k;
      SquadronBase base{u16At(file, b), u8At(file, b + 4), u8At(file, b + 8), u16At(file, b + 12), {}};
      base.region = regionOf(base.location);
      e.bases.push_back(std::move(base));
    }
    for (std::size_t k = 0; k < nA; ++k) {
      std::size_t a = aircraftAt + kAircraftAfterBases + kAircraftSize * k;
      e.aircraft.push_back({u8At(file, a), u8At(file, a + 4), u8At(file, a + 8), u16At(file, a + 12),
                            u8At(file, a + 16), u8At(file, a + 20), u16At(file, a + 24)});
    }
    if (next >= file.size()) break;
    r = next;
  }
  return out;
}

void parseSquadronFile(const Bytes& file, SquadronInfo& info) {
  for (DecodedSquadron& d : decodeSquadronFile(file)) {
    SquadronEntry& e = info.squadrons[static_cast<std::size_t>(d.number)];
    // A type, nation or skill the tables do not know keeps the word the entry held.
    if (d.entry.typeWord.empty()) d.entry.typeWord = e.typeWord;
    if (d.entry.nationWord.empty()) d.entry.nationWord = e.nationWord;
    if (d.entry.skillWord.empty()) d.entry.skillWord = e.skillWord;
    e = std::move(d.entry);
  }
}

void setSpecialSquadrons(SquadronInfo& info) {
  for (int n : {kInHospital, kOnLeave, kPlayersPilot, kEndOfWar}) {
    SquadronEntry& e = info.squadrons[static_cast<std::size_t>(n)];
    e.name = *specialSquadronName(n);
    e.rawName = e.name;
  }
  SquadronEntry& pilot = info.squadrons[kPlayersPilot];
  pilot.aircraft.clear();
  for (int code = 0; code < kAircraftCodes; ++code)
    if (isFlyableAircraft(code)) pilot.aircraft.push_back({code, 0, 0, 0, 0, 0, 0});
}

namespace {

// The squadron name and the file's own name in the campaign header; written only when
// they differ, so an unchanged read-only file raises no message on every refresh.
void writeBackNames(Session& s, const std::string& file, const std::string& rawSquadron) {
  using namespace campaign;
  const std::size_t width = kOwnName + kOwnNameWidth - kSquadronName;
  Bytes now = s.fs.readAt(file, kSquadronName, width);
  Bytes want = now;
  // Without a name for the player's squadron (no squadron file, or a squadron it does
  // not hold) the campaign's own name is kept rather than wiped.
  if (!rawSquadron.empty()) {
    std::fill(want.begin(), want.begin() + kSquadronNameFill, 0);
    for (std::size_t i = 0; i < rawSquadron.size() && i < kSquadronNameWidth; ++i)
      want[i] = static_cast<std::uint8_t>(rawSquadron[i]);
  }
  std::string own = file.substr(file.size() >= kOwnNameWidth ? file.size() - kOwnNameWidth : 0);
  for (std::size_t i = 0; i < kOwnNameWidth; ++i)
    want[kOwnName - kSquadronName + i] = i < own.size() ? static_cast<std::uint8_t>(own[i]) : 0;
  if (want != now) writeGameBytes(s, file, kSquadronName, want, "squadron name");
}

}  // namespace

void readSquadronInfo(Session& s, GameDate campaignDate) {
  std::string rawName;
  std::string campaignFile;
  {
    BusyScope busy(s.prompter);
    ProgressScope progress(s.prompter, "Getting squadron info");
    std::string file = locateSquadronFile(s, true);
    if (!file.empty()) parseSquadronFile(s.fs.readAll(file), s.squadrons);

    bool slot = s.currentSlot >= 0 && s.currentSlot < kSlotCount;
    if (slot) campaignFile = slotNames(s.currentSlot).campaignFile;
    if (slot && s.fs.isFile(campaignFile))
      s.squadrons.playerSquadron = s.fs.readAt(campaignFile, campaign::kPlayerSquadron, 1)[0];

    s.currentDate = campaignDate;
    const SquadronEntry& own = s.squadrons.squadrons[static_cast<std::size_t>(s.squadrons.playerSquadron)];
    for (std::size_t k = 0; k + 1 < own.bases.size(); ++k) {
      const SquadronBase& b = own.bases[k + 1];
      if (gameDateOf(b.year - 1900, b.month, b.day) > s.currentDate) {
        s.region = own.bases[k].region;
        break;
      }
    }
    rawName = own.rawName.substr(0, own.rawName.find('*'));
    s.squadrons.playerSquadronName = cp1252ToUtf8(rawName);
    setSpecialSquadrons(s.squadrons);
    const SquadronEntry& named = s.squadrons.squadrons[static_cast<std::size_t>(s.squadrons.playerSquadron)];
    if (rawName.empty()) rawName = named.rawName;  // a special squadron
  }
  if (campaignFile.empty() || !s.fs.isFile(campaignFile)) return;
  writeBackNames(s, campaignFile, rawName);
}

}  // namespace bv
