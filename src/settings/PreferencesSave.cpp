/*
 * Loads the two ini files for the Preferences screen and carries out its OK. savePreferenceForm
 * goes through its refusals first (step values, read-only files, the journal record), so false
 * means that no settings file was changed. After that the in-flight files, bvprefs.txt and the ini
 * files follow in turn, and an ini write that fails is told to the user without stopping the rest.
 */
#include "settings/PreferencesSave.h"

#include "core/GameFs.h"
#include "core/OperationJournal.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "settings/SettingsFile.h"

namespace bv {

namespace {

void reportWrite(Session& s, const char* path, const FsResult& r) {
  if (!r) s.prompter.inform("Could not write " + s.fs.nativePath(path) + ": " + r.message);
}

void reportUnreadable(Session& s, const char* path, const std::string& problem) {
  if (!problem.empty())
    s.prompter.inform("The settings in " + s.fs.nativePath(path) + " are not shown, and OK leaves that file as it is: " +
                      problem + ".");
}

}  // namespace

PreferenceFiles loadPreferenceFiles(Session& s) {
  PreferenceFiles f{loadSimIni(s.fs), loadCampaignIni(s.fs)};
  reportUnreadable(s, kSimIni, f.sim.problem);
  reportUnreadable(s, kCampaignIni, f.campaign.problem);
  return f;
}

bool stepsAreValid(std::string_view minStep, std::string_view maxStep) {
  int lo = 0, hi = 0;
  // lo and hi are compared only once both texts have parsed. The comparison is strict: 0 and 1
  // pass, 3 and 3 are refused.
  return parseWholeNumber(minStep, lo) && parseWholeNumber(maxStep, hi) && lo < hi;
}

void applyInFlightFiles(GameFs& fs, const Preferences& p) {
  if (p.mapIconInvisible) fs.copyFile(kBlankIcon, kPlanIcon);
  // With both icon options set, both copies go to the same target, so the later one decides and
  // the cross replaces the blank icon.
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
  // Refused before anything is written, so that OK can simply be pressed again once
  // the file is writable, with every edit still on the screen.
  std::vector<std::string> readOnly;
  if (!refuseReadOnly(s.fs, kPreferencesFile)) readOnly.push_back(s.fs.nativePath(kPreferencesFile));
  // A file that is to be kept is not written below, so its being read-only must not block the
  // save.
  if (!form.keepSimIni && !refuseReadOnly(s.fs, kSimIni)) readOnly.push_back(s.fs.nativePath(kSimIni));
  if (!form.keepCampaignIni && !refuseReadOnly(s.fs, kCampaignIni)) readOnly.push_back(s.fs.nativePath(kCampaignIni));
  if (!readOnly.empty()) {
    std::string names = readOnly[0];
    // The last name is joined with "and", the ones between with a comma: for three names i = 1
    // adds ", " and i = 2 adds " and ", giving "A, B and C".
    for (std::size_t i = 1; i < readOnly.size(); ++i) names += (i + 1 == readOnly.size() ? " and " : ", ") + readOnly[i];
    bool one = readOnly.size() == 1;
    s.prompter.inform(std::string(one ? "The settings file " : "The settings files ") + names +
                      (one ? " is read-only, so nothing was saved. Make it writable"
                           : " are read-only, so nothing was saved. Make them writable") +
                      " and press OK again, or press Cancel.");
    return false;
  }
  OperationRecord record(kPreferencesRecordFile, "preferences", "Saving the preferences");
  // Has to come before the first file change below, so that a save cut short leaves a record to be
  // found at the next start.
  if (!s.journal.begin(s, record, "The preferences were not saved")) return false;
  applyInFlightFiles(s.fs, form.prefs);

  // The assignment replaces the whole struct, so the session's own flag is set aside and put back
  // before writePreferences; otherwise the form's value, which no control sets, would take its
  // place.
  bool backups = s.prefs.backupsPerformed;
  s.prefs = form.prefs;
  s.prefs.backupsPerformed = backups;
  writePreferences(s);
  readPreferences(s);

  // The result goes to reportWrite and not to the caller: after a failure here campaign.ini is
  // still written, the record is still ended and the function still returns true.
  if (!form.keepSimIni) reportWrite(s, kSimIni, writeSimIni(s.fs, form.sim));
  if (!form.keepCampaignIni) reportWrite(s, kCampaignIni, writeCampaignIni(s.fs, form.missions));
  s.journal.end(s, record);
  return true;
}

void registerPreferencesResumer(OperationJournal& journal) {
  OperationJournal::Resumer r;
  r.file = kPreferencesRecordFile;
  r.check = [](Session&, const OperationRecord& rec) -> std::string {
    // An empty text accepts the record; any other text is the reason it is rejected.
    return rec.operation() == "preferences" ? std::string() : "its operation \"" + rec.operation() + "\" is unknown";
  };
  // The values were on the screen, not in the record: each file holds its old or
  // its new settings whole, and OK saves them all again.
  r.canFinish = [](Session&, const OperationRecord&) { return false; };
  r.canUndo = [](Session&, const OperationRecord&) { return false; };
  journal.registerResumer(std::move(r));
}

}  // namespace bv
