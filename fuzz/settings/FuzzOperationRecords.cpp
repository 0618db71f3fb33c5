// The operation records found at start (patchop.txt, patchswitch.txt, transfer.txt,
// slotop.txt, backupop.txt, soundop.txt, musicop.txt, prefsop.txt, historyop.txt; the
// session has no campaign history, as when bv11.db cannot be opened): the input's first byte picks
// the button the user presses, the second the record file, the rest is the record.
// Whatever the record says and whatever the answer, nothing outside the game folder
// changes, and no campaign is lost unless the user chose to finish a delete (and then
// only the campaign that delete removes).

#include <map>

#include "campaign/History.h"
#include "campaign/SlotOperations.h"
#include "core/OperationJournal.h"
#include "core/Slots.h"
#include "core/Transfer.h"
#include "operations/Resumers.h"
#include "patches/Backup.h"
#include "patches/PatchFiles.h"
#include "patches/PatchManager.h"
#include "patches/PatchSwitch.h"
#include "settings/PreferencesSave.h"
#include "settings/ShellMusic.h"
#include "settings/SoundMute.h"
#include "support/CampaignFileBuilder.h"
#include "support/MemoryGame.h"

namespace {

// Presses the button the input chose, and remembers which.
class ChoosingPrompter : public bv::test::QuietPrompter {
 public:
  int choose(const std::string&, const std::string&, const std::vector<std::string>& buttons, int) override {
    int i = static_cast<int>(pick % buttons.size());
    pressed.push_back(buttons[static_cast<std::size_t>(i)]);
    return i;
  }
  unsigned pick = 0;
  std::vector<std::string> pressed;
};

const char* const kRecords[] = {bv::kPatchOperationFile, bv::kPatchSwitchFile,   bv::kTransferRecordFile,
                                bv::kSlotRecordFile,     bv::kBackupRecordFile,   bv::kSoundRecordFile,
                                bv::kMusicRecordFile,    bv::kPreferencesRecordFile, bv::kHistoryRecordFile};

void layOut(bvfuzz::MemoryFs& fs) {
  for (const char* d : {"patches", "patches\\alpha", "rbbackup", "rbbackup\\data", "date", "date\\160101", "seasons",
                        "german", "..\\shellsnd", "soundbak", "musicbak"})
    fs.addDir(d);
  for (int k = 0; k < 4; ++k) {
    bv::test::CampaignFileBuilder c;
    c.player.lastName = "Pilot" + std::to_string(k) + "*";
    fs.put(bv::slotNames(k).campaignFile, c.build());
    fs.addDir(bv::slotNames(k).pilotFolder);
    fs.put(bv::slotNames(k).journal, bv::toBytes("journal " + std::to_string(k)));
  }
  const bv::Bytes b = bv::toBytes("bytes");
  for (const char* f : {"patches\\alpha\\a.dat", "..\\data\\a.dat", "rbbackup\\data\\a.dat", "date\\160101\\d.dat",
                        "blank.wav", "..\\data\\simpatch\\wind0001.wav", "german\\menu1.wav", "..\\shellsnd\\menu1.wav"})
    fs.put(f, b);
  fs.put(bv::kPatchListFile, bv::toBytes("alpha\r\n"));
}

bool insideGame(const std::string& key) { return !key.empty() && key[0] != '/' && key.find("..") == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static bvfuzz::MemoryGame g;
  static ChoosingPrompter prompter;
  g.fs.clear();
  std::optional<bv::Session> session;
  session.emplace(g.fs, prompter, g.player);
  bv::Session& s = *session;
  layOut(g.fs);
  prompter.pick = data[0];
  prompter.pressed.clear();
  const std::string file = kRecords[data[1] % std::size(kRecords)];
  g.fs.put(file, data + 2, size - 2);

  std::map<int, bv::Bytes> campaigns;
  for (int k = 0; k < 4; ++k) campaigns[k] = *g.fs.get(bv::slotNames(k).campaignFile);
  auto record = bv::readOperationRecord(g.fs, file);

  bv::registerResumers(s.journal);
  g.fs.changes.clear();
  s.journal.resumeAll(s);

  // One question about the one record, and nothing done before it.
  BVFUZZ_REQUIRE(prompter.pressed.size() == 1);
  for (const auto& changed : g.fs.changes) BVFUZZ_REQUIRE(insideGame(changed));
  if (prompter.pressed[0] == "Leave It") BVFUZZ_REQUIRE(g.fs.get(file).has_value());

  const bool finishedDelete = prompter.pressed[0] == "Finish" && file == bv::kSlotRecordFile && record &&
                              record->operation() == "delete";
  for (const auto& [k, bytes] : campaigns) {
    if (!finishedDelete) {
      BVFUZZ_REQUIRE(g.fs.get(bv::slotNames(k).campaignFile) == bytes);
      continue;
    }
    if (k == record->number("slot")) continue;  // the campaign the user deleted
    bool somewhere = false;
    for (int at = 0; at < bv::kSlotCount && !somewhere; ++at) somewhere = g.fs.get(bv::slotNames(at).campaignFile) == bytes;
    BVFUZZ_REQUIRE(somewhere);
  }
  return 0;
}
