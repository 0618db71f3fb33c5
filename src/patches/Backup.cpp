#include "patches/Backup.h"

#include <string>

#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/IntentRecord.h"
#include "core/Preferences.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "patches/Ledger.h"
#include "patches/PatchFiles.h"

namespace bv {

namespace {

// Copies that failed, as message lines; the operation goes on with the next file.
using Failed = std::vector<std::string>;

void copyShown(Session& s, const std::string& from, const std::string& to, Failed& failed) {
  ProgressScope caption(s.prompter, shownPath(s.fs, to));
  FsResult r = s.fs.copyFile(from, to);
  if (!r) failed.push_back(shownPath(s.fs, from) + " to " + shownPath(s.fs, to) + " (" + r.message + ")");
}

void backupFolder(Session& s, FolderIndex& idx, const std::string& from, const std::string& to, Failed& failed) {
  for (const auto& f : idx.files(from)) {
    std::string src = joinPath(from, f);
    if (s.fs.length(src) < kBackupSizeLimit) copyShown(s, src, joinPath(to, f), failed);
  }
}

void reportFailed(Session& s, const Failed& failed, const char* heading) {
  if (!failed.empty()) s.prompter.inform(heading + listedLines(failed));
}

}  // namespace

bool backupGameFiles(Session& s) {
  if (s.prefs.backupsPerformed && !s.prompter.ask(kBackupAgainQuestion, "Backup Files")) return false;
  if (!s.prompter.ask(kBackupQuestion, "Backup Files")) return false;
  s.prefs.backupsPerformed = true;
  BusyScope busy(s.prompter);
  FolderIndex idx(s.fs);
  Failed failed;
  // Start-up creates these; a program folder set up by hand may lack them.
  for (const char* f : {kBackupFolder, kBackupDataFolder, kBackupMusicFolder})
    if (!s.fs.isDir(f)) s.fs.makeDir(f);
  for (const auto& sub : idx.dirs(kDataFolder)) {
    std::string to = joinPath(kBackupDataFolder, sub);
    if (!s.fs.isDir(to)) s.fs.makeDir(to);
    backupFolder(s, idx, joinPath(kDataFolder, sub), to, failed);
  }
  backupFolder(s, idx, kDataFolder, kBackupDataFolder, failed);
  for (const char* m : kMusicFiles) {
    std::string src = joinPath(kMusicFolder, m);
    if (s.fs.isFile(src)) copyShown(s, src, joinPath(kBackupMusicFolder, m), failed);
  }
  recordBackups(s);
  writePreferences(s);
  readPreferences(s);
  reportFailed(s, failed, "These files could not be backed up:");
  return true;
}

bool restoreGameFiles(Session& s, bool patchesInUse) {
  if (patchesInUse) s.prompter.inform(kRestoreWithPatches);
  if (!s.prompter.ask(kRestoreQuestion, "Restore Files")) return false;
  BusyScope busy(s.prompter);
  FolderIndex idx(s.fs);
  Failed failed;
  BackupCheck check(s);
  for (const auto& sub : idx.dirs(kDataFolder)) {
    std::string from = joinPath(kBackupDataFolder, sub);
    for (const auto& f : idx.files(joinPath(kDataFolder, sub)))
      if (idx.has(from, f) && check.intact(joinPath(from, idx.spelling(from, f))))
        copyShown(s, joinPath(from, f), joinPath(joinPath(kDataFolder, sub), f), failed);
  }
  for (const auto& f : idx.files(kDataFolder)) {
    std::string src = joinPath(kBackupDataFolder, f);
    if (idx.has(kBackupDataFolder, f) && s.fs.length(src) < kBackupSizeLimit &&
        check.intact(joinPath(kBackupDataFolder, idx.spelling(kBackupDataFolder, f))))
      copyShown(s, src, joinPath(kDataFolder, f), failed);
  }
  reportFailed(s, check.damaged(), kDamagedBackupsHeading);
  reportFailed(s, failed, "These files could not be restored; they have been left as they were:");
  return true;
}

}  // namespace bv
