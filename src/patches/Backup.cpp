/*
 * Copies the game's data files and shell music into the backup folder, and copies the data files
 * back, with a journal record open while the copying runs. backupGameFiles and restoreGameFiles
 * ask the user, begin the record, run copyBackup or copyRestore, end the record and then report. A
 * failed copy does not stop the run: it becomes a line in a Failed list shown at the end. The
 * resumer uses the same two copy functions to finish an interrupted run, so both must stay
 * repeatable from the beginning.
 */
#include "patches/Backup.h"

#include <string>

#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/IntentRecord.h"
#include "core/OperationJournal.h"
#include "core/Preferences.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "patches/Ledger.h"
#include "patches/PatchFiles.h"

namespace bv {

namespace {

// Copies that failed, as message lines; the operation goes on with the next file.
using Failed = std::vector<std::string>;

// The files looked at of all, for the progress dialog.
struct Progress {
  Progress(Session& s, const std::string& text, std::size_t all) : task(s.prompter, text), total(all) {}
  // Reports the count before this file: with 10 files the steps run from 0 to 9. It must be called
  // once for each file counted in total, including files that are then skipped.
  void next() { task.step(done++, total); }
  ProgressTask task;
  std::size_t done = 0, total;
};

// The caption with the destination path lasts until the function returns, so it stays up during
// the copy.
void copyShown(Session& s, const std::string& from, const std::string& to, Failed& failed) {
  ProgressScope caption(s.prompter, shownPath(s.fs, to));
  FsResult r = s.fs.copyFile(from, to);
  if (!r) failed.push_back(shownPath(s.fs, from) + " to " + shownPath(s.fs, to) + " (" + r.message + ")");
}

void backupFolder(Session& s, FolderIndex& idx, const std::string& from, const std::string& to, Failed& failed,
                  Progress& progress) {
  for (const auto& f : idx.files(from)) {
    progress.next();
    std::string src = joinPath(from, f);
    // The limit itself is excluded: a file of 599999 bytes is copied, one of 600000 is not.
    if (s.fs.length(src) < kBackupSizeLimit) copyShown(s, src, joinPath(to, f), failed);
  }
}

// The files of ..\data and its subfolders, which Backup and Restore go through.
std::size_t dataFileCount(FolderIndex& idx) {
  // Counts one level of subfolders, the same depth the copy loops visit; if the loops went deeper,
  // the progress total would be too small.
  std::size_t n = idx.files(kDataFolder).size();
  for (const auto& sub : idx.dirs(kDataFolder)) n += idx.files(joinPath(kDataFolder, sub)).size();
  return n;
}

// Silent when the list is empty, so callers need not test it first.
void reportFailed(Session& s, const Failed& failed, const char* heading) {
  if (!failed.empty()) s.prompter.inform(heading + listedLines(failed));
}

constexpr const char* kBackupTitle = "Backing up the RB files";
constexpr const char* kRestoreTitle = "Restoring the RB files";

// The copies of "Backup RB Files"; the failures as message lines.
Failed copyBackup(Session& s) {
  BusyScope busy(s.prompter);
  FolderIndex idx(s.fs);
  Failed failed;
  // Start-up creates these; a program folder set up by hand may lack them.
  for (const char* f : {kBackupFolder, kBackupDataFolder, kBackupMusicFolder})
    if (!s.fs.isDir(f)) s.fs.makeDir(f);
  // Music files count towards the total even when they are missing, because the loop below steps
  // before it looks for each one.
  Progress progress(s, "Backing up the game's files", dataFileCount(idx) + std::size(kMusicFiles));
  for (const auto& sub : idx.dirs(kDataFolder)) {
    std::string to = joinPath(kBackupDataFolder, sub);
    // Each subfolder's backup folder must exist before backupFolder copies into it.
    if (!s.fs.isDir(to)) s.fs.makeDir(to);
    backupFolder(s, idx, joinPath(kDataFolder, sub), to, failed, progress);
  }
  backupFolder(s, idx, kDataFolder, kBackupDataFolder, failed, progress);
  for (const char* m : kMusicFiles) {
    progress.next();
    std::string src = joinPath(kMusicFolder, m);
    if (s.fs.isFile(src)) copyShown(s, src, joinPath(kBackupMusicFolder, m), failed);
  }
  // Runs after the last copy, also when some copies have failed.
  recordBackups(s);
  return failed;
}

// The copies of "Restore RB Files"; a backup copy that differs from the one the backup
// made is not restored but named in check.damaged().
Failed copyRestore(Session& s, BackupCheck& check) {
  BusyScope busy(s.prompter);
  FolderIndex idx(s.fs);
  Failed failed;
  Progress progress(s, "Restoring the game's files", dataFileCount(idx));
  // Walks the game's folders rather than the backup's, so a file is restored only over one the
  // game has now. A backup copy without a counterpart there is left alone.
  for (const auto& sub : idx.dirs(kDataFolder)) {
    std::string from = joinPath(kBackupDataFolder, sub);
    for (const auto& f : idx.files(joinPath(kDataFolder, sub))) {
      progress.next();
      // has() comes first, so a file that was never backed up is passed over without being
      // checked. intact() is given the file name as the backup folder spells it.
      if (idx.has(from, f) && check.intact(joinPath(from, idx.spelling(from, f))))
        copyShown(s, joinPath(from, f), joinPath(joinPath(kDataFolder, sub), f), failed);
    }
  }
  for (const auto& f : idx.files(kDataFolder)) {
    progress.next();
    std::string src = joinPath(kBackupDataFolder, f);
    if (idx.has(kBackupDataFolder, f) && s.fs.length(src) < kBackupSizeLimit &&
        check.intact(joinPath(kBackupDataFolder, idx.spelling(kBackupDataFolder, f))))
      copyShown(s, src, joinPath(kDataFolder, f), failed);
  }
  return failed;
}

constexpr const char* kBackupFailed = "These files could not be backed up:";
constexpr const char* kRestoreFailed = "These files could not be restored; they have been left as they were:";

}  // namespace

bool backupGameFiles(Session& s) {
  // Once a backup has been made, the user must agree twice: to repeating it and to the backup
  // itself.
  if (s.prefs.backupsPerformed && !s.prompter.ask(kBackupAgainQuestion, "Backup Files")) return false;
  if (!s.prompter.ask(kBackupQuestion, "Backup Files")) return false;
  OperationRecord record(kBackupRecordFile, "backup", kBackupTitle);
  // The record has to be begun before the first copy, or an interrupted run would leave nothing to
  // resume from. If it cannot be begun, nothing is copied and the flag keeps its value.
  if (!s.journal.begin(s, record, "The RB files were not backed up")) return false;
  s.prefs.backupsPerformed = true;
  Failed failed = copyBackup(s);
  writePreferences(s);
  readPreferences(s);
  // The record is ended before the failures are shown, so it does not stay open while a message
  // waits for the user.
  s.journal.end(s, record);
  reportFailed(s, failed, kBackupFailed);
  return true;
}

bool restoreGameFiles(Session& s, bool patchesInUse) {
  if (patchesInUse) s.prompter.inform(kRestoreWithPatches);
  if (!s.prompter.ask(kRestoreQuestion, "Restore Files")) return false;
  OperationRecord record(kBackupRecordFile, "restore", kRestoreTitle);
  if (!s.journal.begin(s, record, "The RB files were not restored")) return false;
  BackupCheck check(s);
  // The check collects the damaged copies while copyRestore runs, so damaged() is read only
  // afterwards.
  Failed failed = copyRestore(s, check);
  s.journal.end(s, record);
  reportFailed(s, check.damaged(), kDamagedBackupsHeading);
  reportFailed(s, failed, kRestoreFailed);
  return true;
}

void registerBackupResumer(OperationJournal& journal) {
  OperationJournal::Resumer r;
  r.file = kBackupRecordFile;
  // Returns the reason a record cannot be used, or an empty string when it can.
  r.check = [](Session&, const OperationRecord& rec) -> std::string {
    if (rec.operation() != "backup" && rec.operation() != "restore")
      return "its operation \"" + rec.operation() + "\" is unknown";
    if (rec.undoPending()) return "a backup or restore is never undone";
    return {};
  };
  // Copying again is what finishes either; what they replaced is kept nowhere.
  r.canFinish = [](Session&, const OperationRecord&) { return true; };
  r.canUndo = [](Session&, const OperationRecord&) { return false; };
  // The choice is ignored, since copying again from the beginning is the one way on.
  r.resume = [](Session& s, const OperationRecord& rec, OperationJournal::Choice) {
    bool backup = rec.operation() == "backup";
    BackupCheck check(s);
    Failed failed = backup ? copyBackup(s) : copyRestore(s, check);
    // The interrupted run may have ended before the preferences were written, so the flag is set
    // and saved again.
    if (backup) {
      s.prefs.backupsPerformed = true;
      writePreferences(s);
      readPreferences(s);
    }
    s.journal.end(s, rec);
    std::string text = rec.title() + " was interrupted: the program ended before it was done. ";
    s.prompter.inform(text + (failed.empty() ? "It has now been finished."
                                             : std::string(backup ? kBackupFailed : kRestoreFailed) + listedLines(failed)));
    reportFailed(s, check.damaged(), kDamagedBackupsHeading);
  };
  journal.registerResumer(std::move(r));
}

}  // namespace bv
