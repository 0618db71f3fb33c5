/*
 * Prepares the program folder and the session before the main window appears, and supplies the
 * main help text. startUp() leaves the unfinished operations until last, when the folders, the
 * date and the preferences are in place.
 */
#include "shell/Startup.h"

#include "core/GameFs.h"
#include "core/LastDate.h"
#include "core/Locate.h"
#include "core/Preferences.h"
#include "core/Session.h"
#include "core/Slots.h"
#include "core/OperationJournal.h"
#include "core/TemporaryLeftovers.h"
#include "core/Text.h"

namespace bv {

// Folders are made in this order, so a parent must stand before its subfolders, as rbbackup does
// before rbbackup\data.
const char* const kStartupFolders[13] = {"rbbackup", "rbbackup\\data", "rbbackup\\shellsnd", "American",
                                         "British",  "seasons",       "German",             "Patches",
                                         "French",   "Pilots",        "Date",               "Squads",
                                         "Maps"};

const char* const kHelpFallback =
    "No help.txt file found. If you believe you installed this program correctly, then please "
    "email me\r\n\r\n"
    "(The help file help.txt belongs in the program folder. See the README.md that came with "
    "this program for how to install it again and where to report problems.)";

void startUp(Session& s) {
  removeTemporaryLeftovers(s.fs);
  // Slot 0's names are the ones set while nothing is open.
  locateSquadronFile(s, true);
  for (const char* folder : kStartupFolders) s.fs.makeDir(folder);
  // A missing or empty date file gets a 0 first, so the read below finds content.
  if (s.fs.probe(kLastDateFile, Probe::KeepEmpty) == 0) writeLastDate(s.fs, 0);
  s.currentDate = readLastDate(s.fs);
  s.lastTransferDate = s.currentDate;
  readPreferences(s);
  resumeUnfinishedOperations(s);
}

void resumeUnfinishedOperations(Session& s) { s.journal.resumeAll(s); }

std::string mainHelpText(GameFs& fs) {
  if (fs.probe("help.txt", Probe::KeepEmpty) == 0) return kHelpFallback;
  // The view points into b, so b must live until the decoding is done.
  Bytes b = fs.readAll("help.txt");
  return decodeTextFile(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

}  // namespace bv
