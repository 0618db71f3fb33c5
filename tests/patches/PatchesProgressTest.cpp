// Progress of the patch operations over many files: each is one task with its files
// done of all, and an Add cancelled at any step leaves the game as it was.

#include <gtest/gtest.h>

#include "patches/Backup.h"
#include "patches/PatchFiles.h"
#include "patches/PatchManager.h"
#include "patches/PatchPlan.h"
#include "PatchesFixture.h"

namespace bv::test {
namespace {

using Snapshot = std::map<std::string, std::string>;

// Patch P replaces two game files, brings two new ones in a new folder and stages a
// dated file (whose notice is shown part-way); E is in use.
void layOut(PatchesGame& g) {
  g.write("..\\data\\sky.dat", "original sky");
  g.write("..\\data\\shellpat\\plane.bmp", "original plane");
  g.patchFile("E", "sky.dat", "sky of E");
  g.patchFile("P", "sky.dat", "sky of P");
  g.patchFile("P", "shellpat\\plane.bmp", "plane of P");
  g.patchFile("P", "shellpat\\new.bmp", "new of P");
  g.patchFile("P", "fresh\\one.dat", "one of P");
  g.patchFile("P", "date\\160101\\front.dat", "front of P");
  g.write("lastdate.txt", " 0 \r\n");
  g.write("ptchlist.txt", "E\r\n");
}

// Every file below the game folder but the patches themselves.
Snapshot gameFiles(const PatchesGame& g) {
  Snapshot out = g.snapshot();
  std::erase_if(out, [](const auto& kv) { return kv.first.rfind("bv11/patches/", 0) == 0; });
  return out;
}

std::size_t fileSteps(const PatchPlan& plan) {
  std::size_t n = 0;
  for (const auto& st : plan.steps) n += st.kind != PatchStep::Kind::Notice;
  return n;
}

TEST(PatchesProgress, AnAddCancelledAtAnyStepIsUndoneWhole) {
  std::size_t total = 0;
  {
    PatchesGame g;
    layOut(g);
    total = fileSteps(planAdd(g.fs, {"E"}, "P"));
  }
  ASSERT_GE(total, 5u);
  // Cancel before the first copy, after each, and at the last report (all copied,
  // nothing listed yet).
  for (std::size_t at = 1; at <= total + 1; ++at) {
    SCOPED_TRACE("cancelled at step " + std::to_string(at));
    PatchesGame g;
    layOut(g);
    const Snapshot before = gameFiles(g);
    std::vector<std::string> inUse = {"E"};
    g.prompter.expectQuestion(addQuestion(g.session, "P"), true).cancelAtStep(at);
    EXPECT_FALSE(addPatch(g.session, inUse, "P"));
    EXPECT_EQ(gameFiles(g), before);
    EXPECT_FALSE(g.exists("..\\data\\fresh")) << "the new folder stayed";
    EXPECT_EQ(inUse, std::vector<std::string>{"E"});
    EXPECT_FALSE(g.exists("patchundo"));
    EXPECT_FALSE(g.exists("patchop.txt"));
    for (const auto& text : g.prompter.informs())
      EXPECT_EQ(text.find("could not"), std::string::npos) << "a cancel told as a failure: " << text;
    ASSERT_EQ(g.prompter.tasks().size(), 1u);
    const auto& task = g.prompter.tasks()[0];
    EXPECT_EQ(task.text, "Adding the patch P");
    EXPECT_TRUE(task.cancellable);
    EXPECT_TRUE(task.cancelled);
    EXPECT_TRUE(task.ended);
    EXPECT_EQ(task.steps, at) << "the Add went on after the cancel";
  }
}

TEST(PatchesProgress, AddAndRemoveTellEveryFileDoneOfAll) {
  PatchesGame g;
  layOut(g);
  std::vector<std::string> inUse = {"E"};
  const std::size_t addSteps = fileSteps(planAdd(g.fs, inUse, "P"));
  g.prompter.expectQuestion(addQuestion(g.session, "P"), true);
  ASSERT_TRUE(addPatch(g.session, inUse, "P"));
  const std::size_t removeSteps = fileSteps(planRemove(g.fs, {"E"}, "P"));
  g.prompter.expectQuestion(kRemoveQuestion, true);
  ASSERT_TRUE(removePatch(g.session, inUse, 1));

  const auto& tasks = g.prompter.tasks();
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(tasks[0].text, "Adding the patch P");
  EXPECT_EQ(tasks[0].lastDone, addSteps);
  EXPECT_EQ(tasks[0].lastTotal, addSteps);
  EXPECT_EQ(tasks[0].steps, addSteps + 1);
  // A Remove cannot be taken back half-way: its files are gone once deleted.
  EXPECT_EQ(tasks[1].text, "Removing the patch P");
  EXPECT_FALSE(tasks[1].cancellable);
  EXPECT_EQ(tasks[1].lastDone, removeSteps);
  EXPECT_EQ(tasks[1].lastTotal, removeSteps);
  for (const auto& t : tasks) EXPECT_TRUE(t.ended);
}

TEST(PatchesProgress, BackupAndRestoreCountEveryFileTheyLookAt) {
  PatchesGame g;
  g.session.prefs.backupsPerformed = false;
  g.write("..\\data\\sky.dat", "sky");
  g.write("..\\data\\huge.dat", std::string(kBackupSizeLimit, 'h'));  // looked at, not copied
  g.write("..\\data\\simpatch\\gun.wav", "gun");
  g.write("..\\data\\shellpat\\plane.bmp", "plane");
  g.prompter.expectQuestion(kBackupQuestion, true);
  ASSERT_TRUE(backupGameFiles(g.session));
  g.prompter.expectQuestion(kRestoreQuestion, true);
  ASSERT_TRUE(restoreGameFiles(g.session, false));

  const auto& tasks = g.prompter.tasks();
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(tasks[0].text, "Backing up the game's files");
  // Four data files and the six shell music files, found or not.
  EXPECT_EQ(tasks[0].steps, 4u + std::size(kMusicFiles));
  EXPECT_EQ(tasks[0].lastTotal, 4u + std::size(kMusicFiles));
  EXPECT_EQ(tasks[1].text, "Restoring the game's files");
  EXPECT_EQ(tasks[1].steps, 4u);
  EXPECT_EQ(tasks[1].lastDone, 3u);
  EXPECT_EQ(tasks[1].lastTotal, 4u);
  for (const auto& t : tasks) {
    EXPECT_FALSE(t.cancellable);
    EXPECT_TRUE(t.ended);
  }
}

}  // namespace
}  // namespace bv::test
