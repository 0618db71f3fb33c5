/*
 * Converts the settings between the Session's Preferences and the lines of the settings file.
 * Reading sorts the lines and applies them over the values already in memory, so a setting without
 * a valid line keeps its value. Writing builds the whole file anew from memory, so lines it does
 * not know are dropped. Both directions test first for an unreadable file and tell the user.
 */
#include "core/Preferences.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/Lines.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Text.h"

namespace bv {

namespace {
// A history limit line: the key, then a whole number from 1 to 99999.
std::optional<int> limitValue(const std::string& line, std::string_view key) {
  if (line.compare(0, key.size(), key) != 0) return std::nullopt;
  std::string_view v = std::string_view(line).substr(key.size());
  // Five digits at most keep n within 99999, so the sum below cannot overflow.
  if (v.empty() || v.size() > 5) return std::nullopt;
  int n = 0;
  for (char c : v) {
    // One character that is not a digit, even a trailing blank or a sign, rejects the whole line.
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1) return std::nullopt;
  return n;
}
}  // namespace

void applyPreferenceLines(Preferences& p, std::vector<std::string> lines) {
  // The line buffer is a sorted list box: letter case is not significant for its order.
  std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    // The order is by text, not by number: "MinStep=10" sorts before "MinStep=9", so 9 is applied
    // last and wins. Lines that differ only in case stay in file order.
    return toLowerAscii(a) < toLowerAscii(b);
  });
  struct Flag {
    const char* line;
    bool Preferences::*field;
  };
  static constexpr Flag kFlags[] = {
      {"awardDecorations=1", &Preferences::awardDecorations},
      {"awardPromotions=1", &Preferences::awardPromotions},
      {"mapIconInvisible=1", &Preferences::mapIconInvisible},
      {"mapIconCross=1", &Preferences::mapIconCross},
      {"crosshairsVisible=1", &Preferences::crosshairsVisible},
      {"StepTime=1", &Preferences::stepTime},
      {"dateChecks=1", &Preferences::dateChecks},
      {"BackupsPerformed=Yes", &Preferences::backupsPerformed},
  };
  for (const auto& line : lines) {
    // The match is exact, including case; a line such as "StepTime=0" matches nothing and leaves
    // the flag as it was.
    for (const auto& f : kFlags)
      if (line == f.line) p.*(f.field) = true;
    if (line.compare(0, 8, "MinStep=") == 0) p.minStep = line.substr(8);
    if (line.compare(0, 8, "MaxStep=") == 0) p.maxStep = line.substr(8);
    // A rejected limit leaves the value from an earlier line, or the one p came with.
    if (auto n = limitValue(line, "HistoryDays=")) p.historyDays = *n;
    if (auto n = limitValue(line, "HistoryChanges=")) p.historyChanges = *n;
  }
}

std::vector<std::string> preferenceLines(const Preferences& p) {
  auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
  std::vector<std::string> l;
  if (p.backupsPerformed) l.push_back("BackupsPerformed=Yes");
  l.push_back("awardDecorations=" + flag(p.awardDecorations));
  l.push_back("awardPromotions=" + flag(p.awardPromotions));
  l.push_back("mapIconInvisible=" + flag(p.mapIconInvisible));
  l.push_back("mapIconCross=" + flag(p.mapIconCross));
  l.push_back("crosshairsVisible=" + flag(p.crosshairsVisible));
  l.push_back("StepTime=" + flag(p.stepTime));
  l.push_back("MinStep=" + p.minStep);
  l.push_back("MaxStep=" + p.maxStep);
  l.push_back("dateChecks=" + flag(p.dateChecks));
  // Leaving out a default is harmless on reading, since a new Preferences starts with the same
  // constant.
  if (p.historyDays != kDefaultHistoryDays) l.push_back("HistoryDays=" + std::to_string(p.historyDays));
  if (p.historyChanges != kDefaultHistoryChanges)
    l.push_back("HistoryChanges=" + std::to_string(p.historyChanges));
  return l;
}

void readPreferences(Session& s) {
  if (s.fs.isUnreadable(kPreferencesFile)) {
    s.prompter.inform("The settings file " + s.fs.nativePath(kPreferencesFile) +
                      " could not be read. The settings are not taken from it, and it will not be saved over.");
    return;
  }
  applyPreferenceLines(s.prefs, readLines(s.fs, kPreferencesFile));
}

bool writePreferences(Session& s) {
  // A file that cannot be read may hold settings that the screen never showed.
  auto r = s.fs.isUnreadable(kPreferencesFile)
               ? FsResult::failure(FsResult::Code::Failed, "the file could not be read, so it is left as it is")
               : s.fs.writeWhole(kPreferencesFile, toBytes(crlfLines(preferenceLines(s.prefs))));
  // Both the refusal above and a failed write end here, so the user is told in either case.
  if (!r) s.prompter.inform("Could not write " + s.fs.nativePath(kPreferencesFile) + ": " + r.message);
  return r.ok();
}

}  // namespace bv
