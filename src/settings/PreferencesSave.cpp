#include "settings/PreferencesSave.h"

#include "core/GameFs.h"
#include "core/Prompter.h"
#include "core/Session.h"

namespace bv {

namespace {

void reportWrite(Session& s, const char* path, const FsResult& r) {
  if (!r) s.prompter.inform("Could not write " + s.fs.nativePath(path) + ": " + r.message);
}

}  // namespace

bool stepsAreValid(std::string_view minStep, std::string_view maxStep) {
  int lo = 0, hi = 0;
  return parseWholeNumber(minStep, lo) && parseWholeNumber(maxStep, hi) && lo < hi;
}

void applyInFlightFiles(GameFs& fs, const Preferences& p) {
  if (p.mapIconInvisible) fs.copyFile(kBlankIcon, kPlanIcon);
  if (p.mapIconCross) fs.copyFile(kCrossIcon, kPlanIcon);
  if (!p.mapIconInvisible && !p.mapIconCross) fs.remove(kPlanIcon);
  if (p.crosshairsVisible)
    fs.copyFile(kGunsightSource, kGunsight);
  else
    fs.remove(kGunsight);
}

bool savePreferenceForm(Session& s, const PreferenceForm& form) {
  if (!stepsAreValid(form.prefs.minStep, form.prefs.maxStep)) {
    s.prompter.inform(kStepMessage);
    return false;
  }
  applyInFlightFiles(s.fs, form.prefs);

  bool backups = s.prefs.backupsPerformed;
  s.prefs = form.prefs;
  s.prefs.backupsPerformed = backups;
  writePreferences(s);
  readPreferences(s);

  reportWrite(s, kSimIni, writeSimIni(s.fs, form.sim));
  reportWrite(s, kCampaignIni, writeCampaignIni(s.fs, form.missions));
  return true;
}

}  // namespace bv
