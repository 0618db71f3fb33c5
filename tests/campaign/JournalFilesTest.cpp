// Journal and note files that cannot be read or written: a message, and nothing lost.

#include <gtest/gtest.h>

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
