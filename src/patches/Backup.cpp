#include "patches/Backup.h"

#include <string>

#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/Preferences.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "patches/PatchFiles.h"

namespace bv {

namespace {

void copyShown(Session& s, const std::string& from, const std::string& to) {
  ProgressScope caption(s.prompter, shownPath(s.fs, to));
  s.fs.copyFile(from, to);
}

void backupFolder(Session& s, FolderIndex& idx, const std::string& from, const std::string& to) {
  for (const auto& f : idx.files(from)) {
    std::string src = joinPath(from, f);
    if (s.fs.length(src) < kBackupSizeLimit) copyShown(s, src, joinPath(to, f));
  }
}

}  // namespace

bool backupGameFiles(Session& s) {
  if (s.prefs.backupsPerformed && !s.prompter.ask(kBackupAgainQuestion, "Backup Files")) return false;
  if (!s.prompter.ask(kBackupQuestion, "Backup Files")) return false;
  s.prefs.backupsPerformed = true;
  BusyScope busy(s.prompter);
  FolderIndex idx(s.fs);
  // Start-up creates these; a program folder set up by hand may lack them.
  for (const char* f : {kBackupFolder, kBackupDataFolder, kBackupMusicFolder})
    if (!s.fs.isDir(f)) s.fs.makeDir(f);
  for (const auto& sub : idx.dirs(kDataFolder)) {
    std::string to = joinPath(kBackupDataFolder, sub);
    if (!s.fs.isDir(to)) s.fs.makeDir(to);
    backupFolder(s, idx, joinPath(kDataFolder, sub), to);
  }
  backupFolder(s, idx, kDataFolder, kBackupDataFolder);
  for (const char* m : kMusicFiles) {
    std::string src = joinPath(kMusicFolder, m);
    if (s.fs.isFile(src)) copyShown(s, src, joinPath(kBackupMusicFolder, m));
  }
  writePreferences(s);
  readPreferences(s);
  return true;
}

bool restoreGameFiles(Session& s, bool patchesInUse) {
  if (patchesInUse) s.prompter.inform(kRestoreWithPatches);
  if (!s.prompter.ask(kRestoreQuestion, "Restore Files")) return false;
  BusyScope busy(s.prompter);
  FolderIndex idx(s.fs);
  for (const auto& sub : idx.dirs(kDataFolder)) {
    std::string from = joinPath(kBackupDataFolder, sub);
    for (const auto& f : idx.files(joinPath(kDataFolder, sub)))
      if (idx.has(from, f)) copyShown(s, joinPath(from, f), joinPath(joinPath(kDataFolder, sub), f));
  }
  for (const auto& f : idx.files(kDataFolder)) {
    std::string src = joinPath(kBackupDataFolder, f);
    if (idx.has(kBackupDataFolder, f) && s.fs.length(src) < kBackupSizeLimit)
      copyShown(s, src, joinPath(kDataFolder, f));
  }
  return true;
}

}  // namespace bv
