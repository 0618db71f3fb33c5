/*
 * Checks how sounds.txt becomes a fixed row of sixty sound boxes and goes back to text, and how a
 * box's name becomes a path in the patch folder. A line is eight characters of name, one mark and
 * a caption, and it counts only if its end is present. Missing lines are filled with unnamed
 * boxes, so a saved file has sixty lines whatever was read. Further tests bound how much of a huge
 * file is read, and keep an unreadable or read-only file from being taken for an empty one or
 * replaced.
 */
#include "settings/SoundList.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/FaultyFs.h"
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

// googletest finds this by argument lookup and prints the case name in failures instead of the
// struct's raw bytes.
void PrintTo(const LineRow& row, std::ostream* os) { *os << row.name; }

class SoundsLine : public ::testing::TestWithParam<LineRow> {};

TEST_P(SoundsLine, NameMarkAndCaption) {
  // The line end is added because the parser ignores a last line without one.
  auto boxes = parseSoundList(std::string(GetParam().line) + "\r\n");
  EXPECT_EQ(boxes[0].name, GetParam().soundName);
  EXPECT_EQ(boxes[0].muted, GetParam().muted);
  EXPECT_EQ(boxes[0].caption, GetParam().caption);
}

// In "gunhit01xMachine gun hit" the first eight characters are the name, the ninth is the mark and
// the rest is the caption. Only a lower-case x mutes. A line shorter than nine characters is all
// name, audible and without a caption.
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

TEST(SoundsList, FiftyLinesAreWrittenBackAsSixtyThatReadBackTheSame) {
  test::GameFolder g;
  std::string file;
  for (int i = 0; i < 50; ++i) file += "snd" + std::to_string(10000 + i) + "-Sound " + std::to_string(i) + "\r\n";
  g.write("sounds.txt", file);
  ASSERT_TRUE(writeSoundList(g.fs, readSoundList(g.fs)));
  // An unnamed box: eight blanks for its name, so it reads back with no name and
  // its caption "Check1".
  std::string expected = file;
  for (int i = 0; i < 10; ++i) expected += "        -Check1\r\n";
  EXPECT_EQ(g.readText("sounds.txt"), expected);

  auto again = readSoundList(g.fs);
  EXPECT_EQ(again[55].caption, "Check1");
  EXPECT_FALSE(namesASound(again[55].name));
  ASSERT_TRUE(writeSoundList(g.fs, again));
  EXPECT_EQ(g.readText("sounds.txt"), expected);
}

// The mark must be the ninth character, so short names are padded by characters, not bytes: "wind"
// gets four blanks, and "blé", three characters in four bytes, gets five.
TEST(SoundsList, ShortNamesArePaddedToEightCharacters) {
  std::vector<SoundBox> boxes(2);
  boxes[0] = {"wind", true, "Wind"};
  boxes[1] = {"bl\xc3\xa9", false, "Hurt"};
  auto lines = soundListLines(boxes);
  EXPECT_EQ(lines[0], "wind    xWind");
  EXPECT_EQ(lines[1], "bl\xc3\xa9     -Hurt");
  EXPECT_EQ(parseSoundList(lines[0] + "\r\n")[0].caption, "Wind");
}

TEST(SoundsList, AReadOnlyFileIsNotReplaced) {
  namespace fs = std::filesystem;
  test::GameFolder g;
  g.write("sounds.txt", "gunhit01xMachine gun hit\r\n");
  fs::permissions(g.real("sounds.txt"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // The refusal has to come from the file layer's own check, since a test run as root could write
  // the file regardless of its permissions.
  EXPECT_FALSE(writeSoundList(g.fs, std::vector<SoundBox>(kSoundBoxes)));
  EXPECT_EQ(g.readText("sounds.txt"), "gunhit01xMachine gun hit\r\n");
}

TEST(SoundsList, AnUnreadableFileIsToldApartFromAnEmptyOne) {
  test::GameFolder g;
  g.write("sounds.txt", "gunhit01xMachine gun hit\r\n");
  test::FaultyFs broken(g.programDir());
  broken.fail(test::FsOp::Read, "sounds.txt");
  SoundListFile f = loadSoundList(broken);
  EXPECT_FALSE(f.problem.empty());
  // Even after a failed read the full row of boxes is there, so callers can index it; only the
  // problem text tells this from an empty file.
  EXPECT_EQ(f.boxes.size(), kSoundBoxes);
  EXPECT_TRUE(loadSoundList(g.fs).problem.empty());
}

// Counts what the reader takes from the file.
class CountingFs : public GameFs {
 public:
  using GameFs::GameFs;
  Bytes readAll(std::string_view path) const override {
    Bytes b = GameFs::readAll(path);
    read += b.size();
    return b;
  }
  Bytes readAt(std::string_view path, std::uint64_t offset, std::size_t count) const override {
    // Counts the bytes asked for, not those returned, so near the end of a file the total can only
    // be too high, which keeps the upper limits below valid.
    read += count;
    return GameFs::readAt(path, offset, count);
  }
  // Mutable because the overridden reads are const.
  mutable std::uint64_t read = 0;
};

TEST(SoundsList, OnlyTheFirstSixtyLinesAreRead) {
  test::GameFolder g;
  std::string file;
  for (int i = 0; i < 60; ++i) file += "snd" + std::to_string(10000 + i) + "xSound\r\n";
  g.write("sounds.txt", file + std::string(8 << 20, 'z'));  // 8 MB past the last line used
  CountingFs counting(g.programDir());
  SoundListFile f = loadSoundList(counting);
  EXPECT_EQ(f.boxes[59].name, "snd10059");
  // Sixty lines of 16 bytes are 960 bytes, so 64 KB leaves room for reading in blocks but not for
  // the 8 MB that follow.
  EXPECT_LE(counting.read, 64u * 1024);
}

TEST(SoundsList, AFileWhoseFirstLinesNeverEndIsNoListOfSounds) {
  test::GameFolder g;
  // The first line is a proper one, but the second does not end within the scan limit. The whole
  // file is then refused, so not even gunhit01 reaches a box.
  g.write("sounds.txt", "gunhit01xMachine gun hit\r\n" + std::string(2 * kSoundScanLimit, 'z') + "\r\n");
  CountingFs counting(g.programDir());
  SoundListFile f = loadSoundList(counting);
  EXPECT_NE(f.problem.find("no list of sounds"), std::string::npos);
  EXPECT_EQ(f.boxes[0].name, "");
  // The extra megabyte is slack for the last block read; the file itself is over twice the scan
  // limit.
  EXPECT_LE(counting.read, kSoundScanLimit + (1 << 20));
}

TEST(SoundsList, ALongLineIsCutWithoutBreakingACharacter) {
  test::GameFolder g;
  std::string caption;
  for (int i = 0; i < 3000; ++i) caption += "\xc3\xa9";  // 6000 bytes of "é"
  // The cut falls inside a character: 9 bytes before the caption, 4087 of it kept.
  g.write("sounds.txt", "gunhit01x" + caption + "\r\nwind0001-Wind\r\n");
  auto boxes = readSoundList(g.fs);
  // Still read as UTF-8: one cut character would have made it Windows-1252 ("\xc3\x83\xc2\xa9").
  EXPECT_EQ(boxes[0].caption.substr(0, 4), "\xc3\xa9\xc3\xa9");
  // A line is cut at 4096 bytes: 9 for name and mark leave 4087, which is 2043 whole two-byte
  // characters (4086 bytes) and half of another, which is dropped.
  EXPECT_EQ(boxes[0].caption.size(), 4086u);
  // The rest of the cut line is skipped up to its end, not taken as a second line.
  EXPECT_EQ(boxes[1].name, "wind0001");
}

TEST(SoundsList, LinesAfterTheSixtiethAndAnUnendedLastLineAreNotUsed) {
  std::string file;
  for (int i = 0; i < 61; ++i) file += "snd" + std::to_string(10000 + i) + "xSound\r\n";
  auto boxes = parseSoundList(file + "tail0001xTail");
  ASSERT_EQ(boxes.size(), kSoundBoxes);
  // Counting starts at 10000, so the sixtieth line is snd10059; snd10060 and the unended tail are
  // left out.
  EXPECT_EQ(boxes.back().name, "snd10059");
  EXPECT_EQ(parseSoundList("gunhit01xMachine gun hit")[0].name, "");
}

// Reading has a side effect: it creates the missing file, then returns unnamed boxes with the
// caption "Check1".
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

// The name comes from a text file and becomes part of a path, so one with a separator, a drive
// colon or only dots must give no path, or muting could write outside the patch folder.
TEST_P(SoundsName, OnlyPlainNamesReachThePatchFolder) {
  auto path = mutedCopyPath(GetParam().name);
  if (GetParam().path)
    EXPECT_EQ(path.value_or("(none)"), GetParam().path);
  else
    EXPECT_FALSE(path) << *path;
}

// Trailing blanks are the padding of the list and are dropped: "engine  " gives engine.wav, while
// eight blanks leave nothing and count as empty.
INSTANTIATE_TEST_SUITE_P(SoundsName, SoundsName,
                         ::testing::Values(NameRow{"Plain", "gunhit01", "..\\data\\simpatch\\gunhit01.wav"},
                                           NameRow{"TrailingBlanksArePadding", "engine  ",
                                                   "..\\data\\simpatch\\engine.wav"},
                                           NameRow{"BackslashParent", "..\\..\\ab", nullptr},
                                           NameRow{"SlashParent", "../x", nullptr},
                                           NameRow{"Drive", "c:bad", nullptr}, NameRow{"DotDot", "..", nullptr},
                                           NameRow{"Empty", "", nullptr}, NameRow{"Blanks", "        ", nullptr}),
                         [](const auto& info) { return std::string(info.param.caseName); });

}  // namespace
}  // namespace bv
