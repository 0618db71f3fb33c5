// The roster search and the roster reader.

#include "core/RosterSearch.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/CampaignLayout.h"
#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/Session.h"
#include "core/SquadronFile.h"
#include "core/Tables.h"
#include "core/Text.h"

namespace bv {

using namespace campaign;

namespace {

// The bytes that follow the first roster pilot's medal records.
constexpr std::array<std::uint8_t, 5> kEndMarker = {0xD0, 0x0F, 0x0B, 0x3F, 0x00};
constexpr std::size_t kMarkerCheck = 0x3d;   // this byte after the marker is not 0
constexpr std::size_t kMarkerTail = 21;      // no marker starts within the last 20 bytes
constexpr std::size_t kYearHighBack = 7;     // marker - 7: high byte of the last year
constexpr std::uint8_t kYearHigh = 7;        // high byte of 1792..2047: years 1914..1919
constexpr int kMaxMedalWalk = 60;
constexpr int kMaxVictoryWalk = 1500;
constexpr std::size_t kMarkerToRecord = 143; // marker - 143 - 16 (k + j): record start
constexpr std::size_t kSearchStart = 0xd3f;  // + 16 (nV + nM): after the player's record
constexpr std::size_t kRecordTail = pilot::kStatus + 1;  // + 16 (nV + nM): record length

// Bytes before the file's start read as 0, like those past its end.
std::uint8_t byteAt(const Bytes& b, long long off) {
  return off < 0 ? 0 : u8At(b, static_cast<std::size_t>(off));
}

}  // namespace

std::optional<RosterHit> searchRoster(const Bytes& file, std::size_t from, int previousK) {
  if (file.size() < kMarkerTail) return std::nullopt;
  const std::size_t last = file.size() - kMarkerTail;
  for (std::size_t p = from; p <= last; ++p) {
    const void* hit = std::memchr(file.data() + p, kEndMarker[0], last - p + 1);
    if (!hit) break;
    p = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - file.data());
    if (!std::equal(kEndMarker.begin(), kEndMarker.end(), file.begin() + static_cast<long>(p)) ||
        u8At(file, p + kMarkerCheck) == 0)
      continue;
    long long at = static_cast<long long>(p) - static_cast<long long>(kYearHighBack);
    int k = previousK;
    for (int i = 0; i <= kMaxMedalWalk; ++i) {
      if (byteAt(file, at - 16LL * i) != kYearHigh) {
        k = i;
        break;
      }
    }
    int j = kMaxVictoryWalk;
    for (int i = 0; i <= kMaxVictoryWalk; ++i) {
      // Past the medal records and the u32 medal count into the victory records.
      if (byteAt(file, at - 16LL * k - static_cast<long long>(pilot::kMedalCountWidth) - 16LL * i) != kYearHigh) {
        j = i;
        break;
      }
    }
    long long start = static_cast<long long>(p) - static_cast<long long>(kMarkerToRecord) - 16LL * (k + j);
    // A walk that runs back before the roster count cannot be a roster: look on.
    if (start < 4) continue;
    RosterHit r;
    r.start = static_cast<std::size_t>(start);
    r.count = u8At(file, r.start - 4);
    r.k = k;
    return r;
  }
  return std::nullopt;
}

namespace {

std::string fileName(const Bytes& b, std::size_t off) {
  std::string n = textAt(b, off, pilot::kFileNameWidth);
  return cp1252ToUtf8(n.substr(0, n.find('\0')));
}

RosterPilot readPilot(const Bytes& b, std::size_t pos, const AircraftNamer& namer,
                      std::string& aircraft, std::string& medal, std::string& rank) {
  using namespace pilot;
  RosterPilot p;
  p.position = pos;
  p.lastName = cp1252ToUtf8(starredText(b, pos + kLastName, kLastNameWidth)) + " ";
  p.firstName = cp1252ToUtf8(starredText(b, pos + kFirstName, kFirstNameWidth)) + " ";
  p.photo = fileName(b, pos + kPhoto);
  p.secondFile = fileName(b, pos + kSecondFile);
  p.thirdFile = fileName(b, pos + kThirdFile);
  // The name comes from the file; only a plain name may become a path.
  std::string raw = textAt(b, pos + kPhoto, kFileNameWidth);
  raw = raw.substr(0, raw.find('\0'));
  if (isPlainName(raw)) p.photoPath = "..\\data\\shellpat\\" + raw;
  for (int i = 0; i < 5; ++i) p.attributes[i] = static_cast<long>(u32At(b, pos + kAttributes + 4 * static_cast<std::size_t>(i)));
  p.nation = u8At(b, pos + kNation);
  const std::size_t nV = u8At(b, pos + kVictoryCount);
  p.victoryCount = static_cast<int>(nV);
  for (std::size_t v = 0; v < nV; ++v) {
    std::size_t r = pos + kVictories + kItemSize * v;
    VictoryRecord rec{u8At(b, r + kItemMonth), u8At(b, r + kItemDay), u16At(b, r + kItemYear),
                      u8At(b, r + kItemValue), {}};
    if (auto n = namer.name(rec.code)) aircraft = n->name;
    rec.name = aircraft;
    p.victories.push_back(std::move(rec));
  }
  const std::size_t medals = pos + kVictories + kItemSize * nV;
  const std::size_t nM = u8At(b, medals);
  p.medalCount = static_cast<int>(nM);
  for (std::size_t m = 0; m < nM; ++m) {
    std::size_t r = medals + kMedalCountWidth + kItemSize * m;
    MedalRecord rec{u8At(b, r + kItemMonth), u8At(b, r + kItemDay), u16At(b, r + kItemYear),
                    u8At(b, r + kItemValue), {}};
    if (auto n = medalName(rec.medal)) medal = *n;
    rec.name = medal;
    p.medals.push_back(std::move(rec));
  }
  p.status = u8At(b, pos + kStatus + kItemSize * (nV + nM));
  p.statusWord = statusWord(p.status);
  p.rank = u8At(b, pos + kRank);
  if (auto r = rankAbbreviation(p.nation, p.rank)) rank = *r;
  p.rankAbbreviation = rank;
  return p;
}

// Fills s.roster from s.rosterLocation over the campaign file's bytes, in record
// order, each with its position.
void readRoster(Session& s, const Bytes& file, CampaignState state) {
  s.roster.clear();
  if (!s.rosterLocation.start) return;
  AircraftNamer namer(s, state);
  std::string aircraft, medal, rank;  // a number without a word keeps the previous one
  std::size_t pos = *s.rosterLocation.start;
  for (int i = 0; i < s.rosterLocation.count; ++i) {
    // A record that starts past the end of the file is not in it.
    if (pos >= file.size()) break;
    RosterPilot p = readPilot(file, pos, namer, aircraft, medal, rank);
    pos += kRecordTail + kItemSize * static_cast<std::size_t>(p.victoryCount + p.medalCount);
    s.roster.push_back(std::move(p));
  }
}

}  // namespace

void findRoster(Session& s, CampaignState state) {
  if (s.currentSlot < 0 || s.currentSlot >= kSlotCount) return;
  Bytes file = s.fs.readAll(slotNames(s.currentSlot).campaignFile);
  std::size_t from = kSearchStart + kItemSize * (static_cast<std::size_t>(s.campaign.victoryCount) +
                                                 static_cast<std::size_t>(s.campaign.medalCount));
  if (auto hit = searchRoster(file, from, s.rosterLocation.lastK)) {
    s.rosterLocation.start = hit->start;
    s.rosterLocation.count = hit->count;
    s.rosterLocation.lastK = hit->k;
  }
  readRoster(s, file, state);
}

std::string rosterLine(const RosterPilot& p) { return p.firstName + p.lastName; }

}  // namespace bv
