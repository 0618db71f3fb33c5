#pragma once
// The debrief load: reads a mission log and derives the mission time, the strike
// counters, the hit list, the altitude graph and the mission report (also written
// to crash.txt). The state lives as long as the program, so the data path and the
// last result outlast the Mission Debrief screen.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/CampaignState.h"
#include "debrief/DebriefRecord.h"
#include "debrief/Drawing.h"
#include "debrief/Geography.h"

namespace bv {

struct Session;

inline constexpr const char* kGameDebriefFile = "..\\debrief.dat";
inline constexpr const char* kCrashReportFile = "crash.txt";
inline constexpr const char* kNoDataMessage =
    "No data file for the last mission was found (Red Baron actually deletes this file when you exit the "
    "game. If you want to view a mission after completing it, please ensure Red Baron is still running). "
    "Please select a Region from one of the 4 buttons to the left, then choose 'Load Data' to load a "
    "previously saved debrief data file.";

inline constexpr int kGraphWidth = 585, kGraphHeight = 145;
inline constexpr double kGraphSpan = 583;        // pixels across the whole mission
inline constexpr double kGraphBottom = 143;      // the row of altitude 0
inline constexpr double kGraphTopAltitude = 150000;

// One hit record: the type hit and its member and flight (upper-case hexadecimal).
struct HitEntry {
  std::string typeName;
  std::string member, flight;
  friend bool operator==(const HitEntry&, const HitEntry&) = default;
};

// The name of an aircraft type code; nothing for a code without a name.
using TypeNames = std::function<std::optional<std::string>(int code)>;
// The session's aircraft names (the plane-name file when there is one, else the
// built-in table), located once per call.
TypeNames typeNames(Session& s, CampaignState campaign);

// What one pass over a log yields, apart from the report.
struct DebriefAnalysis {
  std::size_t trackCount = 0;
  int missionMinutes = 0;
  int strikesOnTargets = 0;
  int strikesOnPlayer = 0;
  std::vector<HitEntry> hits;
  Drawing graph;  // kGraphWidth x kGraphHeight
};

DebriefAnalysis analyseDebrief(const DebriefData& data, const TypeNames& names);

// The report lines, each ended by CR LF. Crash places are named relative to the
// region's towns through `geo` (which keeps the last lookup); a region other than
// the four names no place.
std::string missionReport(const DebriefData& data, const DebriefAnalysis& a, Geography& geo,
                          const std::string& region, const std::string& surname);

struct DebriefState {
  std::string dataPath = kGameDebriefFile;  // a game path or a native path chosen by the user
  DebriefAnalysis result;
  std::string report;
  Geography geography;  // the last lookup, of the report or of the map read-out
};

// Runs the load on state.dataPath in the session's region. Without data it shows
// the no-data message, leaves the state as it was and returns false: the screen
// then disables its data buttons.
bool loadDebrief(Session& s, DebriefState& state, CampaignState campaign);

// "Display Flight Path": rebuilds the analysis from the data file as the load does
// (not the report) and returns the yellow path in map pixels; without data it
// shows "<path> not found." and returns nothing.
std::optional<Drawing> flightPathOf(Session& s, DebriefState& state, CampaignState campaign);

}  // namespace bv
