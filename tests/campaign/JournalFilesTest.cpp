// Journal and note files that cannot be read or written: a message, and nothing lost.

#include <gtest/gtest.h>

#include <filesystem>

#include "campaign/Journal.h"
#include "core/Slots.h"
#include "support/FaultyFs.h"
#include "support/GameFolder.h"

namespace bv::test {
namespace {

TEST(JournalFiles, AJournalThatCannotBeReadIsNotOfferedForEditing) {
  GameFolder g;
  g.write(journalFile(0), "A long career.\r\n");
  // Every read fails (a file the user may not read).
  FaultyFs fs(g.programDir());
  fs.fail(FsOp::Read);
  Session s(fs, g.prompter, g.launcher);
  EXPECT_FALSE(loadSlotText(s, journalFile(0)).has_value());
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{"The file " + fs.nativePath(journalFile(0)) +
                                     " could not be read. It has been left as it is."});
  EXPECT_EQ(g.readText(journalFile(0)), "A long career.\r\n");
}

TEST(JournalFiles, AFailedSaveSaysSoAndKeepsTheOldFile) {
  GameFolder g;
  g.write(victoryNoteFile(0, 2), "old note\r\n");
  FaultyFs fs(g.programDir());
  fs.fail(FsOp::WriteWhole, {}, "write failed (disk full?)");
  Session s(fs, g.prompter, g.launcher);
  EXPECT_FALSE(saveSlotText(s, victoryNoteFile(0, 2), "new note"));
  EXPECT_EQ(
      g.prompter.informs(),
      std::vector<std::string>{
          "The file " + fs.nativePath(victoryNoteFile(0, 2)) +
          " could not be saved (write failed (disk full?)). The text is still on the screen."});
  EXPECT_EQ(g.readText(victoryNoteFile(0, 2)), "old note\r\n");
}

// Mode 444 does not stop root, so the program's own check is what keeps these.
TEST(JournalFiles, AReadOnlyJournalOrNoteIsNeverSavedOver) {
  for (const std::string& file : {journalFile(0), victoryNoteFile(0, 1)}) {
    GameFolder g;
    g.write(file, "the old text\r\n");
    std::filesystem::permissions(g.real(file), std::filesystem::perms::owner_read);
    ASSERT_EQ(loadSlotText(g.session, file), std::optional<std::string>("the old text\n"));
    EXPECT_FALSE(saveSlotText(g.session, file, "new text"));
    EXPECT_EQ(g.readText(file), "the old text\r\n") << file;
    EXPECT_EQ(g.prompter.informs(),
              std::vector<std::string>{"The file " + g.fs.nativePath(file) +
                                       " could not be saved (the file is read-only). The text is still on the "
                                       "screen."});
  }
}

// Mode 444 for a user other than root, or the immutable attribute for anyone: the
// file reads, but the probe's open for writing fails (as the failed probe here).
// The text is shown whole, a missing file is still made, and Save stays refused.
TEST(JournalFiles, AJournalOrNoteThatCannotBeOpenedForWritingIsShown) {
  for (const std::string& file : {journalFile(0), victoryNoteFile(0, 1)}) {
    GameFolder g;
    g.write(file, "the old text\r\nline two\r\n");
    std::filesystem::permissions(g.real(file), std::filesystem::perms::owner_read);
    FaultyFs fs(g.programDir());
    fs.fail(FsOp::Probe, "txt");
    Session s(fs, g.prompter, g.launcher);
    EXPECT_EQ(loadSlotText(s, file), std::optional<std::string>("the old text\nline two\n")) << file;
    EXPECT_TRUE(g.prompter.informs().empty());
    EXPECT_FALSE(saveSlotText(s, file, "new text"));
    EXPECT_EQ(g.readText(file), "the old text\r\nline two\r\n");
    EXPECT_EQ(g.prompter.informs().size(), 1u);
  }
  GameFolder g;
  g.write(journalFile(0), "x");
  std::filesystem::remove(g.real(journalFile(0)));
  EXPECT_EQ(loadSlotText(g.session, journalFile(0)), std::optional<std::string>(""));
  EXPECT_TRUE(g.exists(journalFile(0)));
}

TEST(JournalFiles, AJournalPastTheLimitIsNotReadAndNotOfferedForEditing) {
  GameFolder g;
  g.write(journalFile(0), "start");
  std::filesystem::resize_file(g.real(journalFile(0)), kSlotTextLimit + 1);  // sparse: costs no disk
  EXPECT_FALSE(loadSlotText(g.session, journalFile(0)).has_value());
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{"The file " + g.fs.nativePath(journalFile(0)) +
                                     " is 16 MB long, more than the 16 MB a journal or note can hold here. It "
                                     "has been left as it is."});
  EXPECT_EQ(g.fs.length(journalFile(0)), kSlotTextLimit + 1);
}

TEST(JournalFiles, SavingMakesAMissingSlotFolder) {
  GameFolder g;
  ASSERT_FALSE(g.exists(slotNames(4).pilotFolder));
  EXPECT_TRUE(saveSlotText(g.session, journalFile(4), "line\nnext"));
  EXPECT_EQ(g.readText(journalFile(4)), "line\r\nnext\r\n");
}

TEST(JournalFiles, LineEndsBetweenFileAndBox) {
  EXPECT_EQ(boxTextOf("a\r\nb\rc\n"), "a\nb\nc\n");
  EXPECT_EQ(fileTextOf("a\nb"), "a\r\nb\r\n");
  EXPECT_EQ(fileTextOf(boxTextOf("x\r\n")), "x\r\n\r\n");
}

}  // namespace
}  // namespace bv::test
