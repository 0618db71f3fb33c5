/*
 * Checks how a set of shell music is offered and copied over the game's own files in shellsnd. The
 * fixture fills that folder with one distinct text per file, each test adds source folders such as
 * german or rbbackup, and installShellMusic runs through the fixture's session or one with a
 * planted fault. Results are read back from the folder, while the prompter's record shows what the
 * player was told and in which order. A game file may be replaced only when its contents are held
 * elsewhere or have first been copied to musicbak.
 */
#include "settings/ShellMusic.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Session.h"
#include "support/FaultyFs.h"
#include "support/GameFolder.h"

namespace bv {
namespace {

struct MusicInstallTest : ::testing::Test {
  MusicInstallTest() {
    for (const char* n : kShellMusicFiles) g.write(std::string("..\\shellsnd\\") + n, std::string("game ") + n);
  }
  std::string game(const char* name) { return g.readText(std::string("..\\shellsnd\\") + name); }
  test::GameFolder g;
};

// One sound file is enough, and the case of its name does not matter: menu1.WAV makes German
// available. A folder with only a text file (french) or nothing at all (british) offers no music.
TEST_F(MusicInstallTest, OnlyFoldersWithASoundFileOffer) {
  g.write("german\\menu1.WAV", "german menu");
  g.write("french\\readme.txt", "no music yet");
  g.write("rbbackup\\shellsnd\\debrief.wav", "backup");
  std::filesystem::create_directories(g.programDir() / "british");
  EXPECT_EQ(availableMusicSources(g.fs), (std::vector<MusicSource>{MusicSource::RedBaron, MusicSource::German}));
}

TEST_F(MusicInstallTest, ASetOfOneFileReplacesOnlyThatFile) {
  g.write("german\\menu1.WAV", "german menu");
  installShellMusic(g.session, MusicSource::German);
  EXPECT_EQ(game("menu1.wav"), "german menu");
  for (const char* n : kShellMusicFiles)
    if (std::string(n) != "menu1.wav") {
      EXPECT_EQ(game(n), std::string("game ") + n);
    }
  // Here the caption comes while the progress is still open; restoring the game's own music shows
  // it after the progress has ended.
  EXPECT_EQ(g.prompter.events(), (std::vector<std::string>{"busy", "progress: Copying Files", "inform: German music copied",
                                                           "progress end", "idle"}));
}

TEST_F(MusicInstallTest, TheCopiesAreOneTaskOverEveryMusicFile) {
  g.write("german\\menu1.WAV", "german menu");
  installShellMusic(g.session, MusicSource::German);
  ASSERT_EQ(g.prompter.tasks().size(), 1u);
  const auto& task = g.prompter.tasks()[0];
  EXPECT_EQ(task.text, "Copying Files");
  EXPECT_FALSE(task.cancellable);
  // The set holds one file, yet the steps cover the whole list of names: a file missing from the
  // set still counts, so the total does not depend on the source.
  EXPECT_EQ(task.steps, kShellMusicFiles.size());
  EXPECT_EQ(task.lastTotal, kShellMusicFiles.size());
  EXPECT_TRUE(task.ended);
}

TEST_F(MusicInstallTest, TheGameMusicComesBackAfterTheCaption) {
  for (const char* n : kShellMusicFiles) g.write(std::string("rbbackup\\shellsnd\\") + n, std::string("saved ") + n);
  installShellMusic(g.session, MusicSource::RedBaron);
  for (const char* n : kShellMusicFiles) EXPECT_EQ(game(n), std::string("saved ") + n);
  EXPECT_EQ(g.prompter.events(), (std::vector<std::string>{"busy", "progress: Copying Files", "progress end",
                                                           "inform: Backup Red Baron music restored", "idle"}));
}

TEST_F(MusicInstallTest, AReadOnlyGameFileIsReplaced) {
  namespace fs = std::filesystem;
  fs::permissions(g.real("..\\shellsnd\\menu2.wav"), fs::perms::owner_write | fs::perms::group_write |
                                                          fs::perms::others_write, fs::perm_options::remove);
  // Makes sure the file layer really sees the file as read-only; otherwise the replacement below
  // would prove nothing.
  ASSERT_TRUE(g.fs.isReadOnly("..\\shellsnd\\menu2.wav"));
  g.write("british\\menu2.wav", "british menu");
  installShellMusic(g.session, MusicSource::British);
  EXPECT_EQ(game("menu2.wav"), "british menu");
}

// There is no rbbackup here, so the game's files exist nowhere else and must go to musicbak before
// the German set replaces them.
TEST_F(MusicInstallTest, AGameFileNothingElseHoldsIsKeptAsideFirst) {
  for (const char* n : kShellMusicFiles) g.write(std::string("german\\") + n, std::string("german ") + n);
  for (const char* n : kShellMusicFiles) g.write(std::string("french\\") + n, std::string("french ") + n);
  installShellMusic(g.session, MusicSource::German);
  for (const char* n : kShellMusicFiles) {
    EXPECT_EQ(game(n), std::string("german ") + n);
    EXPECT_EQ(g.readText(std::string("musicbak\\") + n), std::string("game ") + n);
  }
  // The German set is in its folder, so the French one replaces it without keeping
  // anything more; what was kept stays.
  installShellMusic(g.session, MusicSource::French);
  for (const char* n : kShellMusicFiles) {
    EXPECT_EQ(game(n), std::string("french ") + n);
    EXPECT_EQ(g.readText(std::string("musicbak\\") + n), std::string("game ") + n);
  }
  EXPECT_EQ(g.prompter.informs(), (std::vector<std::string>{"German music copied", "French music copied"}));
}

TEST_F(MusicInstallTest, AFileThatCannotBeKeptIsNotReplacedAndIsNamed) {
  // musicbak already holds a different menu1.wav. Keeping the game's file would overwrite that
  // one, so neither is touched and menu1.wav is not installed.
  g.write("musicbak\\menu1.wav", "kept earlier");
  g.write("..\\shellsnd\\menu2.wav", "game menu2.wav");
  g.write("rbbackup\\shellsnd\\menu2.wav", "game menu2.wav");  // held by the backup
  g.write("german\\menu1.wav", "german menu1");
  g.write("german\\menu2.wav", "german menu2");
  installShellMusic(g.session, MusicSource::German);
  EXPECT_EQ(game("menu1.wav"), "game menu1.wav");
  EXPECT_EQ(g.readText("musicbak\\menu1.wav"), "kept earlier");
  EXPECT_EQ(game("menu2.wav"), "german menu2");
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  const std::string text = g.prompter.informs()[0];
  // One file was copied, so the caption still leads, followed by a blank line and the files left
  // alone, each with its reason.
  EXPECT_TRUE(text.starts_with("German music copied\n\nThese files in " + g.fs.nativePath("..\\shellsnd") +
                               " were left as they were:\nmenu1.wav: "))
      << text;
  EXPECT_EQ(text.find("menu2.wav"), std::string::npos);
}

TEST_F(MusicInstallTest, AFailedCopyIsToldAndNeverReportedAsDone) {
  test::FaultyFs full(g.programDir());
  full.fail(test::FsOp::Copy, "shellsnd\\menu1.wav", "No space left on device");
  Session session(full, g.prompter, g.launcher);
  // With the game's file already held by the backup, it need not be kept aside, and the planted
  // fault hits the installation itself.
  g.write("rbbackup\\shellsnd\\menu1.wav", "game menu1.wav");
  g.write("german\\menu1.wav", "german menu1");
  installShellMusic(session, MusicSource::German);
  EXPECT_EQ(game("menu1.wav"), "game menu1.wav");
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  // Nothing was copied, so the text starts with the list of files and has no "German music copied"
  // before it.
  EXPECT_TRUE(g.prompter.informs()[0].starts_with("These files in ")) << g.prompter.informs()[0];
  EXPECT_NE(g.prompter.informs()[0].find("menu1.wav: No space left on device"), std::string::npos);
}

TEST_F(MusicInstallTest, WithoutAChoiceNothingIsCopied) {
  namespace fs = std::filesystem;
  fs::permissions(g.real("..\\shellsnd\\brief1.wav"), fs::perms::owner_write, fs::perm_options::remove);
  g.write("french\\menu1.wav", "french menu");
  installShellMusic(g.session, std::nullopt);
  EXPECT_EQ(game("menu1.wav"), "game menu1.wav");
  // Even without a choice the call is not idle: it makes the game's read-only music files
  // writable.
  EXPECT_FALSE(g.fs.isReadOnly("..\\shellsnd\\brief1.wav"));
  EXPECT_TRUE(g.prompter.informs().empty());
}

}  // namespace
}  // namespace bv
