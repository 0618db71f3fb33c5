#pragma once
// The program's own settings, bvprefs.txt in the program folder.

#include <string>
#include <vector>

namespace bv {

struct Session;

inline constexpr int kDefaultHistoryDays = 60;
inline constexpr int kDefaultHistoryChanges = 200;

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
  // How long the campaign history keeps changes: every change of the last days, and
  // the newest changes of each campaign.
  int historyDays = kDefaultHistoryDays;
  int historyChanges = kDefaultHistoryChanges;
};

constexpr const char* kPreferencesFile = "bvprefs.txt";

// Applies the lines as the reader does: whole-line matches set flags (never clear
// them); "MinStep=" and "MaxStep=" take the rest of the line. The lines are taken
// in the sorted order of the main window's line buffer, so the last of several
// MinStep lines in that order wins.
void applyPreferenceLines(Preferences& p, std::vector<std::string> lines);
// The lines the writer produces, in order. The history limits follow only when they
// differ from their defaults ("HistoryDays=", "HistoryChanges="), so a file with the
// defaults stays as older versions wrote it, and older versions ignore the lines.
std::vector<std::string> preferenceLines(const Preferences& p);

// A file that exists but cannot be read gives a message and changes nothing.
void readPreferences(Session& s);
// Replaces bvprefs.txt whole (through a temporary file) with the current values. A
// read-only file, or one that cannot be read, is not replaced: a message says so.
bool writePreferences(Session& s);

}  // namespace bv
