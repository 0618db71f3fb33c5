/*
 * Turns a mission log into the debrief's results. readData fetches the records, analyseDebrief
 * walks them for the counters, the hit list and the altitude graph, and missionReport walks them
 * again for the text. The report needs the analysis first, because it names crashed aircraft from
 * the hit list. loadDebrief stores both in the state, while flightPathOf refreshes the analysis
 * alone and hands back the map drawing.
 */
#include "debrief/DebriefLoad.h"

#include <array>
#include <memory>

#include "core/GameFs.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/SquadronFile.h"
#include "debrief/MapOverlay.h"

namespace bv {

namespace {

constexpr const char* kReportRule = "______________________________";

// The first strike on each member and flight (member * 256 + flight), so naming
// every crash of a long log stays linear.
std::vector<int> firstHitIndex(const std::vector<HitEntry>& hits) {
  // One entry per pair of byte values, -1 meaning no strike. A crash record's member and flight
  // are bytes, so its key is at most 255 * 256 + 255 = 65535 and crashDescription can index
  // without a check.
  std::vector<int> first(256 * 256, -1);
  for (std::size_t i = 0; i < hits.size(); ++i) {
    // The texts come from hexText and must be read back in base 16: member "1" and flight "A" give
    // 1 * 256 + 10 = 266. std::stoul throws on an empty text, but hexText yields at least one
    // digit.
    auto key = std::stoul(hits[i].member, nullptr, 16) * 256 + std::stoul(hits[i].flight, nullptr, 16);
    if (key < first.size() && first[key] < 0) first[key] = static_cast<int>(i);
  }
  return first;
}

// The type name of the first strike on the same member and flight; otherwise (or
// when that strike's type has no name) the crash's own class.
std::string crashDescription(const DebriefRecord& r, const std::vector<HitEntry>& hits,
                             const std::vector<int>& firstHit) {
  int hit = firstHit[r.crashMember * 256u + r.crashFlight];
  if (hit >= 0 && !hits[static_cast<std::size_t>(hit)].typeName.empty())
    return hits[static_cast<std::size_t>(hit)].typeName;
  if (r.object == 0 || r.object == 6) return "a scout ";
  if (r.object == 7) return "a bomber/recon aircraft ";
  return {};
}

// Null means the record is not about the player's condition; missionReport uses that as its test
// and writes no line.
const char* statusWordOf(const DebriefRecord& r) {
  if (r.is(RecordKind::Wounded)) return "Wounded ";
  if (r.is(RecordKind::Maimed)) return "Maimed ";
  if (r.is(RecordKind::Died)) return "Died ";
  return nullptr;
}

}  // namespace

TypeNames typeNames(Session& s, CampaignState campaign) {
  auto namer = std::make_shared<AircraftNamer>(s, campaign);
  // The closure owns the namer through a shared pointer, so it outlives this call and copies of
  // the function share one namer.
  return [namer](int code) -> std::optional<std::string> {
    if (auto n = namer->name(code)) return n->name;
    return std::nullopt;
  };
}

DebriefAnalysis analyseDebrief(const DebriefData& data, const TypeNames& names) {
  DebriefAnalysis a;
  const std::size_t n = data.count();
  // The total is needed before the main pass, because column() scales each position by it.
  for (std::size_t i = 0; i < n; ++i)
    if (data.at(i).isTrack()) ++a.trackCount;
  // Whole minutes only: 665 track records / 12 give 55.
  a.missionMinutes = static_cast<int>(a.trackCount / kTrackPerMinute);

  a.graph.width = kGraphWidth;
  a.graph.height = kGraphHeight;
  a.graph.background = kGraphGrey;
  // With 660 track records, number 330 lands at 583 * 330 / 660 = 291.5. A log without track
  // records puts its crashes at column 0 instead of dividing by zero.
  auto column = [&](std::size_t i) { return a.trackCount ? kGraphSpan * double(i) / double(a.trackCount) : 0.0; };

  // Type names are looked up once per code: a long log repeats the same few.
  std::array<std::optional<std::string>, 256> nameCache;
  // Kept apart from the names, since an empty cache entry may also mean a code that was looked up
  // and has no name.
  std::array<bool, 256> looked{};

  std::size_t track = 0;
  double prevX = 0, prevY = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const DebriefRecord r = data.at(i);
    if (r.isTrack()) {
      // Altitude 0 falls on row 143, 75000 on 71.5 and 150000 on 0; anything higher gives a
      // negative row, which the painter clips.
      double x = column(track), y = kGraphBottom * (1 - double(r.altitude) / kGraphTopAltitude);
      if (track > 0) a.graph.line(prevX, prevY, x, y, kBlack);
      prevX = x;
      prevY = y;
      ++track;
    } else if (r.is(RecordKind::Hit)) {
      // The two counters are tested independently, so one record can raise both.
      if (r.object == 0) ++a.strikesOnTargets;
      if (r.hitsThePlayer()) ++a.strikesOnPlayer;
      if (!looked[r.hitType]) {
        nameCache[r.hitType] = names ? names(r.hitType) : std::nullopt;
        looked[r.hitType] = true;
      }
      // Entries stay in log order, which is what lets firstHitIndex find the earliest strike. A
      // type without a name is stored as an empty text, and crashDescription then falls back to
      // the crash's class.
      a.hits.push_back({nameCache[r.hitType].value_or(""), hexText(r.hitMember()), hexText(r.hitFlight())});
    } else if (r.is(RecordKind::PlayerHit)) {
      if (r.object == 0) ++a.strikesOnPlayer;
    } else if (r.is(RecordKind::Crash)) {
      // track counts the track records passed so far, so a crash after the last one stands at
      // column 583.
      double x = column(track);
      a.graph.line(x, kGraphBottom, x, 0, r.object != 0 ? kRed : kWhite);
    }
  }
  return a;
}

std::string missionReport(const DebriefData& data, const DebriefAnalysis& a, Geography& geo,
                          const std::string& region, const std::string& surname) {
  std::string out;
  std::size_t track = 0;
  const std::size_t n = data.count();
  const std::vector<int> firstHit = firstHitIndex(a.hits);
  for (std::size_t i = 0; i < n; ++i) {
    const DebriefRecord r = data.at(i);
    // Time comes from the track records already passed: after 25 of them the minute is 25 / 12 =
    // 2.
    const std::string minute = std::to_string(track / kTrackPerMinute);
    if (r.isTrack()) {
      ++track;
    } else if (r.is(RecordKind::Crash)) {
      // A failed lookup keeps the previous result in geo, so phrase() must not be asked then or it
      // would name an unrelated place.
      std::string where = geo.lookup(region, r.x, r.y) ? geo.phrase(PhraseForm::Report) : std::string();
      out += "At " + minute + " min " + crashDescription(r, a.hits, firstHit) + ", #" + std::to_string(r.crashMember + 1) +
             " from flight '" + hexText(r.crashFlight) + "' was observed to crash " + where + "\r\n";
    } else if (const char* word = statusWordOf(r)) {
      out += "At " + minute + " " + surname + " " + word + "\r\n";
    }
  }
  out += std::string(kReportRule) + "\r\n";
  out += "Total mission time : " + std::to_string(a.missionMinutes) + " min\r\n";
  out += "No. of bullet strikes on aircraft/ground targets: " + std::to_string(a.strikesOnTargets) + "\r\n";
  out += "No. of bullet strikes on own aircraft: " + std::to_string(a.strikesOnPlayer) + "\r\n";
  return out;
}

namespace {
// Reads the data file; a log longer than the bound is said so once per read.
std::optional<DebriefData> readData(Session& s, const std::string& path) {
  DebriefData d = readDebriefData(s.fs, path);
  // Only a length of 0 counts as no data. A file of 1 to 29 bytes holds no whole record but still
  // gives an empty log, and so a report with zero totals.
  if (d.recordsInFile == 0 && s.fs.length(path) == 0) return std::nullopt;
  if (d.recordsInFile > kMaxRecords)
    s.prompter.inform(s.fs.nativePath(path) + " holds " + std::to_string(d.recordsInFile) +
                      " records; only the first " + std::to_string(kMaxRecords) + " were read.");
  return d;
}
}  // namespace

bool loadDebrief(Session& s, DebriefState& state, CampaignState campaign) {
  auto data = readData(s, state.dataPath);
  if (!data) {
    s.prompter.inform(kNoDataMessage);
    return false;
  }
  state.result = analyseDebrief(*data, typeNames(s, campaign));
  // Must follow the analysis, whose hits and totals it prints.
  state.report = missionReport(*data, state.result, state.geography, s.region, s.campaign.lastName);
  s.fs.writeWhole(kCrashReportFile, toBytes(state.report));
  return true;
}

std::optional<Drawing> flightPathOf(Session& s, DebriefState& state, CampaignState campaign) {
  auto data = readData(s, state.dataPath);
  if (!data) {
    s.prompter.inform(state.dataPath + " not found.");
    return std::nullopt;
  }
  // Replaces the result but leaves state.report as the last load wrote it.
  state.result = analyseDebrief(*data, typeNames(s, campaign));
  return flightPath(*data);
}

}  // namespace bv
