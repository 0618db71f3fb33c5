#pragma once
// The program's own settings, bvprefs.txt in the program folder.

#include <string>
#include <vector>

namespace bv {

struct Session;

struct Preferences {
  bool awardDecorations = false;
  bool awardPromotions = false;
  bool mapIconInvisible = false;
  bool mapIconCross = false;
  bool crosshairsVisible = false;
  bool stepTime = false;
  std::string minStep;
  std::string maxStep;
  bool dateChecks = false;
  bool backupsPerformed = false;
};

constexpr const char* kPreferencesFile = "bvprefs.txt";

// Applies the lines as the reader does: whole-line matches set flags (never clear
// them); "MinStep=" and "MaxStep=" take the rest of the line. The lines are taken
// in the sorted order of the main window's line buffer, so the last of several
// MinStep lines in that order wins.
void applyPreferenceLines(Preferences& p, std::vector<std::string> lines);
// The lines the writer produces, in order.
std::vector<std::string> preferenceLines(const Preferences& p);

// A file that exists but cannot be read gives a message and changes nothing.
void readPreferences(Session& s);
// Replaces bvprefs.txt whole (through a temporary file) with the current values. A
// read-only file, or one that cannot be read, is not replaced: a message says so.
bool writePreferences(Session& s);

}  // namespace bv
