#pragma once
// The kept missions in the program's store (bv11.db): one row per mission with what
// the Missions list shows, and the log itself among the store's contents, kept once
// per distinct content. Every keep is one transaction.

#include "logbook/MissionArchive.h"

namespace bv {

class Store;

class StoreArchive : public MissionArchive {
 public:
  explicit StoreArchive(Store& store) : store_(store) {}

  bool holds(const Bytes& debrief) override;
  std::int64_t keep(const KeptMission& m, const Bytes& debrief) override;
  std::vector<KeptMission> missionsOf(const std::string& career) override;
  std::map<std::string, MissionStats> stats() override;
  std::optional<Bytes> debrief(std::int64_t missionId) override;

 private:
  Store& store_;
};

}  // namespace bv
