// Delete and duplicate when files fail or slots run out: nothing may be lost and no
// campaign may end up with another campaign's files.

#include <gtest/gtest.h>

#include "campaign/SlotOperations.h"
#include "core/Slots.h"
#include "support/CampaignFileBuilder.h"
#include "support/FaultyFs.h"
#include "support/GameFolder.h"

namespace bv::test {
namespace {

struct CampaignsSlotOperations : ::testing::Test {
  GameFolder g;

  void writeSlot(int k, bool withCompanions = true) {
    SlotNames n = slotNames(k);
    CampaignFileBuilder c;
    c.player.lastName = "Pilot" + std::to_string(k) + "*";
    g.write(n.campaignFile, c.build());
    if (withCompanions) {
      g.write(n.missionFile, "mission " + std::to_string(k));
      g.write(n.backupFile, "backup " + std::to_string(k));
      g.write(n.backupMission, "backup mission " + std::to_string(k));
    }
    g.write(n.journal, "journal " + std::to_string(k));
  }
};

TEST_F(CampaignsSlotOperations, DuplicateWithAllSlotsInUseWritesNothing) {
  for (int k = 0; k < kSlotCount; ++k)
    g.write(slotNames(k).campaignFile, CampaignFileBuilder().build());
  EXPECT_FALSE(duplicateCampaign(g.session, 5).has_value());
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{"There is no free campaign slot to duplicate into."});
  EXPECT_EQ(g.fs.listFiles("..\\campaign").size(), 100u);
  EXPECT_FALSE(g.exists("pilots\\campgn05"));
}

TEST_F(CampaignsSlotOperations, DuplicateIntoAGapDropsTheGapsStaleFiles) {
  writeSlot(0, false);
  SlotNames gap = slotNames(1);  // left over from a campaign deleted by other means
  g.write(gap.backupFile, "stale backup");
  g.write(gap.missionFile, "stale mission");
  g.write("pilots\\campgn01\\vic1.txt", "stale note");
  ASSERT_EQ(duplicateCampaign(g.session, 0), 1);
  EXPECT_EQ(g.readText(gap.campaignFile).substr(56, 12), std::string("campgn01.dat"));
  EXPECT_FALSE(g.exists(gap.backupFile));
  EXPECT_FALSE(g.exists(gap.missionFile));
  EXPECT_FALSE(g.exists("pilots\\campgn01\\vic1.txt"));
  EXPECT_EQ(g.readText(gap.journal), "journal 0");
}

TEST_F(CampaignsSlotOperations, DeleteStopsBeforeLosingACampaignThatCannotBeMoved) {
  for (int k = 0; k < 4; ++k) writeSlot(k);
  // Copies of slot 03's campaign file fail, as with a disk error or a locked file.
  FaultyFs fs(g.programDir());
  fs.fail(FsOp::Copy, slotNames(3).campaignFile, "input/output error");
  Session s(fs, g.prompter, g.launcher);
  deleteCampaign(s, 1, 4);
  // Slot 02 moved down; slot 03 could not, so it stays where it was, whole.
  EXPECT_EQ(g.readText(slotNames(1).journal), "journal 2");
  EXPECT_FALSE(g.exists(slotNames(2).campaignFile));
  EXPECT_EQ(g.readText(slotNames(3).backupFile), "backup 3");
  EXPECT_EQ(g.readText(slotNames(3).journal), "journal 3");
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_EQ(g.prompter.informs()[0],
            "Campaign 03 could not be moved to slot 02 (input/output error). The slots from 03 on "
            "have been "
            "left as they are.");
}

TEST_F(CampaignsSlotOperations, ALastSlotThatCannotBeDeletedIsNotReportedRemoved) {
  writeSlot(0);
  writeSlot(1);
  // Slot 01's campaign file cannot be deleted (read-only folder, held by the game).
  FaultyFs fs(g.programDir());
  fs.fail(FsOp::Remove, slotNames(1).campaignFile, "permission denied");
  Session s(fs, g.prompter, g.launcher);
  deleteCampaign(s, 1, 2);
  EXPECT_TRUE(g.exists(slotNames(1).campaignFile));
  EXPECT_EQ(
      g.prompter.informs(),
      std::vector<std::string>{"The campaign file " + fs.nativePath(slotNames(1).campaignFile) +
                               " could not be deleted. Is it read-only or in use by the game?"});
}

TEST_F(CampaignsSlotOperations, PatchListEntries) {
  // A line feed drops what was gathered ("Dropped"); the empty line and the text
  // after the last carriage return are left out.
  g.write("ptchlist.txt", std::string("Ailes fran\xe7"
                                      "aises\r\n\r\nDropped\n\rThird\r\nno end"));
  EXPECT_EQ(readPatchList(g.fs, "ptchlist.txt"), (std::vector<std::string>{"Ailes fran\xc3\xa7"
                                                                           "aises",
                                                                           "Third"}));
}

}  // namespace
}  // namespace bv::test
