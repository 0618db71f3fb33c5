#pragma once
// The pilot logbook: every mission the game logged, kept beyond the next one, and a
// career seen whole. What the Logbook window and the report read comes through
// LogbookSource, so they do not know where it is kept.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/CampaignInfo.h"
#include "core/GameDate.h"

namespace bv {

// A campaign's pilot: one of the slots, or a deleted campaign a history keeps.
struct PilotEntry {
  std::string id;       // the row: pilotKey of a slot's campaign, deletedKey, or keptOnlyKey
  std::string career;   // careerKey: what its kept missions are filed under
  int slot = -1;        // -1: no slot holds the campaign now
  std::string name;     // first and last name
  std::string rank, nation, squadron, status;
  GameDate firstDate = 0, lastDate = 0;  // the campaign dates the logbook has seen
  int missions = 0, victories = 0, medals = 0;
};

// What the Missions list shows of a kept mission, worked out once when it is kept.
struct MissionFacts {
  int minutes = 0;                  // mission time from the track records
  int crashes = 0;
  std::vector<std::string> towns;   // nearest towns of the crashes, first seen first
  friend bool operator==(const MissionFacts&, const MissionFacts&) = default;
};

struct KeptMission {
  std::int64_t id = 0;
  std::string career;           // careerKey; empty: no campaign was attributed (no lastsave.dat)
  int slot = -1;
  std::string pilot;            // the pilot's name when it was kept
  GameDate campaignDate = 0;    // the campaign's date and time when it was kept
  int hours = 0, minutes = 0;
  std::string region;           // the campaign's region, for the map and town names
  std::string surname;          // the campaign's last name, as the report names the pilot
  std::int64_t foundAt = 0;     // seconds since the epoch
  MissionFacts facts;
};

// A victory of the career with the note the player wrote to it.
struct CareerVictory {
  VictoryRecord victory;
  std::string line;  // "dd/mm/yyyy: type", as the victories list shows it
  std::string note;
};

// What the report needs beyond the lists: the victory notes, medals and journal.
struct Career {
  std::vector<CareerVictory> victories;
  std::vector<MedalRecord> medals;
  std::vector<std::string> medalLines;
  std::string journal;  // box text: lines separated by '\n'
};

class LogbookSource {
 public:
  virtual ~LogbookSource() = default;
  virtual std::vector<PilotEntry> pilots() = 0;
  // The career's kept missions in the order they were found.
  virtual std::vector<KeptMission> missions(const std::string& career) = 0;
  virtual std::vector<VictoryRecord> victories(const std::string& pilotId) = 0;
  virtual Career career(const std::string& pilotId) = 0;
  // The kept copy of a mission's debrief.dat.
  virtual std::optional<Bytes> debrief(std::int64_t missionId) = 0;
};

// The row of a slot's campaign: its slot and pilot.
std::string pilotKey(int slot, const std::string& firstName, const std::string& lastName);
// The row of a campaign the history keeps after its delete, and of a career known
// only by its kept missions.
std::string deletedKey(std::int64_t historyCampaign);
std::string keptOnlyKey(const std::string& career);
// The key a career's missions are filed under: the pilot's name and enlistment date,
// which stay the same when a delete moves the campaign down a slot, and which a new
// campaign started in the slot does not share.
std::string careerKey(const std::string& firstName, const std::string& lastName, DayNumber enlisted);
// The same of a campaign file's player.
std::string careerKeyOf(const Bytes& campaignFile, const std::string& firstName, const std::string& lastName);
// "First Last" from the reader's texts (each followed by one blank).
std::string pilotName(const std::string& firstName, const std::string& lastName);

// dd/mm/yyyy of a GameDate; empty for no date.
std::string gameDateString(GameDate d);
// hh:mm.
std::string clockText(int hours, int minutes);

}  // namespace bv
