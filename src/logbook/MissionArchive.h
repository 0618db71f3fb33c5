#pragma once
// Where kept missions live: each mission's facts and a copy of its debrief.dat, kept
// once per distinct content. The store keeps them for good; MemoryArchive keeps
// them for the program's run (tests, and a program whose store is off).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "logbook/Logbook.h"

namespace bv {

// Per career (careerKey): how many missions are kept and the campaign dates they span.
struct MissionStats {
  int count = 0;
  GameDate firstDate = 0, lastDate = 0;
  std::string pilot;   // the name the last of them was kept under
  int slot = -1;
};

class MissionArchive {
 public:
  virtual ~MissionArchive() = default;
  // Whether a mission with exactly these bytes is kept.
  virtual bool holds(const Bytes& debrief) = 0;
  // Keeps the mission (its id is given here) and returns the id.
  virtual std::int64_t keep(const KeptMission& m, const Bytes& debrief) = 0;
  // The career's missions in the order they were found.
  virtual std::vector<KeptMission> missionsOf(const std::string& career) = 0;
  virtual std::map<std::string, MissionStats> stats() = 0;
  virtual std::optional<Bytes> debrief(std::int64_t missionId) = 0;
};

class MemoryArchive : public MissionArchive {
 public:
  bool holds(const Bytes& debrief) override;
  std::int64_t keep(const KeptMission& m, const Bytes& debrief) override;
  std::vector<KeptMission> missionsOf(const std::string& career) override;
  std::map<std::string, MissionStats> stats() override;
  std::optional<Bytes> debrief(std::int64_t missionId) override;

  std::size_t size() const { return missions_.size(); }

 private:
  std::vector<KeptMission> missions_;
  std::vector<std::size_t> contentOf_;  // per mission, its index in contents_
  std::vector<Bytes> contents_;
  std::multimap<std::size_t, std::size_t> byHash_;  // content hash -> index in contents_
};

// Adds one mission's numbers to a career's stats.
void addToStats(MissionStats& st, const KeptMission& m);

}  // namespace bv
