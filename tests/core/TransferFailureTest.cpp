// The date transfer when copies fail, simpatch is read-only, the program is
// stopped part-way, or a delete list points through a symbolic link.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/LastDate.h"
#include "core/Session.h"
#include "core/Transfer.h"
#include "support/FaultyFs.h"
#include "support/GameFolder.h"

namespace bv {
namespace {

namespace fs = std::filesystem;
using test::FaultyFs;
using test::FsOp;
using test::GameFolder;

// Dated sets 160101, 160315 and 160601 (two files each) and a season set 0301;
// the last transfer was on 160101.
void layOut(GameFolder& g) {
  // Each set holds one file named after its key and one same.dat shared by name, so the content of
  // same.dat in simpatch tells which set was copied last.
  for (const char* k : {"160101", "160315", "160601"}) {
    g.write(std::string("date\\") + k + "\\" + k + ".txt", k);
    g.write(std::string("date\\") + k + "\\same.dat", k);
  }
  g.write("seasons\\0301\\spring.dat", "spring");
  g.write(kLastDateFile, " 160101 \r\n");
}

// Runs a forward transfer from 160101 to 160601. The dates are put into the session directly, so
// the last-date file matters here only for what the transfer writes to it.
void transfer(Session& s) {
  s.prefs.dateChecks = true;
  s.lastTransferDate = 160101;
  s.currentDate = 160601;
  transferForDate(s, 160601, CampaignState::Closed);
}

// Maps each name in simpatch to its content, so that two runs can be compared as a whole, contents
// included.
std::map<std::string, std::string> simpatchFiles(const GameFolder& g) {
  std::map<std::string, std::string> out;
  for (const auto& n : g.fs.listFiles(kSimPatch)) out[n] = g.readText(std::string(kSimPatch) + "\\" + n);
  return out;
}

TEST(TransferFailures, CopiesThatFailAreNamedOnceAndTheDateIsTriedAgain) {
  GameFolder g;
  layOut(g);
  FaultyFs fs(g.programDir());
  // The fault hits both files of the middle set; the sets before and after it can still be copied.
  fs.fail(FsOp::Copy, "160315/", "no space left on device");
  Session s(fs, g.prompter, g.launcher);
  transfer(s);
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_EQ(g.prompter.informs()[0],
            "These files could not be copied into " + fs.nativePath(kSimPatch) +
                "; they will be copied again at the next transfer:\n" + fs.nativePath("date\\160315\\160315.txt") +
                " (no space left on device)\n" + fs.nativePath("date\\160315\\same.dat") +
                " (no space left on device)");
  // After a failed copy the date stays in the file and in the session, so the next transfer covers
  // the same window again. The record is gone, since this run ended normally and has nothing to
  // resume.
  EXPECT_EQ(g.readText(kLastDateFile), " 160101 \r\n");
  EXPECT_EQ(s.lastTransferDate, 160101);
  EXPECT_FALSE(g.exists(kTransferRecordFile));

  g.prompter.clear();
  // The folder's own session works without the injected fault, so the same window now completes
  // and the date moves on.
  transfer(g.session);
  EXPECT_TRUE(g.prompter.informs().empty());
  EXPECT_EQ(g.readText("..\\data\\simpatch\\160315.txt"), "160315");
  EXPECT_EQ(g.readText(kLastDateFile), " 160601 \r\n");
}

// Without its record a crash part-way could not be finished: nothing is copied.
TEST(TransferFailures, ATransferWhoseRecordCannotBeWrittenDoesNotStart) {
  GameFolder g;
  layOut(g);
  FaultyFs fs(g.programDir());
  fs.fail(FsOp::WriteWhole, kTransferRecordFile, "no space left on device");
  Session s(fs, g.prompter, g.launcher);
  transfer(s);
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{"The files for the campaign date were not copied into " +
                                     fs.nativePath(kSimPatch) + ": " + fs.nativePath(kTransferRecordFile) +
                                     " could not be written (no space left on device). Nothing has been changed."});
  // Not one copy was attempted, which is what makes the message's "Nothing has been changed" true.
  EXPECT_EQ(fs.calls(FsOp::Copy), 0);
  EXPECT_TRUE(simpatchFiles(g).empty());
  EXPECT_EQ(g.readText(kLastDateFile), " 160101 \r\n");
  EXPECT_EQ(s.lastTransferDate, 160101);
}

TEST(TransferFailures, AReadOnlySimpatchIsReportedAndTheDateIsNotAdvanced) {
  GameFolder g;
  layOut(g);
  // Read and execute stay set so the folder can still be listed; just writing is taken away. The
  // rights come back before the checks.
  fs::permissions(g.real(kSimPatch), fs::perms::owner_read | fs::perms::owner_exec);
  transfer(g.session);
  fs::permissions(g.real(kSimPatch), fs::perms::owner_all);
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{"The folder " + g.fs.nativePath(kSimPatch) +
                                     " is read-only, so the files for the campaign date could not be copied into "
                                     "it. They will be copied once it can be written."});
  EXPECT_TRUE(simpatchFiles(g).empty());
  EXPECT_EQ(g.readText(kLastDateFile), " 160101 \r\n");
}

// A first run without faults counts the changes to the disk and keeps the finished simpatch. Then,
// for each n below that count, a fresh folder is stopped after n changes and started again, and
// must end with the same files and date.
TEST(TransferFailures, ATransferStoppedAtAnyStepIsFinishedAtTheNextStart) {
  std::map<std::string, std::string> after;
  int changes = 0;
  {
    GameFolder g;
    layOut(g);
    FaultyFs fs(g.programDir());
    Session s(fs, g.prompter, g.launcher);
    transfer(s);
    after = simpatchFiles(g);
    changes = fs.changes();
    ASSERT_EQ(g.readText(kLastDateFile), " 160601 \r\n");
  }
  // Keeps the loop from passing with too few steps: the three dated sets alone bring six files,
  // and the season set adds one.
  ASSERT_GT(changes, 6);
  for (int n = 0; n < changes; ++n) {
    SCOPED_TRACE("crash before change " + std::to_string(n));
    GameFolder g;
    layOut(g);
    {
      // The faulty file system and its session live in this inner block, so nothing held in memory
      // reaches the restart; it has just what is on disk.
      FaultyFs fs(g.programDir());
      fs.crashAfter(n);
      Session s(fs, g.prompter, g.launcher);
      EXPECT_THROW(transfer(s), test::SimulatedCrash);
    }
    // Until every copy has arrived, the last-transfer date stays where it was.
    if (simpatchFiles(g) != after) {
      EXPECT_EQ(g.readText(kLastDateFile), " 160101 \r\n");
    }
    // Whether the record file exists decides the path: with it the user is asked to finish,
    // without it there is nothing to resume.
    bool recorded = g.exists(kTransferRecordFile);
    g.prompter.clear();
    registerTransferResumer(g.session.journal);
    if (recorded)
      g.prompter.expectChoice("The file transfer for the campaign date was interrupted", {"Finish", "Leave It"},
                              "Finish");
    EXPECT_EQ(resumeTransfer(g.session), recorded);
    if (!recorded) transfer(g.session);  // stopped before anything was copied: the next refresh does it
    EXPECT_EQ(simpatchFiles(g), after);
    EXPECT_EQ(g.readText(kLastDateFile), " 160601 \r\n");
    EXPECT_FALSE(g.exists(kTransferRecordFile));
  }
}

TEST(TransferFailures, ADeleteListCannotReachOutThroughASymbolicLink) {
  GameFolder g;
  layOut(g);
  g.write("..\\outside\\precious.dat", "keep me");
  // The listed name holds no "..", so its text alone looks as if it stays inside simpatch; the
  // link is what leads out.
  fs::create_directory_symlink(g.real("..\\outside"), g.real(kSimPatch) / "away");
  g.write("date\\160601\\delfile.txt", "away\\precious.dat\r\n160101.txt\r\n");
  transfer(g.session);
  EXPECT_EQ(g.readText("..\\outside\\precious.dat"), "keep me");
  // One refused line does not stop the list: 160101.txt, copied earlier in this run, is still
  // deleted by the line after it.
  EXPECT_FALSE(g.exists("..\\data\\simpatch\\160101.txt"));
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{"delfile.txt names files outside " + g.fs.nativePath(kSimPatch) +
                                     "; they were not deleted:\naway\\precious.dat"});
}

}  // namespace
}  // namespace bv
