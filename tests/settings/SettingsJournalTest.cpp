// Muting, Shell Music and Preferences "OK" under the operation journal: none starts
// without its record, and a record found at start is finished or undone as chosen.

#include <gtest/gtest.h>

#include <functional>

#include "core/OperationJournal.h"
#include "core/Session.h"
#include "settings/PreferencesSave.h"
#include "settings/ShellMusic.h"
#include "settings/SoundMute.h"
#include "support/FaultyFs.h"
#include "support/GameFolder.h"

namespace bv {
namespace {

using test::FaultyFs;
using test::FsOp;
using test::GameFolder;

// Relative to the program folder, hence the leading "..". This is the file that muting the name
// wind0001 replaces.
constexpr const char* kCopy = "..\\data\\simpatch\\wind0001.wav";

// Each file gets its own text, so a later read tells which copy ended up where: blank.wav holds
// what a muted sound is replaced with, and the game's and the German music differ for every name.
void layOut(GameFolder& g) {
  g.write("blank.wav", "RIFF silence");
  g.write(kCopy, "wind patch");
  for (const char* n : kShellMusicFiles) {
    g.write(std::string("..\\shellsnd\\") + n, std::string("game ") + n);
    g.write(std::string("german\\") + n, std::string("german ") + n);
  }
}

// Maps each regular file's path, relative to the game folder, to its contents, so one comparison
// catches a file added, removed or altered. Folders are not recorded: an empty one left behind
// would not show.
std::map<std::string, std::string> everything(const GameFolder& g) {
  std::map<std::string, std::string> out;
  for (auto it = std::filesystem::recursive_directory_iterator(g.gameDir());
       it != std::filesystem::recursive_directory_iterator(); ++it)
    if (it->is_regular_file())
      out[it->path().lexically_relative(g.gameDir()).generic_string()] = g.readText(it->path().string());
  return out;
}

TEST(SettingsJournal, NoOperationStartsWithoutItsRecord) {
  const struct {
    const char* what;
    const char* record;
    const char* refusal;
    std::function<void(Session&)> run;
  } cases[] = {
      {"mute", kSoundRecordFile, "The sound was not muted: ", [](Session& s) { EXPECT_FALSE(muteSound(s, "wind0001")); }},
      {"unmute", kSoundRecordFile, "The sound was not made audible: ",
       [](Session& s) { EXPECT_FALSE(unmuteSound(s, "wind0001")); }},
      {"music", kMusicRecordFile, "The music was not changed: ",
       [](Session& s) { installShellMusic(s, MusicSource::German); }},
      {"preferences", kPreferencesRecordFile, "The preferences were not saved: ", [](Session& s) {
         PreferenceForm form;
         form.prefs.minStep = "1";
         form.prefs.maxStep = "5";
         form.prefs.crosshairsVisible = true;
         EXPECT_FALSE(savePreferenceForm(s, form));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameFolder g;
    layOut(g);
    g.write("rb2sight.inf", "sight");
    const auto before = everything(g);
    FaultyFs fs(g.programDir());
    // Only the write of the record is made to fail, so a difference in any file afterwards means
    // the operation went ahead without its record.
    fs.fail(FsOp::WriteWhole, c.record, "no space left on device");
    Session s(fs, g.prompter, g.launcher);
    c.run(s);
    EXPECT_EQ(everything(g), before);
    ASSERT_FALSE(g.prompter.informs().empty());
    // rfind from position 0 can match only at the very start, so this checks the prefix and leaves
    // the reason after it open.
    EXPECT_EQ(g.prompter.informs()[0].rfind(c.refusal, 0), 0u) << g.prompter.informs()[0];
  }
}

// A mute killed after its record was written and the patch's sound kept aside, before
// the blank copy: finished, it is muted; undone, the patch's sound is back.
TEST(SettingsJournal, AnInterruptedMuteIsFinishedOrUndone) {
  for (const char* answer : {"Finish", "Undo"}) {
    SCOPED_TRACE(answer);
    GameFolder g;
    layOut(g);
    {
      // The inner block ends the killed session before anything is resumed. g.session, which works
      // on the same folder without the planted crash, then plays the part of the next start.
      FaultyFs fs(g.programDir());
      fs.crashAfter(3);  // the record, soundbak, the kept copy
      Session s(fs, g.prompter, g.launcher);
      EXPECT_THROW(muteSound(s, "wind0001"), test::SimulatedCrash);
    }
    ASSERT_TRUE(g.exists(kSoundRecordFile));
    ASSERT_EQ(g.readText(kCopy), "wind patch");
    registerSoundResumer(g.session.journal);
    g.prompter.expectChoice("Muting the sound wind0001.wav was interrupted", {"Finish", "Undo", "Leave It"}, answer);
    g.session.journal.resumeAll(g.session);
    EXPECT_FALSE(g.exists(kSoundRecordFile));
    if (std::string(answer) == "Finish") {
      EXPECT_EQ(g.readText(kCopy), "RIFF silence");
      // Once the mute is finished, the patch's sound exists only in the kept copy, so that file
      // has to survive the resumption.
      EXPECT_EQ(g.readText(*keptSoundPath("wind0001")), "wind patch");
    } else {
      EXPECT_EQ(g.readText(kCopy), "wind patch");
      EXPECT_FALSE(g.exists(*keptSoundPath("wind0001")));
    }
  }
}

// Calling begin and nothing after it leaves the record behind, as an interrupted save would.
// Unlike a mute, the save is neither finished nor undone: the choice is only whether to drop its
// record.
TEST(SettingsJournal, AnInterruptedSaveOfThePreferencesIsToldAndItsRecordDropped) {
  GameFolder g;
  registerPreferencesResumer(g.session.journal);
  OperationRecord r(kPreferencesRecordFile, "preferences", "Saving the preferences");
  ASSERT_TRUE(g.session.journal.begin(g.session, r, "x"));
  g.prompter.expectChoice("Saving the preferences was interrupted", {"Delete Record", "Leave It"}, "Delete Record");
  g.session.journal.resumeAll(g.session);
  EXPECT_FALSE(g.exists(kPreferencesRecordFile));
}

}  // namespace
}  // namespace bv
