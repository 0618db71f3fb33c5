/*
 * Checks the copying of game files into rbbackup and back again. Both directions ask first and
 * change nothing on No. A backup takes files below a size limit from the data folder, its
 * immediate subfolders and the menu music, and then sets a preference that makes the next backup
 * ask a different question. A restore goes the other way but covers less: it replaces only data
 * files the game still has.
 */
#include <gtest/gtest.h>

#include "core/Lines.h"
#include "patches/Backup.h"
#include "patches/PatchFiles.h"
#include "PatchesFixture.h"

namespace bv::test {
namespace {

// One file size on either side of the limit. GoogleTest finds PrintTo through the argument's type
// and uses it to show the case in a failure.
struct SizeCase {
  std::uint64_t size;
  bool backedUp;
  friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.size << " bytes"; }
};

class PatchesBackupLimit : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PatchesBackupLimit, OnlyFilesBelowTheLimitAreBackedUp) {
  PatchesGame g;
  // With the preference set, the backup would ask kBackupAgainQuestion instead of the question
  // expected below.
  g.session.prefs.backupsPerformed = false;
  g.write("..\\data\\big.ted", std::string(GetParam().size, 'x'));
  g.write("..\\data\\shellpat\\big.vol", std::string(GetParam().size, 'y'));
  g.prompter.expectQuestion(kBackupQuestion, true);
  ASSERT_TRUE(backupGameFiles(g.session));
  EXPECT_EQ(g.exists("rbbackup\\data\\big.ted"), GetParam().backedUp);
  EXPECT_EQ(g.exists("rbbackup\\data\\shellpat\\big.vol"), GetParam().backedUp);
}

// The limit itself is excluded: 600000 bytes is too large, 599999 is copied, and an empty file is
// copied too.
INSTANTIATE_TEST_SUITE_P(Sizes, PatchesBackupLimit,
                         ::testing::Values(SizeCase{600000, false}, SizeCase{599999, true}, SizeCase{0, true}));

TEST(PatchesBackup, CopiesDataFoldersAndMusicAndRemembersIt) {
  PatchesGame g;
  g.session.prefs.backupsPerformed = false;
  g.write("..\\data\\sky.dat", "sky");
  g.write("..\\data\\simpatch\\gun.wav", "gun");
  g.write("..\\data\\simpatch\\deeper\\no.dat", "not an immediate subfolder's file");
  g.write("..\\shellsnd\\menu1.wav", "m1");
  g.write("..\\shellsnd\\debrief.wav", "db");
  g.write("..\\shellsnd\\other.wav", "not music");
  g.prompter.expectQuestion(kBackupQuestion, true);
  ASSERT_TRUE(backupGameFiles(g.session));
  EXPECT_EQ(g.readText("rbbackup\\data\\sky.dat"), "sky");
  EXPECT_EQ(g.readText("rbbackup\\data\\simpatch\\gun.wav"), "gun");
  EXPECT_FALSE(g.exists("rbbackup\\data\\simpatch\\deeper\\no.dat"));
  EXPECT_EQ(g.readText("rbbackup\\shellsnd\\menu1.wav"), "m1");
  EXPECT_EQ(g.readText("rbbackup\\shellsnd\\debrief.wav"), "db");
  EXPECT_FALSE(g.exists("rbbackup\\shellsnd\\other.wav"));
  EXPECT_TRUE(g.session.prefs.backupsPerformed);
  // The preference must also reach the disk, or the next start would treat a second backup as the
  // first.
  EXPECT_EQ(readLines(g.fs, "bvprefs.txt").front(), "BackupsPerformed=Yes");
  EXPECT_EQ(g.prompter.events().front(), std::string("ask[Backup Files]: ") + kBackupQuestion);

  // A second backup asks first; No leaves the first one alone.
  g.write("..\\data\\sky.dat", "patched sky");
  g.prompter.expectQuestion(kBackupAgainQuestion, false);
  EXPECT_FALSE(backupGameFiles(g.session));
  // The stored copy must still be the original text, not the patched one now in the game.
  EXPECT_EQ(g.readText("rbbackup\\data\\sky.dat"), "sky");
}

TEST(PatchesBackup, NoToTheQuestionChangesNothing) {
  PatchesGame g;
  g.session.prefs.backupsPerformed = false;
  g.write("..\\data\\sky.dat", "sky");
  g.prompter.expectQuestion(kBackupQuestion, false);
  EXPECT_FALSE(backupGameFiles(g.session));
  EXPECT_FALSE(g.exists("rbbackup\\data\\sky.dat"));
  EXPECT_FALSE(g.session.prefs.backupsPerformed);
}

TEST(PatchesRestore, PutsBackupsOverTheGameFilesThatAreThere) {
  PatchesGame g;
  g.write("..\\data\\sky.dat", "patched");
  g.write("..\\data\\mine.dat", "no backup");
  g.write("..\\data\\shellpat\\p.bmp", "patched");
  g.write("..\\shellsnd\\menu1.wav", "new music");
  g.write("rbbackup\\data\\sky.dat", "sky");
  g.write("rbbackup\\data\\gone.dat", "not in the game now");
  g.write("rbbackup\\data\\shellpat\\p.bmp", "p");
  g.write("rbbackup\\shellsnd\\menu1.wav", "old music");
  // Taken to show later that a restore copies out of the backup folder and leaves it whole, so it
  // can be repeated.
  auto backups = g.snapshot("bv11/rbbackup");

  g.prompter.expectQuestion(kRestoreQuestion, true);
  ASSERT_TRUE(restoreGameFiles(g.session, true));
  // The question is the second event because passing true makes the notice about patches in use
  // come before it.
  EXPECT_EQ(g.prompter.events()[1], std::string("ask[Restore Files]: ") + kRestoreQuestion);
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{kRestoreWithPatches});
  EXPECT_EQ(g.readText("..\\data\\sky.dat"), "sky");
  EXPECT_EQ(g.readText("..\\data\\shellpat\\p.bmp"), "p");
  EXPECT_EQ(g.readText("..\\data\\mine.dat"), "no backup");
  // A backup whose file has left the game is not brought back.
  EXPECT_FALSE(g.exists("..\\data\\gone.dat"));
  // Music is backed up but not restored: the game keeps its new file although an older copy
  // exists.
  EXPECT_EQ(g.readText("..\\shellsnd\\menu1.wav"), "new music");
  EXPECT_EQ(g.snapshot("bv11/rbbackup"), backups);

  g.prompter.expectQuestion(kRestoreQuestion, false);
  g.write("..\\data\\sky.dat", "patched");
  EXPECT_FALSE(restoreGameFiles(g.session, false));
  EXPECT_EQ(g.readText("..\\data\\sky.dat"), "patched");
}

}  // namespace
}  // namespace bv::test
