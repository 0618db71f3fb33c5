/*
 * Builds the display texts of the pilot editor from one roster record and the rank and status
 * tables. It only reads the record and returns a self-contained view, so changing the view has no
 * effect on the pilot.
 */
#include "campaign/EditPilot.h"

#include "campaign/ModifyCampaign.h"
#include "core/Roster.h"
#include "core/Tables.h"

namespace bv {

const char* const kEditPilotNotice =
    "This screen has not been completed yet. The rank information is not correct and you cannot "
    "save any edits you make. Just close the window to exit the screen.";

namespace {
// Indexed by the pilot's nation number, so the order must not change.
constexpr const char* kCountries[] = {"Germany", "France", "Britain", "United States"};

// The editor says "OK" where the status words leave an active pilot blank.
std::string statusText(int status) {
  std::string word = statusWord(status);
  return word.empty() ? "OK" : word;
}
}  // namespace

EditPilotView editPilotView(const RosterPilot& p) {
  EditPilotView v;
  v.firstName = p.firstName;
  v.lastName = p.lastName;
  v.photo = p.photo;
  v.dossier = p.secondFile;
  v.history = p.thirdFile;
  for (int i = 0; i < 5; ++i) v.attributes[i] = std::to_string(p.attributes[i]);
  v.countryItems.assign(std::begin(kCountries), std::end(kCountries));
  if (p.nation >= 0 && p.nation <= 3) v.country = kCountries[p.nation];
  // Ranks without an abbreviation are left out, so a position in the list need not equal the rank
  // number: if rank 1 were missing, rank 2 would stand at index 1.
  for (int r = 0; r <= 4; ++r)
    if (auto a = rankAbbreviation(p.nation, r, RankSet::Campaign)) v.rankItems.push_back(*a);
  v.rank = rankAbbreviation(p.nation, p.rank, RankSet::Campaign).value_or("");
  v.aceItems = {"No", "Yes"};
  v.status = statusText(p.status);
  v.statusItems = {"KIA", "POW", "Maimed", "Maimed", "Imprisoned"};
  v.victoriesLabel = " Aerial Victories: " + std::to_string(p.victoryCount);
  v.medalsLabel = " Medals Awarded " + std::to_string(p.medalCount);
  v.victoryLines = rosterVictoryLines(p);
  v.medalLines = rosterMedalLines(p);
  return v;
}

}  // namespace bv
