#include "settings/ShellMusic.h"

#include <gtest/gtest.h>

#include <filesystem>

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
  EXPECT_EQ(g.prompter.events(), (std::vector<std::string>{"busy", "progress: Copying Files", "inform: German music copied",
                                                           "progress end", "idle"}));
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
  ASSERT_TRUE(g.fs.isReadOnly("..\\shellsnd\\menu2.wav"));
  g.write("british\\menu2.wav", "british menu");
  installShellMusic(g.session, MusicSource::British);
  EXPECT_EQ(game("menu2.wav"), "british menu");
}

TEST_F(MusicInstallTest, WithoutAChoiceNothingIsCopied) {
  namespace fs = std::filesystem;
  fs::permissions(g.real("..\\shellsnd\\brief1.wav"), fs::perms::owner_write, fs::perm_options::remove);
  g.write("french\\menu1.wav", "french menu");
  installShellMusic(g.session, std::nullopt);
  EXPECT_EQ(game("menu1.wav"), "game menu1.wav");
  EXPECT_FALSE(g.fs.isReadOnly("..\\shellsnd\\brief1.wav"));
  EXPECT_TRUE(g.prompter.informs().empty());
}

}  // namespace
}  // namespace bv
