// Delete and duplicate when files fail or slots run out: nothing may be lost and no
// campaign may end up with another campaign's files.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "campaign/SlotOperations.h"
#include "core/OperationJournal.h"
#include "core/Slots.h"
#include "support/CampaignFileBuilder.h"
#include "support/FaultyFs.h"
#include "support/GameFolder.h"

namespace bv::test {
namespace {

// A game folder with campaign slots written by writeSlot.
struct SlotGame {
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

struct CampaignsSlotOperations : ::testing::Test, SlotGame {};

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

TEST_F(CampaignsSlotOperations, DeleteIsOneTaskOverTheSlotsThatMoveDown) {
  for (int k = 0; k < 4; ++k) writeSlot(k);
  deleteCampaign(g.session, 1, 4);
  ASSERT_EQ(g.prompter.tasks().size(), 1u);
  const auto& task = g.prompter.tasks()[0];
  EXPECT_EQ(task.text, "Deleting campaign 01");
  EXPECT_FALSE(task.cancellable);  // a moved slot cannot be moved back
  EXPECT_EQ(task.steps, 2u);
  EXPECT_EQ(task.lastDone, 1u);
  EXPECT_EQ(task.lastTotal, 2u);
  EXPECT_TRUE(task.ended);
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

// Every file of the campaign folder and the slot folders, by path below the game.
std::map<std::string, std::string> campaignFiles(const GameFolder& g) {
  std::map<std::string, std::string> out;
  for (const char* below : {"campaign", "bv11/pilots"}) {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(g.gameDir() / below, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file())
        out[std::filesystem::relative(it->path(), g.gameDir()).generic_string()] =
            toString(g.fs.readAll(it->path().string()));
  }
  return out;
}

// Deleting slot 01 of five moves three campaigns down. Stopped before any change,
// no campaign may be lost (each is whole in its old or its new slot), and the next
// start finishes the move.
TEST(CampaignsSlotCrash, ADeleteStoppedAtAnyStepIsFinishedAtTheNextStart) {
  auto layOut = [](SlotGame& t) {
    for (int k = 0; k < 5; ++k) t.writeSlot(k);
    t.g.write("pilots\\campgn03\\vic1.txt", "note of 3");
  };
  std::map<std::string, std::string> after;
  int changes = 0;
  {
    SlotGame t;
    layOut(t);
    FaultyFs fs(t.g.programDir());
    Session s(fs, t.g.prompter, t.g.launcher);
    deleteCampaign(s, 1, 5);
    after = campaignFiles(t.g);
    changes = fs.changes();
  }
  ASSERT_EQ(after.at("bv11/pilots/campgn02/vic1.txt"), "note of 3");
  ASSERT_GT(changes, 10);
  for (int n = 0; n < changes; ++n) {
    SCOPED_TRACE("crash before change " + std::to_string(n));
    SlotGame t;
    layOut(t);
    {
      FaultyFs fs(t.g.programDir());
      fs.crashAfter(n);
      Session s(fs, t.g.prompter, t.g.launcher);
      EXPECT_THROW(deleteCampaign(s, 1, 5), SimulatedCrash);
    }
    auto mid = campaignFiles(t.g);
    for (int k = 2; k < 5; ++k) {
      std::string journal = "journal " + std::to_string(k);
      bool whole = false;
      for (int at : {k, k - 1}) {
        SlotNames n = slotNames(at);
        whole = whole || (t.g.exists(n.campaignFile) && t.g.readText(n.journal) == journal &&
                          t.g.readText(n.backupFile) == "backup " + std::to_string(k));
      }
      EXPECT_TRUE(whole) << "campaign " << k << " is not whole in either slot";
    }
    bool recorded = t.g.exists(kSlotRecordFile);
    t.g.prompter.clear();
    registerSlotResumers(t.g.session.journal);
    if (recorded) t.g.prompter.expectChoice("Deleting campaign 01 was interrupted", {"Finish", "Leave It"}, "Finish");
    EXPECT_EQ(resumeSlotDelete(t.g.session), recorded);
    if (!recorded) deleteCampaign(t.g.session, 1, 5);  // stopped before anything moved: the user deletes again
    EXPECT_EQ(campaignFiles(t.g), after);
    EXPECT_FALSE(t.g.exists(kSlotRecordFile));
  }
}

// Records put there by hand (or left by another version) that would destroy a
// campaign if acted on as found: refused, the user asked, every campaign whole.
TEST(CampaignsSlotRecords, CraftedDeleteRecordsDestroyNoCampaign) {
  struct Row {
    const char* what;
    long moving, last;
    const char* phase;
  };
  for (Row row : {Row{"remove phase of campaign 05", 5, 5, "remove"}, Row{"copy of 02 over 01", 2, 5, "copy"}}) {
    for (bool oldForm : {true, false}) {
      SCOPED_TRACE(std::string(row.what) + (oldForm ? ", the earlier form" : ", with the campaigns' identities"));
      SlotGame t;
      for (int k = 0; k < 6; ++k) t.writeSlot(k);
      const auto before = campaignFiles(t.g);
      if (oldForm) {
        t.g.write(kSlotRecordFile, "last=" + std::to_string(row.last) + "\r\nmoving=" + std::to_string(row.moving) +
                                       "\r\noperation=delete\r\nphase=" + row.phase + "\r\nslot=0\r\n");
      } else {
        // Even naming each campaign as it is now, the folder is not what such a move leaves.
        OperationRecord r(kSlotRecordFile, "delete", "Deleting campaign 00");
        r.set("slot", 0L).set("last", row.last).set("moving", row.moving).set("phase", row.phase);
        for (int k = 0; k <= row.last; ++k) r.changesSlot(k, identityOf(t.g.fs, slotNames(k).campaignFile));
        t.g.write(kSlotRecordFile, r.encode());
      }
      registerSlotResumers(t.g.session.journal);
      t.g.prompter.expectChoice("An unfinished operation", {"Delete Record", "Leave It"}, "Delete Record");
      t.g.session.journal.resumeAll(t.g.session);
      EXPECT_EQ(campaignFiles(t.g), before);
      EXPECT_FALSE(t.g.exists(kSlotRecordFile));
    }
  }
}

// Each companion copy is checked before anything of the moving campaign is deleted.
TEST(CampaignsSlotRecords, AFailedCompanionCopyStopsTheDeleteWithAMessage) {
  for (const char* companion : {"campgn03.mis", "backup03.dat", "backup03.mis"}) {
    SCOPED_TRACE(companion);
    SlotGame t;
    for (int k = 0; k < 5; ++k) t.writeSlot(k);
    FaultyFs fs(t.g.programDir());
    fs.fail(FsOp::Copy, std::string(companion) + " >", "no space left on device");
    Session s(fs, t.g.prompter, t.g.launcher);
    deleteCampaign(s, 1, 5);
    // Campaign 03 is whole in its own slot, and so is 04, which never moved.
    for (int k : {3, 4}) {
      SlotNames n = slotNames(k);
      EXPECT_TRUE(t.g.exists(n.campaignFile)) << k;
      EXPECT_EQ(t.g.readText(n.missionFile), "mission " + std::to_string(k));
      EXPECT_EQ(t.g.readText(n.backupFile), "backup " + std::to_string(k));
      EXPECT_EQ(t.g.readText(n.backupMission), "backup mission " + std::to_string(k));
      EXPECT_EQ(t.g.readText(n.journal), "journal " + std::to_string(k));
    }
    EXPECT_FALSE(t.g.exists(kSlotRecordFile));
    ASSERT_EQ(t.g.prompter.informs().size(), 1u);
    EXPECT_EQ(t.g.prompter.informs()[0],
              "Campaign 03 could not be moved to slot 02: these files could not be copied:\n" +
                  fs.nativePath(std::string("..\\campaign\\") + companion) +
                  " (no space left on device)\nNothing of campaign 03 has been deleted; the slots from 03 on have "
                  "been left as they are.");
  }
}

TEST(CampaignsSlotRecords, ADuplicateThatLacksACompanionSaysSo) {
  SlotGame t;
  t.writeSlot(0);
  FaultyFs fs(t.g.programDir());
  fs.fail(FsOp::Copy, "backup00.dat >", "no space left on device");
  Session s(fs, t.g.prompter, t.g.launcher);
  EXPECT_EQ(duplicateCampaign(s, 0), 1);
  EXPECT_EQ(t.g.prompter.informs(),
            std::vector<std::string>{"The copy in slot 01 lacks these files, which could not be copied:\n" +
                                     fs.nativePath("..\\campaign\\backup00.dat") + " (no space left on device)"});
  EXPECT_EQ(t.g.readText(slotNames(1).missionFile), "mission 0");
  EXPECT_FALSE(t.g.exists(kSlotRecordFile));
}

// A duplicate killed part-way: finished or taken back as the user chooses.
TEST(CampaignsSlotRecords, AnInterruptedDuplicateIsFinishedOrUndone) {
  for (const char* answer : {"Finish", "Undo"}) {
    SCOPED_TRACE(answer);
    SlotGame t;
    t.writeSlot(0);
    const auto before = campaignFiles(t.g);
    {
      FaultyFs fs(t.g.programDir());
      fs.crashAfter(4);
      Session s(fs, t.g.prompter, t.g.launcher);
      EXPECT_THROW(duplicateCampaign(s, 0), SimulatedCrash);
    }
    ASSERT_TRUE(t.g.exists(kSlotRecordFile));
    registerSlotResumers(t.g.session.journal);
    t.g.prompter.expectChoice("Duplicating campaign 00 was interrupted", {"Finish", "Undo", "Leave It"}, answer);
    t.g.session.journal.resumeAll(t.g.session);
    EXPECT_FALSE(t.g.exists(kSlotRecordFile));
    if (std::string(answer) == "Undo") {
      EXPECT_EQ(campaignFiles(t.g), before);
    } else {
      EXPECT_EQ(t.g.readText(slotNames(1).backupMission), "backup mission 0");
      EXPECT_EQ(t.g.readText(slotNames(1).journal), "journal 0");
      EXPECT_TRUE(t.g.exists(slotNames(1).campaignFile));
    }
  }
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
