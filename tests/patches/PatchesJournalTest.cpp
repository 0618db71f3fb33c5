// Patch records found at start: an Add that failed is only ever undone, a second
// fault during the recovery leaves the patch installed and listed or removed and
// unlisted (and says which), and a record is never acted on without the user.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/OperationJournal.h"
#include "core/Session.h"
#include "patches/PatchFiles.h"
#include "patches/PatchManager.h"
#include "PatchesFixture.h"
#include "support/FaultyFs.h"

namespace bv::test {
namespace {

namespace fs = std::filesystem;
using Snapshot = std::map<std::string, std::string>;

void layOut(PatchesGame& g) {
  g.write("..\\data\\sky.dat", "original sky");
  g.write("..\\data\\shellpat\\plane.bmp", "original plane");
  g.patchFile("P", "sky.dat", "sky of P");
  g.patchFile("P", "shellpat\\plane.bmp", "plane of P");
  g.patchFile("P", "shellpat\\new.bmp", "new of P");
  g.write("lastdate.txt", " 0 \r\n");
  g.write("ptchlist.txt", "E\r\n");
  g.patchFile("E", "other.dat", "other of E");
}

Snapshot gameFiles(const PatchesGame& g) {
  Snapshot out;
  for (auto& [p, c] : g.snapshot("data")) out[p] = c;
  return out;
}

bool listsP(PatchesGame& g) {
  auto l = readPatchList(g.fs);
  return std::find(l.begin(), l.end(), "P") != l.end();
}

// Answers Yes, and every choice with the box's default (Finish where offered).
struct AnswersDefault : RecordingPrompter {
  bool ask(const std::string&, const std::string&, const std::string&) override { return true; }
  int choose(const std::string& text, const std::string&, const std::vector<std::string>&, int def) override {
    chosen.push_back(text);
    return def;
  }
  std::vector<std::string> chosen;
};

bool contains(const std::vector<std::string>& texts, const std::string& part) {
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

TEST(PatchesJournal, AFailedAddThatCouldNotBeUndoneWholeIsOnlyUndoneAtTheNextStart) {
  PatchesGame g;
  layOut(g);
  const Snapshot before = gameFiles(g);
  {
    FaultyFs fs(g.programDir());
    fs.fail(FsOp::Copy, "new.bmp", "no space left on device");  // the Add fails ...
    fs.fail(FsOp::Move, "sky.dat", "input/output error");        // ... and sky.dat cannot be put back
    Session s(fs, g.prompter, g.launcher);
    s.prefs.backupsPerformed = true;
    std::vector<std::string> inUse = {"E"};
    g.prompter.expectQuestion(addQuestion(s, "P"), true);
    EXPECT_FALSE(addPatch(s, inUse, "P"));
  }
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_NE(g.prompter.informs()[0].find("putting them back is tried again at the next start"), std::string::npos);
  auto record = readOperationRecord(g.fs, kPatchOperationFile);
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->undoPending());
  EXPECT_FALSE(listsP(g));

  // Opening Patches and Files again, or the next start: undo or leave, never finish.
  g.prompter.clear();
  registerPatchResumer(g.session.journal);
  g.prompter.expectChoice("Adding the patch P was interrupted: the program ended before it was done. It had failed",
                          {"Undo", "Leave It"}, "Leave It");
  EXPECT_TRUE(resumePatchOperation(g.session));
  EXPECT_TRUE(g.exists(kPatchOperationFile));
  g.prompter.expectChoice("Adding the patch P was interrupted", {"Undo", "Leave It"}, "Undo");
  g.session.journal.resumeAll(g.session);
  EXPECT_EQ(gameFiles(g), before);
  EXPECT_FALSE(listsP(g));
  EXPECT_FALSE(g.exists(kPatchOperationFile));
  EXPECT_FALSE(g.exists(kPatchKeepFolder));
  EXPECT_FALSE(contains(g.prompter.informs(), "finished"));
  EXPECT_TRUE(contains(g.prompter.informs(), "It has been undone"));
}

// A kill at every step of an Add, then a recovery that meets a second fault: a full
// disk, or a read-only ptchlist.txt. The patch ends installed and listed, or removed
// and unlisted, and the message says which.
TEST(PatchesJournal, ASecondFaultDuringTheRecoveryLeavesThePatchWholeOrGone) {
  Snapshot before, after;
  int changes = 0;
  {
    PatchesGame g;
    layOut(g);
    before = gameFiles(g);
    FaultyFs fs(g.programDir());
    AnswersDefault yes;
    Session s(fs, yes, g.launcher);
    s.prefs.backupsPerformed = true;
    std::vector<std::string> inUse = {"E"};
    ASSERT_TRUE(addPatch(s, inUse, "P"));
    after = gameFiles(g);
    changes = fs.changes();
  }
  int recovered = 0;
  for (bool fullDisk : {true, false}) {
    for (int n = 0; n < changes; ++n) {
      SCOPED_TRACE((fullDisk ? "full disk, crash before change " : "read-only list, crash before change ") +
                   std::to_string(n));
      PatchesGame g;
      layOut(g);
      {
        FaultyFs fs(g.programDir());
        fs.crashAfter(n);
        AnswersDefault yes;
        Session s(fs, yes, g.launcher);
        s.prefs.backupsPerformed = true;
        std::vector<std::string> inUse = {"E"};
        EXPECT_THROW(addPatch(s, inUse, "P"), SimulatedCrash);
      }
      if (!g.exists(kPatchOperationFile)) continue;
      ++recovered;
      FaultyFs fs(g.programDir());
      if (fullDisk) {
        fs.fail(FsOp::WriteWhole, "", "no space left on device");
        fs.fail(FsOp::Copy, "", "no space left on device");
        fs.fail(FsOp::Keep, "", "no space left on device");
      } else {
        fs::permissions(g.real(kPatchListFile), fs::perms::owner_read);
      }
      AnswersDefault prompter;
      Session s(fs, prompter, g.launcher);
      registerPatchResumer(s.journal);
      s.journal.resumeAll(s);
      fs::permissions(g.real(kPatchListFile), fs::perms::owner_read | fs::perms::owner_write);
      ASSERT_EQ(prompter.chosen.size(), 1u);
      const bool listed = listsP(g);
      const Snapshot now = gameFiles(g);
      if (listed) {
        EXPECT_EQ(now, after) << "listed, but its files are not all in place";
        EXPECT_TRUE(contains(prompter.informs(), "It has now been finished."));
      } else {
        EXPECT_EQ(now, before) << "unlisted, but files of it are still in the game";
        EXPECT_FALSE(contains(prompter.informs(), "finished."));
        EXPECT_TRUE(contains(prompter.informs(), "undone"));
      }
    }
  }
  EXPECT_GT(recovered, 4);
}

// A record of an Add the user never confirmed in this run (left by a crash, or put
// there by hand): it is asked about, and nothing happens without the answer.
TEST(PatchesJournal, AnAddRecordIsNeverRunWithoutTheUsersAnswer) {
  PatchesGame g;
  layOut(g);
  const Snapshot before = gameFiles(g);
  registerPatchResumer(g.session.journal);

  g.write(kPatchOperationFile, "operation=add\r\npatch=P\r\n");  // the earlier form: no checks possible
  g.prompter.expectChoice("An unfinished operation left its record", {"Delete Record", "Leave It"}, "Leave It");
  g.session.journal.resumeAll(g.session);
  EXPECT_EQ(gameFiles(g), before);
  EXPECT_TRUE(g.exists(kPatchOperationFile));
  EXPECT_FALSE(listsP(g));

  // A well-formed record whose patch has changed since: refused, and deleted on request.
  g.write(kPatchOperationFile, "operation=add\r\ntitle=Adding the patch P\r\nstate=running\r\npatch=P\r\n"
                               "plan=3:48:0123456789abcdef\r\n");
  g.prompter.expectChoice("An unfinished operation (Adding the patch P) left its record",
                          {"Delete Record", "Leave It"}, "Delete Record");
  g.session.journal.resumeAll(g.session);
  EXPECT_EQ(gameFiles(g), before);
  EXPECT_FALSE(g.exists(kPatchOperationFile));

  // A genuine record (an Add killed part-way): asked about; left alone, it stays.
  {
    FaultyFs fs(g.programDir());
    fs.crashAfter(5);
    AnswersDefault yes;
    Session s(fs, yes, g.launcher);
    s.prefs.backupsPerformed = true;
    std::vector<std::string> inUse = {"E"};
    EXPECT_THROW(addPatch(s, inUse, "P"), SimulatedCrash);
  }
  ASSERT_TRUE(g.exists(kPatchOperationFile));
  const Snapshot mid = gameFiles(g);
  g.prompter.expectChoice("Adding the patch P was interrupted", {"Finish", "Undo", "Leave It"}, "Leave It");
  g.session.journal.resumeAll(g.session);
  EXPECT_EQ(gameFiles(g), mid);
  EXPECT_FALSE(listsP(g));

  // While it is there, no other Add or Remove starts.
  std::vector<std::string> inUse = {"E"};
  g.prompter.expectQuestion(addQuestion(g.session, "P"), true);
  g.prompter.clear();
  EXPECT_FALSE(addPatch(g.session, inUse, "P"));
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_EQ(g.prompter.informs()[0].rfind("The patch P could not be added: an earlier operation (Adding the patch P) "
                                          "was interrupted",
                                          0),
            0u);
  EXPECT_EQ(gameFiles(g), mid);

  g.prompter.expectChoice("Adding the patch P was interrupted", {"Finish", "Undo", "Leave It"}, "Undo");
  g.session.journal.resumeAll(g.session);
  EXPECT_EQ(gameFiles(g), before);
  EXPECT_FALSE(g.exists(kPatchOperationFile));
}

TEST(PatchesJournal, AHugePatchListIsReadBoundedAndNeverWrittenOver) {
  PatchesGame g;
  layOut(g);
  g.write("ptchlist.txt", "E\r\n");
  fs::resize_file(g.real("ptchlist.txt"), 1ull << 30);  // sparse: NULs after "E"
  auto inUse = readPatchList(g.fs);
  ASSERT_FALSE(inUse.empty());
  EXPECT_EQ(inUse[0], "E");
  g.prompter.clear();
  EXPECT_FALSE(addPatch(g.session, inUse, "P"));
  EXPECT_EQ(fs::file_size(g.real("ptchlist.txt")), 1ull << 30);
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_NE(g.prompter.informs()[0].find("is far longer than a list of patches can be"), std::string::npos);
}

}  // namespace
}  // namespace bv::test
