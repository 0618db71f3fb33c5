/*
 * Keeps missions in memory and stores each distinct debrief once, however many missions share it.
 * keep grows missions_ and contentOf_ in step, and byHash_ leads from a hash to places in
 * contents_. Nothing is removed, so ids and indexes stay valid.
 */
#include "logbook/MissionArchive.h"

#include <functional>
#include <string_view>

namespace bv {

namespace {
std::size_t hashOf(const Bytes& b) {
  return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}
}  // namespace

void addToStats(MissionStats& st, const KeptMission& m) {
  ++st.count;
  // Zero means no date: the mission still counts, but must not pull firstDate down to 0.
  if (m.campaignDate != 0) {
    if (st.firstDate == 0 || m.campaignDate < st.firstDate) st.firstDate = m.campaignDate;
    if (m.campaignDate > st.lastDate) st.lastDate = m.campaignDate;
  }
  // The last call wins, so missions have to be added in the order they were kept.
  st.pilot = m.pilot;
  st.slot = m.slot;
}

bool MemoryArchive::holds(const Bytes& debrief) {
  auto [b, e] = byHash_.equal_range(hashOf(debrief));
  // Equal hashes do not prove equal bytes, so each candidate is compared in full.
  for (auto it = b; it != e; ++it)
    if (contents_[it->second] == debrief) return true;
  return false;
}

std::int64_t MemoryArchive::keep(const KeptMission& m, const Bytes& debrief) {
  // One past the end stands for "not stored yet"; a match below replaces it.
  std::size_t content = contents_.size();
  const std::size_t h = hashOf(debrief);
  auto [b, e] = byHash_.equal_range(h);
  for (auto it = b; it != e; ++it)
    if (contents_[it->second] == debrief) content = it->second;
  if (content == contents_.size()) {
    contents_.push_back(debrief);
    byHash_.emplace(h, content);
  }
  KeptMission kept = m;
  // Ids start at 1, so id 1 sits at index 0 and debrief subtracts one.
  kept.id = static_cast<std::int64_t>(missions_.size()) + 1;
  missions_.push_back(kept);
  contentOf_.push_back(content);
  return kept.id;
}

std::vector<KeptMission> MemoryArchive::missionsOf(const std::string& career) {
  std::vector<KeptMission> out;
  for (const KeptMission& m : missions_)
    if (m.career == career) out.push_back(m);
  return out;
}

std::map<std::string, MissionStats> MemoryArchive::stats() {
  std::map<std::string, MissionStats> out;
  for (const KeptMission& m : missions_) addToStats(out[m.career], m);
  return out;
}

std::optional<Bytes> MemoryArchive::debrief(std::int64_t missionId) {
  if (missionId < 1 || missionId > static_cast<std::int64_t>(missions_.size())) return std::nullopt;
  return contents_[contentOf_[static_cast<std::size_t>(missionId - 1)]];
}

}  // namespace bv
