#pragma once
// What the Missions list shows of a debrief log: its mission time, its crashes and
// the towns nearest to them, in the region the mission was flown in.

#include <string>

#include "debrief/DebriefRecord.h"
#include "logbook/Logbook.h"

namespace bv {

MissionFacts missionFacts(const DebriefData& data, const std::string& region);

// "Ypres, Poperinghe"; "-" for none.
std::string townsText(const std::vector<std::string>& towns);

}  // namespace bv
