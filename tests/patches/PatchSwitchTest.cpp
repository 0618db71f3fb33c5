/*
 * Checks moving the game from one ordered set of patches to another: the plan, the run, and
 * recovery of a run that stopped part-way. planSwitch compares the two sets and gives removals
 * followed by adds; usePatches shows that plan, asks, and then brings the game files, the list on
 * disk and the caller's vector to the new set. The later tests write the switch's record and run
 * its first steps by hand, then let the session's journal take the record up as a next start
 * would.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GamePath.h"
#include "core/OperationJournal.h"
#include "core/SlotHistory.h"
#include "patches/InstalledFiles.h"
#include "patches/PatchFiles.h"
#include "patches/PatchManager.h"
#include "patches/PatchSwitch.h"
#include "PatchesFixture.h"

namespace bv::test {
namespace {

// A set of patches in use, A B C, and a campaign that last used A D B.
class PatchSwitchTest : public ::testing::Test {
 protected:
  // x.dat is the contested file: A, B and D all supply it, and it has a backup that counts as the
  // original. y.dat and z.dat come from one patch each and have no original, so taking that patch
  // off deletes them. After the loop the game holds b's x, b's y and c's z.
  PatchSwitchTest() {
    history.open();
    g.session.history = &history;
    g.write("..\\data\\x.dat", "original x");
    g.write("rbbackup\\data\\x.dat", "original x");
    g.patchFile("A", "x.dat", "a's x");
    g.patchFile("B", "x.dat", "b's x");
    g.patchFile("B", "y.dat", "b's y");
    g.patchFile("C", "z.dat", "c's z");
    g.patchFile("D", "x.dat", "d's x");
    for (const char* p : {"A", "B", "C"}) {
      g.prompter.expectQuestion(addQuestion(g.session, p), true);
      EXPECT_TRUE(addPatch(g.session, inUse, p));
    }
  }

  PatchesGame g;
  // Constructed from g.session, so g has to stay declared above it.
  SlotHistory history{g.session};
  std::vector<std::string> inUse;
  const std::vector<std::string> target{"A", "D", "B"};
};

TEST_F(PatchSwitchTest, GoesFromOneSetToAnotherRunningThePlanItShowed) {
  PatchSwitch plan = planSwitch(g.fs, inUse, target);
  // Only the shared start of the two sets stays on. A matches, then B differs from D, so C and B
  // come off, last one first, before D and B go on. B is in both sets but still has to come off,
  // because D must lie beneath it.
  EXPECT_EQ(plan.off(), (std::vector<std::string>{"C", "B"}));
  EXPECT_EQ(plan.on(), (std::vector<std::string>{"D", "B"}));
  // Planned over the folder as the steps before leave it: once B is off, its y.dat
  // is gone, so B's Add brings it as a new file, and its x.dat covers D's copy.
  EXPECT_EQ(switchDetails(plan),
            "Remove C: files that will be restored or deleted:\n..\\data\\z.dat: deleted\n"
            "Remove B: files that will be restored or deleted:\n..\\data\\x.dat: restored from patch A\n"
            "..\\data\\y.dat: deleted\n"
            "Add D: files in the game that will be replaced:\n..\\data\\x.dat: replaces the copy from patch A\n"
            "Add B: files in the game that will be replaced:\n..\\data\\x.dat: replaces the copy from patch D");

  g.prompter.expectQuestion(switchQuestion(plan), true);
  ASSERT_TRUE(usePatches(g.session, inUse, target));
  // The details shown with the question must equal the plan made beforehand, so the user agrees to
  // exactly the steps that run.
  EXPECT_EQ(g.prompter.details().back(), switchDetails(plan));
  EXPECT_EQ(inUse, target);
  EXPECT_EQ(g.readText("ptchlist.txt"), "A\r\nD\r\nB\r\n");
  EXPECT_EQ(g.readText("..\\data\\x.dat"), "b's x");
  EXPECT_EQ(g.readText("..\\data\\y.dat"), "b's y");
  EXPECT_FALSE(g.exists("..\\data\\z.dat"));
  // A finished switch must not leave its record, or the next start would take it for an
  // interrupted one.
  EXPECT_FALSE(g.exists(kPatchSwitchFile));
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{});

  auto rows = installedFiles(g.session);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].supplier, "B");
  // The lowest layer comes first: A's copy lies over the original, D's over A's, and B's on top.
  // y.dat had nothing under it, which is listed as "no file".
  EXPECT_EQ(rows[0].beneath, (std::vector<std::string>{"original", "A", "D"}));
  EXPECT_EQ(rows[0].state, FileState::AsInstalled);
  EXPECT_EQ(rows[1].beneath, std::vector<std::string>{"no file"});
}

TEST_F(PatchSwitchTest, AMissingPatchOrANoChangesNothing) {
  auto before = g.snapshot("data");
  // The set is refused as a whole, although A is there, and no question is expected before the
  // refusal.
  ASSERT_FALSE(usePatches(g.session, inUse, {"A", "GONE"}));
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{"These patches that the campaign last used are not in " +
                                     shownPath(g.fs, "patches\\") + ":\nGONE\nNothing has been changed."});

  g.prompter.expectQuestion(switchQuestion(planSwitch(g.fs, inUse, target)), false);
  ASSERT_FALSE(usePatches(g.session, inUse, target));
  EXPECT_EQ(g.snapshot("data"), before);
  EXPECT_EQ(g.readText("ptchlist.txt"), "A\r\nB\r\nC\r\n");
  EXPECT_EQ(inUse, (std::vector<std::string>{"A", "B", "C"}));
}

// A switch from A B C to A D B the program ended in after its first `done` steps, as
// the folder and the journal are then: the switch's record, and each step that ran.
class InterruptedSwitchTest : public PatchSwitchTest {
 protected:
  InterruptedSwitchTest() {
    registerPatchResumer(g.session.journal);
    registerPatchSwitchResumer(g.session.journal);
  }
  // Writes the record first and then runs the steps in plan order, never closing the record, so
  // kPatchSwitchFile stays behind. With done = 3, C and B come off and D goes on, which leaves A
  // D. The plan has four steps, so done must not be above 4.
  void interruptAfter(std::size_t done) {
    PatchSwitch plan = planSwitch(g.fs, inUse, target);
    OperationRecord record = switchRecord(inUse, target, plan);
    ASSERT_TRUE(g.session.journal.begin(g.session, record, "not begun"));
    for (std::size_t i = 0; i < done; ++i) {
      const auto& st = plan.steps[i];
      ASSERT_TRUE(st.remove ? removePlannedPatch(g.session, inUse, st.patch, st.plan)
                            : addPlannedPatch(g.session, inUse, st.patch, st.plan));
    }
    // Drops the prompts of the setup, so that later checks see only what the resumption asks and
    // says.
    g.prompter.clear();
  }
  // The record is refused with `why`, and nothing changes when it is left alone.
  void expectNotActedOn(const std::string& why) {
    auto before = files();
    g.prompter.expectChoice("An unfinished operation (Using the patches a campaign last used (A, D, B)) left its "
                            "record",
                            {"Delete Record", "Leave It"}, "Leave It");
    g.session.journal.resumeAll(g.session);
    EXPECT_EQ(files(), before);
    EXPECT_NE(g.prompter.events().back().find(why), std::string::npos) << g.prompter.events().back();
    EXPECT_TRUE(g.exists(kPatchSwitchFile));
  }
  // Every file but the store's (which the steps' ledger writes and SQLite rewrites).
  std::map<std::string, std::string> files() const {
    auto all = g.snapshot();
    // Matching part of the name also leaves out the journal files SQLite keeps beside the store
    // under the same name with a suffix.
    std::erase_if(all, [](const auto& f) { return f.first.find("bv11.db") != std::string::npos; });
    return all;
  }
  static constexpr const char* kTitle = "Using the patches a campaign last used (A, D, B) was interrupted";
};

TEST_F(InterruptedSwitchTest, IsFinishedAtTheNextStartFromWhereverItStopped) {
  // 0 leaves a record with no step run, and 4 leaves every step run with the record still there,
  // so that Finish has only the record to clear.
  for (std::size_t done : {0u, 1u, 3u, 4u}) {
    SCOPED_TRACE(done);
    if (done > 0) {
      // Back to A B C, as the fixture left it, for the next round.
      g.prompter.expectQuestion(switchQuestion(planSwitch(g.fs, inUse, {"A", "B", "C"})), true);
      ASSERT_TRUE(usePatches(g.session, inUse, {"A", "B", "C"}));
    }
    interruptAfter(done);
    g.prompter.expectChoice(kTitle, {"Finish", "Undo", "Leave It"}, "Finish");
    g.session.journal.resumeAll(g.session);
    EXPECT_EQ(readPatchList(g.fs), target);
    EXPECT_EQ(g.readText("..\\data\\x.dat"), "b's x");
    EXPECT_EQ(g.readText("..\\data\\y.dat"), "b's y");
    EXPECT_FALSE(g.exists("..\\data\\z.dat"));
    EXPECT_FALSE(g.exists(kPatchSwitchFile));
    EXPECT_EQ(g.prompter.informs().back(), std::string(kTitle) + ": the program ended before it was done. It has "
                                                                  "now been finished.");
    // The resumption is given the session and not this vector, so the vector must be read again
    // from disk before the next round plans from it.
    inUse = readPatchList(g.fs);
  }
}

TEST_F(InterruptedSwitchTest, UndoingItPutsThePatchesBeforeItBack) {
  auto before = g.snapshot("data");
  interruptAfter(3);  // C and B off, D on
  EXPECT_EQ(readPatchList(g.fs), (std::vector<std::string>{"A", "D"}));
  g.prompter.expectChoice(kTitle, {"Finish", "Undo", "Leave It"}, "Undo");
  // Undo goes back from A D: D has to come off before B and C go on again, which makes x.dat b's x
  // once more.
  g.session.journal.resumeAll(g.session);
  EXPECT_EQ(readPatchList(g.fs), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(g.snapshot("data"), before);
  EXPECT_FALSE(g.exists(kPatchSwitchFile));
  EXPECT_EQ(g.prompter.informs().back(), std::string(kTitle) + ": the program ended before it was done. It has "
                                                                "been undone: the patches in use are again A, B, C.");
}

TEST_F(InterruptedSwitchTest, LeftAsItIsItBlocksAnotherSwitchAndChangesNothing) {
  interruptAfter(1);
  auto before = files();
  g.prompter.expectChoice(kTitle, {"Finish", "Undo", "Leave It"}, "Leave It");
  g.session.journal.resumeAll(g.session);
  EXPECT_EQ(files(), before);
  // The answer is Yes, so the refusal comes from the record still lying there and not from the
  // user.
  g.prompter.expectQuestion(switchQuestion(planSwitch(g.fs, inUse, target)), true);
  EXPECT_FALSE(usePatches(g.session, inUse, target));
  EXPECT_EQ(files(), before);
}

TEST_F(InterruptedSwitchTest, APatchWithOtherFilesNowIsNotActedOn) {
  interruptAfter(1);
  g.patchFile("D", "w.dat", "d's w");
  expectNotActedOn("the files of the patch D are not those the record was written for");
}

TEST_F(InterruptedSwitchTest, AListOffItsWayIsNotActedOn) {
  interruptAfter(1);
  // The lists on the way are A B C, A B, A, A D and A D B. C alone is none of them, so neither
  // direction can be continued from it.
  ASSERT_TRUE(writePatchList(g.fs, {"C"}));
  expectNotActedOn("the patches in use (C) are not on its way from A, B, C to A, D, B");
}

TEST_F(InterruptedSwitchTest, AStepLeftUnfinishedKeepsTheSwitchFromRunning) {
  interruptAfter(1);
  g.write(kPatchOperationFile, "left alone");
  // Two records now lie in the folder, so two choices are expected: the step's first, then the
  // switch's. The switch cannot go on while the state of one of its steps is unsettled.
  g.prompter.expectChoice("An unfinished operation left its record", {"Delete Record", "Leave It"}, "Leave It");
  expectNotActedOn("the patch step it was carrying out is still unfinished");
}

}  // namespace
}  // namespace bv::test
