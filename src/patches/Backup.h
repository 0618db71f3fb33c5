#pragma once
// "Backup RB Files" and "Restore RB Files": a one-time copy of the game's data
// files (those below the size limit) and shell music into rbbackup, and the copy
// back over the files that are in the game now. Only the backup writes rbbackup.

#include <cstdint>

#include "patches/PatchPlan.h"

namespace bv {

struct Session;

// Files of this length or more (the game's large .vol and .ted files) are not backed up.
constexpr std::uint64_t kBackupSizeLimit = 600000;

constexpr const char* kBackupAgainQuestion =
    "You have already made backup copies of Red Baron files using this feature, do you wish to continue?";
constexpr const char* kBackupQuestion =
    "Make backup copies of the Red Baron shell music .wav files, as well as the files contained in the "
    "\\Data folder and it's immediate subfolders? (Note, no file over 600k (such as the large .vol and .ted "
    "files) will be backed up).";
constexpr const char* kRestoreWithPatches =
    "To avoid any unpredictable results in the game, also remove all the patches you still have installed. "
    "Note that if you have not manipulated any files in your Red Baron \\DATA directory, and subdirectories "
    "other than by using Brevant then simply removing all the patches in the Patches in Use list will "
    "suffice to resotre all backup files and remove any excess patch files.";
constexpr const char* kRestoreQuestion =
    "Restore all previously backed up RB files? (This will not include the original music files. Select "
    "'Red Baron' from the Music screen, accessed from the Main Menu, to restore the original music.";

constexpr const char* kDamagedBackupsHeading =
    "These backup copies are damaged: they differ from the copies Backup RB Files made. They have not been "
    "restored, and the files they would replace have been left as they are:";

// The record both keep while they copy (see OperationJournal).
constexpr const char* kBackupRecordFile = "backupop.txt";

// Returns true when the backup ran (the backups-performed flag is then set, written
// to the preferences file and read back).
bool backupGameFiles(Session& s);
// patchesInUse: Patches in Use is not empty. Returns true when the restore ran.
bool restoreGameFiles(Session& s, bool patchesInUse);

class OperationJournal;
// A backup or restore found at start may be finished (copied again).
void registerBackupResumer(OperationJournal& journal);

}  // namespace bv
