/*
 * Reduces a debrief log, in one pass over its records, to flight minutes, a crash count and the
 * distinct towns near the crashes.
 */
#include "logbook/MissionFacts.h"

#include <algorithm>

#include "debrief/Geography.h"

namespace bv {

MissionFacts missionFacts(const DebriefData& data, const std::string& region) {
  MissionFacts f;
  std::size_t tracks = 0;
  const std::span<const Town> towns = regionTowns(region);
  Geography geo;
  for (std::size_t i = 0; i < data.count(); ++i) {
    const DebriefRecord r = data.at(i);
    if (r.isTrack()) {
      ++tracks;
    } else if (r.is(RecordKind::Crash)) {
      ++f.crashes;
      // The crash is already counted here; a place without a known town only adds no name.
      if (!geo.lookup(region, r.x, r.y) || geo.nearest() < 0) continue;
      std::string town = towns[static_cast<std::size_t>(geo.nearest())].name;
      if (std::find(f.towns.begin(), f.towns.end(), town) == f.towns.end()) f.towns.push_back(town);
    }
  }
  // Whole minutes only: kTrackPerMinute - 1 track records still give 0.
  f.minutes = static_cast<int>(tracks / kTrackPerMinute);
  return f;
}

std::string townsText(const std::vector<std::string>& towns) {
  if (towns.empty()) return "-";
  std::string out;
  for (const std::string& t : towns) out += (out.empty() ? "" : ", ") + t;
  return out;
}

}  // namespace bv
