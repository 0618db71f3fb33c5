#pragma once
// The logbook over the game folder: the pilots are the campaigns of the slots, the
// deleted campaigns the history keeps, and the careers whose missions are kept after
// their campaign left its slot; their victories, medals, notes and journal are read
// from the slot's files (a deleted campaign's from the history), and the missions come
// from the archive. Nothing here writes a file.

#include <functional>
#include <map>

#include "logbook/Logbook.h"

namespace bv {

struct Session;
class MissionArchive;

class GameLogbook : public LogbookSource {
 public:
  GameLogbook(Session& s, MissionArchive& archive) : s_(s), archive_(archive) {}

  std::vector<PilotEntry> pilots() override;
  std::vector<KeptMission> missions(const std::string& career) override;
  std::vector<VictoryRecord> victories(const std::string& pilotId) override;
  Career career(const std::string& pilotId) override;
  std::optional<Bytes> debrief(std::int64_t missionId) override;

  // The career of the campaign in the slot now; empty when the slot holds none.
  std::string pilotIdOfSlot(int slot);

 private:
  // The slot whose campaign is the career's now; -1 when none is.
  int slotOf(const std::string& pilotId);
  // The career's campaign file and its text files by name (journal.txt, vic<n>.txt):
  // from its slot, else from the history's copy of the deleted campaign.
  struct CareerFiles {
    Bytes campaign;
    std::function<std::string(const std::string& name)> text;
  };
  std::optional<CareerFiles> filesOf(const std::string& pilotId);

  Session& s_;
  MissionArchive& archive_;
  std::map<std::string, std::int64_t> deleted_;  // row id -> the history's campaign
};

// Shown for missions flown with no campaign file named by lastsave.dat.
inline constexpr const char* kNoCampaignPilot = "(no campaign)";
inline constexpr const char* kLeftSlotStatus = "Not in a slot";
inline constexpr const char* kDeletedStatus = "Deleted";

}  // namespace bv
