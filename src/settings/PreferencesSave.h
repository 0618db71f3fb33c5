#pragma once
// What the Preferences screen's "OK" does with the values of its controls.

#include <string>
#include <string_view>

#include "core/Preferences.h"
#include "settings/SimSettings.h"

namespace bv {

struct Session;

constexpr const char* kStepMessage = "Max Step Time must be greater than Min Step Time";
constexpr const char* kPlanIcon = "..\\data\\shellpat\\planicon.pba";
constexpr const char* kGunsight = "..\\data\\rb2sight.inf";
// Game-format files the player puts into the program folder.
constexpr const char* kBlankIcon = "blank.pba";
constexpr const char* kCrossIcon = "cross.pba";
constexpr const char* kGunsightSource = "rb2sight.inf";

// Both texts are whole numbers and the minimum is below the maximum. Checked
// whether or not "Step Time" is ticked.
bool stepsAreValid(std::string_view minStep, std::string_view maxStep);

// The map icon and the gunsight as the in-flight options ask; a copy or delete
// that fails (a missing source file, no game folder) is skipped.
void applyInFlightFiles(GameFs& fs, const Preferences& p);

// rb2sim.ini and campaign.ini as the screen opens them; a file that cannot be read
// is told to the user once, here.
struct PreferenceFiles {
  SimIniFile sim;
  CampaignIniFile campaign;
};
PreferenceFiles loadPreferenceFiles(Session& s);

// The values of the Preferences screen's controls.
struct PreferenceForm {
  Preferences prefs;  // the nine screen values; backupsPerformed is not the screen's
  SimSettings sim;
  std::string missions;
  // The file could not be read at opening, so the screen never showed what it
  // holds: it is left as it is.
  bool keepSimIni = false;
  bool keepCampaignIni = false;
};

// Validates the steps (refusing with the step message, nothing written) and
// refuses, with nothing written, while bvprefs.txt, rb2sim.ini or campaign.ini is
// read-only;
// then places the in-flight files, writes and re-reads bvprefs.txt, and rewrites
// the managed lines of rb2sim.ini and campaign.ini. False when refused.
// The files are written under a record (kPreferencesRecordFile); without it nothing
// is written.
bool savePreferenceForm(Session& s, const PreferenceForm& form);

constexpr const char* kPreferencesRecordFile = "prefsop.txt";
class OperationJournal;
// A save found at start is told (each file is whole, old or new); its record is
// deleted or left as the user says.
void registerPreferencesResumer(OperationJournal& journal);

}  // namespace bv
