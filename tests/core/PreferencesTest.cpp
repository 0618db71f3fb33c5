/*
 * Covers the settings file from its raw lines up to a full write and read through a Session, along
 * with slot names and text encodings. A file is split into lines, the lines are applied to a
 * Preferences object, and preferenceLines turns that back into lines for writing. Applying lines
 * can set a flag but not clear one, so a test that reads settings back starts from a fresh object.
 * Files that are read-only or unreadable must be reported and left as they are.
 */
#include "core/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Lines.h"
#include "core/Slots.h"
#include "core/Text.h"
#include "support/FaultyFs.h"
#include "support/GameFolder.h"

namespace bv {
namespace {

TEST(LineReader, CrEndsLfDiscardsTailDropped) {
  EXPECT_EQ(splitLines("a\r\nb\r\n"), (std::vector<std::string>{"a", "b"}));
  // The first CR ends "a", the second ends an empty line, the LF then has nothing to discard, and
  // "last" is dropped because no CR follows it.
  EXPECT_EQ(splitLines("a\r\r\nlast"), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(splitLines("one\ntwo\r"), (std::vector<std::string>{"two"}));  // LF throws "one" away
  EXPECT_TRUE(splitLines("no end").empty());
}

TEST(LineReader, ProbesWithoutDeleting) {
  test::GameFolder g;
  // Reading a missing file leaves an empty one behind, unlike a probe with its default setting.
  EXPECT_TRUE(readLines(g.fs, "ptchlist.txt").empty());
  EXPECT_TRUE(g.exists("ptchlist.txt"));
  // Leading blanks and a sign are accepted and reading stops at the first other character. Without
  // a number at the start the result is 0.
  EXPECT_EQ(firstNumber("  -12x"), -12);
  EXPECT_EQ(firstNumber("x12"), 0);
}

TEST(PreferencesReader, Rules) {
  Preferences p;
  // Flags are set only by an exact line, so a trailing blank or another letter case leaves them
  // off. MinStep and MaxStep take whatever follows the "=", even nothing.
  applyPreferenceLines(p, {"awardDecorations=0", "DateChecks=1", "StepTime=1", "MinStep=", "MaxStep=9",
                           "BackupsPerformed=Yes", "crosshairsVisible=1 "});
  EXPECT_FALSE(p.awardDecorations);
  EXPECT_FALSE(p.dateChecks);  // letter case matters
  EXPECT_TRUE(p.stepTime);
  EXPECT_EQ(p.minStep, "");
  EXPECT_EQ(p.maxStep, "9");
  EXPECT_TRUE(p.backupsPerformed);
  EXPECT_FALSE(p.crosshairsVisible);  // the whole line must match
  // A later "=0" never clears a flag set in this run.
  p.awardDecorations = true;
  applyPreferenceLines(p, {"awardDecorations=0"});
  EXPECT_TRUE(p.awardDecorations);
}

TEST(PreferencesWriter, NineOrTenLinesInOrder) {
  Preferences p;
  p.minStep = "2";
  p.mapIconCross = true;
  auto lines = preferenceLines(p);
  // Flags that are off and empty steps are written too; only the backup line depends on its flag,
  // and it comes first.
  EXPECT_EQ(lines, (std::vector<std::string>{"awardDecorations=0", "awardPromotions=0", "mapIconInvisible=0",
                                             "mapIconCross=1", "crosshairsVisible=0", "StepTime=0",
                                             "MinStep=2", "MaxStep=", "dateChecks=0"}));
  p.backupsPerformed = true;
  lines = preferenceLines(p);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines.front(), "BackupsPerformed=Yes");
}

TEST(PreferencesFile, WrittenThenReadBack) {
  test::GameFolder g;
  g.session.prefs.dateChecks = true;
  g.session.prefs.maxStep = "14";
  g.session.prefs.backupsPerformed = true;
  ASSERT_TRUE(writePreferences(g.session));
  // "BackupsPerformed=Yes" has 20 characters; CR and LF make 22.
  EXPECT_EQ(g.readText("bvprefs.txt").substr(0, 22), "BackupsPerformed=Yes\r\n");
  Preferences before = g.session.prefs;
  // Without this reset the flags would still be set and the checks would pass even if nothing were
  // read.
  g.session.prefs = Preferences{};
  readPreferences(g.session);
  EXPECT_TRUE(g.session.prefs.dateChecks);
  EXPECT_TRUE(g.session.prefs.backupsPerformed);
  EXPECT_EQ(g.session.prefs.maxStep, before.maxStep);
}

TEST(PreferencesFile, AReadOnlyFileIsNotReplaced) {
  test::GameFolder g;
  g.write("bvprefs.txt", "bunny=1\r\n");
  std::filesystem::permissions(g.real("bvprefs.txt"), std::filesystem::perms::owner_read);
  g.session.prefs.dateChecks = true;
  EXPECT_FALSE(writePreferences(g.session));
  EXPECT_EQ(g.readText("bvprefs.txt"), "bunny=1\r\n");
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{"Could not write " + g.fs.nativePath("bvprefs.txt") +
                                                           ": the file is read-only"});
}

TEST(PreferencesFile, AFileThatCannotBeReadIsNeitherTakenNorSavedOver) {
  test::GameFolder g;
  g.write("bvprefs.txt", "dateChecks=1\r\nbunny=1\r\n");
  test::FaultyFs fs(g.programDir());
  // Only reading fails. Writing would still work, so the refusal below has to follow from the
  // unreadable file.
  fs.fail(test::FsOp::Read, "bvprefs.txt");
  Session s(fs, g.prompter, g.launcher);
  readPreferences(s);
  EXPECT_FALSE(s.prefs.dateChecks);
  EXPECT_FALSE(writePreferences(s));
  EXPECT_EQ(g.readText("bvprefs.txt"), "dateChecks=1\r\nbunny=1\r\n");
  EXPECT_EQ(g.prompter.informs(),
            (std::vector<std::string>{
                "The settings file " + fs.nativePath("bvprefs.txt") +
                    " could not be read. The settings are not taken from it, and it will not be saved over.",
                "Could not write " + fs.nativePath("bvprefs.txt") +
                    ": the file could not be read, so it is left as it is"}));
}

// The tail without a CR is dropped, so a file cut off in its last line loses that setting and
// keeps the earlier ones.
TEST(PreferencesFile, LastLineWithoutCrLfIsIgnored) {
  test::GameFolder g;
  g.write("bvprefs.txt", "StepTime=1\r\ndateChecks=1");
  readPreferences(g.session);
  EXPECT_TRUE(g.session.prefs.stepTime);
  EXPECT_FALSE(g.session.prefs.dateChecks);
}

// The number is padded to two digits. The campaign files lie beside the program folder, the
// journal below it.
TEST(Slots, Names) {
  auto n = slotNames(7);
  EXPECT_EQ(n.campaignFile, "..\\campaign\\campgn07.dat");
  EXPECT_EQ(n.missionFile, "..\\campaign\\campgn07.mis");
  EXPECT_EQ(n.backupFile, "..\\campaign\\backup07.dat");
  EXPECT_EQ(n.journal, "pilots\\campgn07\\journal.txt");
  EXPECT_EQ(slotNames(42).campaignFile, "..\\campaign\\campgn42.dat");
}

TEST(Text, EncodingsRoundTrip) {
  // The literals are split because a hex escape takes in all hex digits that follow, and the "da"
  // of "daille" would be read as part of it. Byte 0x80 is the euro sign in Windows-1252 and takes
  // three bytes in UTF-8.
  EXPECT_EQ(cp1252ToUtf8("M\xe9" "daille \x80"), "M\xc3\xa9" "daille \xe2\x82\xac");
  EXPECT_EQ(utf8ToCp1252("M\xc3\xa9" "daille \xe2\x82\xac"), "M\xe9" "daille \x80");
  // A lone 0xE9 is not valid UTF-8, so the text is taken as Windows-1252; valid UTF-8 passes
  // through unchanged.
  EXPECT_EQ(decodeTextFile("caf\xe9"), "caf\xc3\xa9");            // Windows-1252 journal
  EXPECT_EQ(decodeTextFile("caf\xc3\xa9"), "caf\xc3\xa9");        // UTF-8 kept
  EXPECT_FALSE(isValidUtf8("\xc3"));
  EXPECT_FALSE(isValidUtf8("\xc0\xaf"));  // overlong
  EXPECT_EQ(crlfLines({"a", ""}), "a\r\n\r\n");
}

}  // namespace
// Whole numbers from 1 to 99999 are taken. The other rows (0, negative, empty, trailing letters,
// 100000, a key in the wrong case) leave the default of 60.
TEST(PreferencesReader, HistoryLimitsAreWholeNumbersFromOne) {
  const std::pair<const char*, int> rows[] = {
      {"HistoryDays=30", 30}, {"HistoryDays=99999", 99999}, {"HistoryDays=0", 60},
      {"HistoryDays=-5", 60}, {"HistoryDays=", 60},         {"HistoryDays=1x", 60},
      {"HistoryDays=100000", 60}, {"historydays=30", 60},
  };
  for (auto [line, days] : rows) {
    // A new object for each row, so that a value accepted earlier can't pass for the default.
    Preferences p;
    applyPreferenceLines(p, {line});
    EXPECT_EQ(p.historyDays, days) << line;
  }
  Preferences p;
  applyPreferenceLines(p, {"HistoryChanges=12"});
  EXPECT_EQ(p.historyChanges, 12);
  // A changed limit is written after the other lines; at its default it is left out, as the
  // nine-line list above shows.
  EXPECT_EQ(preferenceLines(p).back(), "HistoryChanges=12");
}

}  // namespace bv
