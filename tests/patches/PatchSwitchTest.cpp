#include <gtest/gtest.h>

#include <algorithm>

#include "core/GamePath.h"
#include "core/IntentRecord.h"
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
  SlotHistory history{g.session};
  std::vector<std::string> inUse;
  const std::vector<std::string> target{"A", "D", "B"};
};

TEST_F(PatchSwitchTest, GoesFromOneSetToAnotherRunningThePlanItShowed) {
  PatchSwitch plan = planSwitch(g.fs, inUse, target);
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
  EXPECT_EQ(g.prompter.details().back(), switchDetails(plan));
  EXPECT_EQ(inUse, target);
  EXPECT_EQ(g.readText("ptchlist.txt"), "A\r\nD\r\nB\r\n");
  EXPECT_EQ(g.readText("..\\data\\x.dat"), "b's x");
  EXPECT_EQ(g.readText("..\\data\\y.dat"), "b's y");
  EXPECT_FALSE(g.exists("..\\data\\z.dat"));
  EXPECT_FALSE(g.exists(kPatchSwitchFile));
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{});

  auto rows = installedFiles(g.session);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].supplier, "B");
  EXPECT_EQ(rows[0].beneath, (std::vector<std::string>{"original", "A", "D"}));
  EXPECT_EQ(rows[0].state, FileState::AsInstalled);
  EXPECT_EQ(rows[1].beneath, std::vector<std::string>{"no file"});
}

TEST_F(PatchSwitchTest, AMissingPatchOrANoChangesNothing) {
  auto before = g.snapshot("data");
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

TEST_F(PatchSwitchTest, ASwitchTheProgramEndedInIsFinishedAtTheNextStart) {
  // The program ended after C came off: the record names the target.
  g.prompter.expectQuestion(kRemoveQuestion, true);
  ASSERT_TRUE(removePatch(g.session, inUse, 2));
  IntentRecord r;
  r.set("operation", "use patches").set("count", 3L).set("patch1", "A").set("patch2", "D").set("patch3", "B");
  ASSERT_TRUE(r.write(g.fs, kPatchSwitchFile));

  g.prompter.expectQuestion("Using the patches a campaign last used (A, D, B) was interrupted: the program ended "
                            "before it was done. The patches in use are now: A, B. Finish it now?",
                            true);
  EXPECT_TRUE(resumePatchSwitch(g.session));
  EXPECT_EQ(readPatchList(g.fs), target);
  EXPECT_EQ(g.readText("..\\data\\x.dat"), "b's x");
  EXPECT_FALSE(g.exists(kPatchSwitchFile));
  EXPECT_FALSE(resumePatchSwitch(g.session));
}

}  // namespace
}  // namespace bv::test
