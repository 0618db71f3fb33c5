/*
 * Passes the journal to each module that keeps operation records, so that it can register its own
 * handler. A new kind of recorded operation needs its call added here, or its record finds no
 * handler at start-up.
 */
#include "operations/Resumers.h"

#include "campaign/History.h"
#include "campaign/SlotOperations.h"
#include "core/OperationJournal.h"
#include "core/Transfer.h"
#include "patches/Backup.h"
#include "patches/PatchManager.h"
#include "patches/PatchSwitch.h"
#include "settings/PreferencesSave.h"
#include "settings/ShellMusic.h"
#include "settings/SoundMute.h"

namespace bv {

void registerResumers(OperationJournal& journal) {
  registerPatchResumer(journal);
  registerPatchSwitchResumer(journal);
  registerTransferResumer(journal);
  registerSlotResumers(journal);
  registerBackupResumer(journal);
  registerSoundResumer(journal);
  registerMusicResumer(journal);
  registerPreferencesResumer(journal);
  registerHistoryResumer(journal);
}

}  // namespace bv
