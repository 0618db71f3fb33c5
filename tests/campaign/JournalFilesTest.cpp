// Journal and note files that cannot be read or written: a message, and nothing lost.

#include <gtest/gtest.h>

#include "campaign/Journal.h"
#include "core/Slots.h"
#include "support/GameFolder.h"

namespace bv::test {
namespace {

// A file layer on which reads of every file fail (a file the user may not read).
class UnreadableFs : public GameFs {
 public:
  using GameFs::GameFs;
  Bytes readAll(std::string_view) const override { return {}; }
};

class FullDiskFs : public GameFs {
 public:
  using GameFs::GameFs;
  FsResult writeWhole(std::string_view, const Bytes&) override {
    return FsResult::failure(FsResult::Code::Failed, "write failed (disk full?)");
  }
};

TEST(JournalFiles, AJournalThatCannotBeReadIsNotOfferedForEditing) {
  GameFolder g;
  g.write(journalFile(0), "A long career.\r\n");
  UnreadableFs fs(g.programDir());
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
  FullDiskFs fs(g.programDir());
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
