#include "settings/SoundList.h"

#include <gtest/gtest.h>

#include "support/GameFolder.h"

namespace bv {
namespace {

struct LineRow {
  const char* name;  // of the case
  const char* line;
  const char* soundName;
  bool muted;
  const char* caption;
};

void PrintTo(const LineRow& row, std::ostream* os) { *os << row.name; }

class SoundsLine : public ::testing::TestWithParam<LineRow> {};

TEST_P(SoundsLine, NameMarkAndCaption) {
  auto boxes = parseSoundList(std::string(GetParam().line) + "\r\n");
  EXPECT_EQ(boxes[0].name, GetParam().soundName);
  EXPECT_EQ(boxes[0].muted, GetParam().muted);
  EXPECT_EQ(boxes[0].caption, GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(SoundsLine, SoundsLine,
                         ::testing::Values(
                             LineRow{"Muted", "gunhit01xMachine gun hit", "gunhit01", true, "Machine gun hit"},
                             LineRow{"UpperCaseXIsNotMuted", "gunhit01XMachine gun hit", "gunhit01", false,
                                     "Machine gun hit"},
                             LineRow{"Audible", "gunhit01-Machine gun hit", "gunhit01", false, "Machine gun hit"},
                             LineRow{"PaddedName", "engine  xEngine", "engine  ", true, "Engine"},
                             LineRow{"ShortLine", "wind", "wind", false, ""},
                             LineRow{"NoCaption", "gunhit01x", "gunhit01", true, ""},
                             // Eight characters, not eight bytes.
                             LineRow{"EightCharactersNotBytes", "bl\xc3\xa9sse01xWounded", "bl\xc3\xa9sse01", true,
                                     "Wounded"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundsList, FiftyLinesAreWrittenBackAsSixty) {
  test::GameFolder g;
  std::string file;
  for (int i = 0; i < 50; ++i) file += "snd" + std::to_string(10000 + i) + "-Sound " + std::to_string(i) + "\r\n";
  g.write("sounds.txt", file);
  ASSERT_TRUE(writeSoundList(g.fs, readSoundList(g.fs)));
  std::string expected = file;
  for (int i = 0; i < 10; ++i) expected += "-Check1\r\n";
  EXPECT_EQ(g.readText("sounds.txt"), expected);
}

TEST(SoundsList, LinesAfterTheSixtiethAndAnUnendedLastLineAreNotUsed) {
  std::string file;
  for (int i = 0; i < 61; ++i) file += "snd" + std::to_string(10000 + i) + "xSound\r\n";
  auto boxes = parseSoundList(file + "tail0001xTail");
  ASSERT_EQ(boxes.size(), kSoundBoxes);
  EXPECT_EQ(boxes.back().name, "snd10059");
  EXPECT_EQ(parseSoundList("gunhit01xMachine gun hit")[0].name, "");
}

TEST(SoundsList, MissingFileIsCreatedEmpty) {
  test::GameFolder g;
  auto boxes = readSoundList(g.fs);
  EXPECT_TRUE(g.exists("sounds.txt"));
  EXPECT_EQ(boxes[0].name, "");
  EXPECT_EQ(boxes[0].caption, "Check1");
}

struct NameRow {
  const char* caseName;
  const char* name;
  const char* path;  // nullptr: never a file name
};

void PrintTo(const NameRow& row, std::ostream* os) { *os << row.caseName; }

class SoundsName : public ::testing::TestWithParam<NameRow> {};

TEST_P(SoundsName, OnlyPlainNamesReachThePatchFolder) {
  auto path = mutedCopyPath(GetParam().name);
  if (GetParam().path)
    EXPECT_EQ(path.value_or("(none)"), GetParam().path);
  else
    EXPECT_FALSE(path) << *path;
}

INSTANTIATE_TEST_SUITE_P(SoundsName, SoundsName,
                         ::testing::Values(NameRow{"Plain", "gunhit01", "..\\data\\simpatch\\gunhit01.wav"},
                                           NameRow{"TrailingBlanksArePadding", "engine  ",
                                                   "..\\data\\simpatch\\engine.wav"},
                                           NameRow{"BackslashParent", "..\\..\\ab", nullptr},
                                           NameRow{"SlashParent", "../x", nullptr},
                                           NameRow{"Drive", "c:bad", nullptr}, NameRow{"DotDot", "..", nullptr},
                                           NameRow{"Empty", "", nullptr}, NameRow{"Blanks", "        ", nullptr}),
                         [](const auto& info) { return std::string(info.param.caseName); });

TEST(SoundsMute, TickOverwritesAPatchAndClearingDeletesIt) {
  test::GameFolder g;
  g.write("blank.wav", "silence");
  g.write("..\\data\\simpatch\\gunhit01.wav", "a sound patch");
  ASSERT_TRUE(muteSound(g.fs, "gunhit01"));
  EXPECT_EQ(g.readText("..\\data\\simpatch\\gunhit01.wav"), "silence");
  ASSERT_TRUE(unmuteSound(g.fs, "gunhit01"));
  EXPECT_FALSE(g.exists("..\\data\\simpatch\\gunhit01.wav"));
}

TEST(SoundsMute, AnUnsafeNameCopiesAndDeletesNothing) {
  test::GameFolder g;
  g.write("blank.wav", "silence");
  g.write("..\\data\\victim.wav", "the game's own file");
  EXPECT_FALSE(muteSound(g.fs, "..\\vict"));
  EXPECT_FALSE(unmuteSound(g.fs, "..\\victim"));
  EXPECT_EQ(g.readText("..\\data\\victim.wav"), "the game's own file");
  EXPECT_FALSE(g.exists("..\\data\\vict.wav"));
}

}  // namespace
}  // namespace bv
