// The campaign list, the campaign refresh and what the Campaigns screen shows.

#include <cstdio>

#include "core/CampaignFile.h"
#include "core/CampaignLayout.h"
#include "core/CampaignWriters.h"
#include "core/GameFs.h"
#include "core/Locate.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/SquadronFile.h"
#include "core/Tables.h"
#include "core/Text.h"
#include "core/Transfer.h"

namespace bv {

namespace {

std::string twoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// The squadron name without its last character (the NUL that ends it).
std::string withoutLast(const std::string& utf8) {
  if (utf8.empty()) return utf8;
  std::size_t i = utf8.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) --i;
  return utf8.substr(0, i);
}

std::string listLine(const Session& s, int slot) {
  const CampaignInfo& c = s.campaign;
  return std::to_string(slot + 1) + ": " + c.dateText + " " + c.rankAbbreviation + " " +
         c.firstName + c.lastName + ", " + std::to_string(c.victoryCount) +
         victoryWord(c.victoryCount) + withoutLast(c.squadronName) + ", " + c.statusWord;
}

}  // namespace

std::string victoryWord(int count) { return count == 1 ? " victory, " : " victories, "; }

std::vector<std::string> listCampaigns(Session& s) {
  std::vector<std::string> lines;
  BusyScope busy(s.prompter);
  s.currentDate = s.lastTransferDate;
  s.prompter.setSummary("Loading campaign files....");
  // Silently: a missing squadron file is reported at start-up, not once per slot. Once
  // for the whole list: nothing in the loop changes what it finds.
  locateSquadronFile(s, false);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    SlotNames names = slotNames(slot);
    s.fs.makeDir(names.pilotFolder);
    // The probe's effect: a missing file ends the list, an empty one is deleted first.
    std::uint64_t n = s.fs.length(names.campaignFile);
    if (n == 0) {
      if (s.fs.isFile(names.campaignFile)) s.fs.remove(names.campaignFile);
      break;
    }
    readCampaignInfo(s, slot, s.fs.readAt(names.campaignFile, 0, static_cast<std::size_t>(n)),
                     CampaignState::Closed);
    lines.push_back(listLine(s, slot));
  }
  s.prompter.setSummary("Choose a Campaign");
  return lines;
}

std::string campaignSummary(const Session& s) {
  const CampaignInfo& c = s.campaign;
  return std::to_string(s.currentSlot + 1) + ": " + c.dateText + " " + twoDigits(c.hours) + ":" +
         twoDigits(c.minutes) + " " + c.rankAbbreviation + " " + c.firstName + c.lastName + ", " +
         std::to_string(c.victoryCount) + victoryWord(c.victoryCount) + c.squadronName + ", " +
         s.region + " " + c.statusWord;
}

void refreshCampaign(Session& s, CampaignState state) {
  // The first pass learns the campaign's date and moves the dated sets into place;
  // the second reads everything again with the sets that belong to that date.
  // The date read becomes the current date only with the squadron information; until
  // then the current date is the one the sets in place belong to.
  for (int pass = 0; pass < 2; ++pass) {
    transferForDate(s, s.currentDate, state);
    readChangeList(s);
    const GameDate campaignDate = readCampaignInfo(s, state) ? s.campaign.date() : s.currentDate;
    s.lastTransferDate = s.currentDate;
    transferForDate(s, campaignDate, state);
    readSquadronInfo(s, campaignDate);
    if (pass == 0) s.campaign.background = campaignBackground(s);
  }
  if (s.currentSlot >= 0 && s.currentSlot < kSlotCount) writeLastSave(s, s.currentSlot);
  s.prompter.setSummary(campaignSummary(s));
  if (s.campaign.victoryCount > campaign::kVictoryLimit) s.prompter.inform(kTooManyVictories);
}

std::string squadronFolder(int squadron) { return "squads\\squad" + hex2(squadron); }

std::string campaignBackground(Session& s) {
  static constexpr const char* kNationPictures[] = {"german.bmp", "french.bmp", "british.bmp",
                                                    "american.bmp"};
  int squadron = s.squadrons.playerSquadron & 0xff;
  int nation = s.squadrons.squadrons[static_cast<std::size_t>(squadron)].nation;
  std::string picture = nation >= 0 && nation < 4 ? kNationPictures[nation] : "";
  std::string own = squadronFolder(squadron) + "\\backgrnd.bmp";
  if (s.fs.probe(own) > 0) picture = own;
  return picture;
}

void writeLastSave(Session& s, int slot) {
  Bytes digits = toBytes(slotDigits(slot));
  Bytes now = s.fs.readAt(kLastSaveFile, campaign::kLastSaveSlot, digits.size());
  const bool present = s.fs.isFile(kLastSaveFile);
  if (present && now == digits) return;  // already there
  if (!present) s.fs.append(kLastSaveFile, {});
  writeGameBytes(s, kLastSaveFile, campaign::kLastSaveSlot, digits, "last campaign used");
}

}  // namespace bv
