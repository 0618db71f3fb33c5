/*
 * Drafts a combat report for the last mission of the current slot. appendReport collects the
 * facts: the start time from the backup mission file, pilot, squadron and date from the campaign's
 * backup, and the victories the campaign has beyond that backup. combatReportLines then lays them
 * out as a form, leaving the other entries blank.
 */
#include "campaign/CombatReport.h"

#include <cstdio>

#include "core/CampaignFile.h"
#include "core/GameDate.h"
#include "core/GameFs.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Slots.h"

namespace bv {

namespace {

constexpr std::size_t kMissionStart = 41;  // u32 ms since midnight in the mission file
// A file must be at least 45 bytes long to hold all four bytes of the start time.
constexpr std::uint64_t kMissionStartEnd = kMissionStart + 4;

// The remainder keeps large values to two digits, so 1193 gives "93".
std::string twoDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v % 100);
  return buf;
}

// Names are stored with the one trailing blank the summary line uses.
std::string trimmed(std::string t) {
  while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
  return t;
}

// What the victories list shows after the date.
std::string description(const std::string& victoryLine) {
  auto p = victoryLine.find(": ");
  // Without the npos test, p + 2 would wrap round to 1 and cut off the first character.
  return p == std::string::npos ? victoryLine : victoryLine.substr(p + 2);
}

}  // namespace

// Seconds are dropped and hours are not capped at 23: 45296000 ms gives 12 and 34.
MissionStart missionStart(std::uint32_t ms) {
  constexpr std::uint32_t kMsPerHour = 3600000, kMsPerMinute = 60000;
  return {static_cast<int>(ms / kMsPerHour), static_cast<int>(ms % kMsPerHour / kMsPerMinute)};
}

std::vector<std::string> combatReportLines(const ReportFacts& f) {
  std::string time;
  if (f.hours && f.minutes) time = twoDigits(*f.hours) + ":" + twoDigits(*f.minutes);
  std::vector<std::string> lines = {
      "",
      "        COMBATS IN THE AIR",
      "         -*-*-*-*-*-*-*-   ",
      "No. " + f.squadron,
      "Date:  " + f.date,
      "Time:  " + time,
      "Type of Aeroplane: ",
      "Locality:          ",
      "Pilot:   " + f.pilot,
      "Duty:    ",
      "Height:  ",
      "",
      "Result",
  };
  for (const auto& v : f.victories) lines.push_back(v + " - Decisive.");
  for (const char* l : {"", "          ---------------", "Remarks on Hostile Aircraft: Type, etc,",
                        "", "", "NARRATIVE", "", ""})
    lines.emplace_back(l);
  return lines;
}

std::optional<std::string> appendReport(Session& s, CampaignState state) {
  refreshCampaign(s, state);
  SlotNames names = slotNames(s.currentSlot);

  // An empty or missing mission file is not left behind.
  std::uint64_t missionLength = s.fs.probe(names.backupMission, Probe::DeleteEmpty);
  ReportFacts facts;
  // A shorter file leaves the time blank but does not stop the report.
  if (missionLength >= kMissionStartEnd) {
    Bytes t = s.fs.readAt(names.backupMission, kMissionStart, 4);
    MissionStart start = missionStart(u32At(t, 0));
    facts.hours = start.hours;
    facts.minutes = start.minutes;
  }

  if (s.fs.probe(names.backupFile) == 0) {
    s.prompter.inform("The file: " + names.backupFile +
                      " does not exist - data prior to the last mission is not available. If you "
                      "haven't yet flown a mission for this career then you will need to do so "
                      "before being able to append a report.");
    return std::nullopt;
  }
  if (!readBackupInfo(s, state)) return std::nullopt;

  const CampaignInfo& b = s.backup;
  facts.squadron = trimmed(b.squadronName);
  facts.date = formatDate(b.day, b.month, b.year);
  facts.pilot =
      trimmed(b.rankAbbreviation) + " " + trimmed(b.firstName) + " " + trimmed(b.lastName);
  const auto& lines = s.campaign.victoryLines;
  int v = std::min<int>(s.campaign.victoryCount, static_cast<int>(lines.size()));
  // Victories are taken by position: with 3 in the backup and 5 now, entries 3 and 4 are listed.
  // The clamps keep the index inside the list, and equal counts add none.
  for (int k = std::max(b.victoryCount, 0); k < v; ++k)
    facts.victories.push_back(description(lines[static_cast<std::size_t>(k)]));

  std::string text;
  for (const auto& l : combatReportLines(facts)) text += l + "\n";
  return text;
}

}  // namespace bv
