/*
 * Runs startUp on game folders prepared in different states, then checks the files it leaves, the
 * dates and preferences in the session, and the notices given to the prompter. Each test writes
 * its files before calling startUp, since the checks look at the state it leaves. The last test
 * calls mainHelpText directly, without a start.
 */
#include "shell/Startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/LastDate.h"
#include "core/Locate.h"
#include "support/GameFolder.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

TEST(Startup, FirstStartInAnEmptyGameFolder) {
  test::GameFolder g(false);  // no data folder at all
  startUp(g.session);
  for (const char* folder : kStartupFolders) EXPECT_TRUE(g.fs.isDir(folder)) << folder;
  EXPECT_EQ(g.readText("lastdate.txt"), " 0 \r\n");
  EXPECT_EQ(g.session.currentDate, 0);
  EXPECT_EQ(g.session.lastTransferDate, 0);
  // Comparing the whole list also fails on a second notice.
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{kSquadronFileMissing});
  // Nothing was written outside the program folder.
  std::vector<std::string> outside;
  for (auto& e : fs::directory_iterator(g.gameDir())) outside.push_back(e.path().filename().string());
  EXPECT_EQ(outside, std::vector<std::string>{"bv11"});
}

TEST(Startup, ExistingFoldersInOtherLetterCaseAreReused) {
  test::GameFolder g;
  // With the squadron file present, the last check can expect no notice.
  g.write("..\\data\\squadron.dat", "x");
  fs::create_directories(g.programDir() / "PILOTS");
  fs::create_directories(g.programDir() / "date");
  startUp(g.session);
  // Needs a file system that tells letter case apart; elsewhere the name Pilots would find PILOTS.
  EXPECT_FALSE(fs::exists(g.programDir() / "Pilots"));
  EXPECT_FALSE(fs::exists(g.programDir() / "Date"));
  EXPECT_TRUE(g.prompter.informs().empty());
}

struct LastDateCase {
  const char* name;
  std::string content;
  GameDate expected;
  // GoogleTest prints a failing case through this, so the binary or megabytes-long content stays
  // out of the log.
  friend void PrintTo(const LastDateCase& c, std::ostream* os) { *os << c.name; }
};

class StartupLastDate : public ::testing::TestWithParam<LastDateCase> {};

TEST_P(StartupLastDate, ReadsTheFirstNumber) {
  test::GameFolder g;
  g.write("..\\data\\shellpat\\squadron.dat", "x");
  g.write("lastdate.txt", GetParam().content);
  startUp(g.session);
  EXPECT_EQ(g.session.currentDate, GetParam().expected);
  EXPECT_EQ(g.session.lastTransferDate, GetParam().expected);
}

// A number counts only at the start, after blanks: "hello 160815" gives 0. The binary case passes
// its length, 4, because a plain literal would end at its zero byte. The huge case puts 3 << 20 =
// 3145728 letters after the number.
INSTANTIATE_TEST_SUITE_P(
    Files, StartupLastDate,
    ::testing::Values(LastDateCase{"written", " 160815 \r\n", 160815},
                      LastDateCase{"noCr", "170101", 170101},
                      LastDateCase{"junk", "hello 160815\r\n", 0},
                      LastDateCase{"binary", std::string("\x01\xff\x00\x80", 4), 0},
                      LastDateCase{"huge", " 160815 " + std::string(3 << 20, 'z'), 160815}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Startup, ReadsThePreferences) {
  test::GameFolder g;
  // The flag comes back as a bool, the step as text.
  g.write("bvprefs.txt", "dateChecks=1\r\nMinStep=3\r\n");
  startUp(g.session);
  EXPECT_TRUE(g.session.prefs.dateChecks);
  EXPECT_EQ(g.session.prefs.minStep, "3");
}

TEST(MainHelp, FileOrFallback) {
  test::GameFolder g;
  EXPECT_EQ(mainHelpText(g.fs), kHelpFallback);
  // The probe leaves the empty file behind; the next look still shows the fallback.
  EXPECT_TRUE(g.exists("help.txt"));
  EXPECT_EQ(mainHelpText(g.fs), kHelpFallback);
  g.write("help.txt", "How to fly\r\n");
  EXPECT_EQ(mainHelpText(g.fs), "How to fly\r\n");
}

}  // namespace
}  // namespace bv
