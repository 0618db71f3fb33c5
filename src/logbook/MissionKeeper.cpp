/*
 * Decides whether a debrief log enters the archive and which campaign it belongs to. look tests
 * presence and length before reading, then lookAt turns away bytes that are empty, too large,
 * already held or without a track record. What remains is attributed through lastCampaign,
 * measured by missionFacts and kept. Messages to the user go through tellOnce, which remembers
 * them in told_ for the life of the keeper.
 */
#include "logbook/MissionKeeper.h"

#include <functional>
#include <string_view>

#include "core/CampaignFile.h"
#include "core/GameFs.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Slots.h"
#include "debrief/DebriefLoad.h"
#include "logbook/MissionArchive.h"
#include "logbook/MissionFacts.h"

namespace bv {

namespace {
constexpr std::size_t kLastSaveSlot = 6;  // two ASCII decimal digits

bool hasTrack(const DebriefData& d) {
  for (std::size_t i = 0; i < d.count(); ++i)
    if (d.at(i).isTrack()) return true;
  return false;
}
}  // namespace

Attribution lastCampaign(Session& s) {
  Attribution a;
  Bytes last = s.fs.readAt(kLastSaveFile, kLastSaveSlot, 2);
  // The size test has to come first, as last[1] is read after it. A non-digit returns the default
  // attribution: slot -1 and empty texts.
  if (last.size() < 2 || last[0] < '0' || last[0] > '9' || last[1] < '0' || last[1] > '9') return a;
  // The digits '1' and '2' give slot 12.
  int slot = (last[0] - '0') * 10 + (last[1] - '0');
  Bytes file = s.fs.readAll(slotNames(slot).campaignFile);
  if (file.empty()) return a;
  CampaignRecord rec = decodeCampaign(file, RankSet::Campaign);
  // Set only once the campaign file has been read, so a slot without one is not reported.
  a.slot = slot;
  a.pilot = pilotName(rec.info.firstName, rec.info.lastName);
  a.career = careerKeyOf(file, rec.info.firstName, rec.info.lastName);
  a.surname = rec.info.lastName;
  a.region = rec.info.region;
  // The date stays 0, meaning none, when calendarOf gives nothing. gameDateOf takes years from
  // 1900, so 1917 goes in as 17.
  if (auto c = calendarOf(rec.date)) a.date = gameDateOf(c->year - 1900, c->month, c->day);
  a.hours = rec.info.hours;
  a.minutes = rec.info.minutes;
  return a;
}

void MissionKeeper::tellOnce(Session& s, const Bytes& bytes, std::uint64_t length, const std::string& message) {
  std::size_t h = std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // insert reports false for a pair already in the set, which keeps a repeated look at the same
  // file silent.
  if (told_.insert({length, h}).second) s.prompter.inform(message);
}

KeepOutcome MissionKeeper::look(Session& s) {
  if (!s.fs.isFile(kGameDebriefFile)) return KeepOutcome::NoFile;
  const std::string shown = s.fs.nativePath(kGameDebriefFile);
  std::uint64_t length = s.fs.length(kGameDebriefFile);
  if (length > kMaxKeptDebrief) {
    // Not read: a wrong file this large is told about once per length.
    tellOnce(s, {}, length,
             shown + " is larger than any mission log (" + std::to_string(length) +
                 " bytes); the logbook does not keep it.");
    return KeepOutcome::TooLarge;
  }
  return lookAt(s, s.fs.readAll(kGameDebriefFile), shown);
}

KeepOutcome MissionKeeper::lookAt(Session& s, const Bytes& bytes, const std::string& shownPath) {
  if (bytes.empty()) return KeepOutcome::NoFile;
  if (bytes.size() > kMaxKeptDebrief) {
    // Empty bytes are passed, as in look, so both paths form the same key and the message appears
    // once.
    tellOnce(s, {}, bytes.size(),
             shownPath + " is larger than any mission log (" + std::to_string(bytes.size()) +
                 " bytes); the logbook does not keep it.");
    return KeepOutcome::TooLarge;
  }
  // Without this test, each look at an unchanged log would add another mission.
  if (archive_.holds(bytes)) return KeepOutcome::AlreadyKept;
  DebriefData data = debriefDataOf(bytes);
  if (!hasTrack(data)) {
    tellOnce(s, bytes, bytes.size(),
             shownPath + " holds no flight of the player: it is no mission log, and the logbook does not keep it.");
    return KeepOutcome::NotALog;
  }
  Attribution a = lastCampaign(s);
  KeptMission m;
  m.career = a.career;
  m.slot = a.slot;
  m.pilot = a.pilot;
  m.surname = a.surname;
  m.campaignDate = a.date;
  m.hours = a.hours;
  m.minutes = a.minutes;
  // A mission flown outside a campaign is shown as the debrief shows it from the menu.
  m.region = a.region.empty() ? "Alsace" : a.region;
  m.foundAt = s.clock();
  // Must follow the choice of m.region, so that the towns also fit the fallback region.
  m.facts = missionFacts(data, m.region);
  try {
    archive_.keep(m, bytes);
  } catch (const std::exception& e) {
    // told_ silences only the message; a later look still tries to keep the log.
    tellOnce(s, bytes, bytes.size(), "The logbook could not keep " + shownPath + ": " + e.what());
    return KeepOutcome::Failed;
  }
  return KeepOutcome::Kept;
}

}  // namespace bv
