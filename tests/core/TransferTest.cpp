/*
 * Drives the date transfer over small game folders and checks what lands in simpatch. A fixture
 * lays out dated and seasonal key folders, sets the last and current dates in the session and runs
 * the transfer; the tests then look at the files, the prompter's events and the session. The last
 * and current dates together choose the window of sets, and delete lists act while the copying
 * goes on. Sets must be in place before the run, since the transfer reads them from disk.
 */
#include "core/Transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "CampaignFixtures.h"
#include "core/LastDate.h"
#include "core/Session.h"

namespace bv {
namespace {

using test::GameFolder;

// A game folder with dated and seasonal sets; every key folder holds <key>.txt and
// a shared same.dat that records which key was copied last.
struct TransferGame {
  GameFolder g;
  // Date checks are switched on here; a test that wants them off must clear the flag before it
  // calls run.
  TransferGame(std::vector<std::string> dated, std::vector<std::string> seasons) {
    g.session.prefs.dateChecks = true;
    for (const auto& k : dated) addKey("date\\" + k, k);
    for (const auto& k : seasons) addKey("seasons\\" + k, k);
  }
  void addKey(const std::string& folder, const std::string& key) {
    g.write(folder + "\\" + key + ".txt", key);
    g.write(folder + "\\same.dat", key);
  }
  // A last date of 0 lies before every key, so such a run takes in all dated sets up to the
  // current date.
  void run(GameDate last, GameDate current) {
    g.session.lastTransferDate = last;
    g.session.currentDate = current;
    transferForDate(g.session, current, CampaignState::Closed);
  }
  // Looks for the file named after the key, since same.dat is shared and would not tell the sets
  // apart.
  bool copied(const std::string& key) const { return g.exists(std::string(kSimPatch) + "\\" + key + ".txt"); }
  std::vector<std::string> copies() const {
    std::vector<std::string> out;
    // Picks the copy events out of the prompter's log in order; 18 is the length of the prefix,
    // which is cut off.
    for (const auto& e : g.prompter.events())
      if (e.rfind("progress: copying ", 0) == 0) out.push_back(e.substr(18));
    return out;
  }
};

TEST(CoreTransfer, ForwardsWindowIncludesBothEnds) {
  TransferGame t({"151201", "160101", "160315", "160601", "160701"}, {});
  t.run(160101, 160601);
  // Order matters as much as content: sets go from oldest to newest, so for a name they share the
  // newest set wins, here 160601.
  EXPECT_EQ(t.copies(), (std::vector<std::string>{
                            "date\\160101\\160101.txt to \\data\\simpatch", "date\\160101\\same.dat to \\data\\simpatch",
                            "date\\160315\\160315.txt to \\data\\simpatch", "date\\160315\\same.dat to \\data\\simpatch",
                            "date\\160601\\160601.txt to \\data\\simpatch", "date\\160601\\same.dat to \\data\\simpatch"}));
  EXPECT_FALSE(t.copied("151201"));
  EXPECT_FALSE(t.copied("160701"));
  EXPECT_EQ(t.g.readText("..\\data\\simpatch\\same.dat"), "160601");
  EXPECT_EQ(t.g.session.lastTransferDate, 160601);
  EXPECT_EQ(t.g.readText(kLastDateFile), " 160601 \r\n");
}

// Each part is one task over the files of its sets, and cannot be cancelled: the
// copied files have no older copies to go back to.
TEST(CoreTransfer, EachPartIsOneTaskOverItsFiles) {
  // The season key 0301 lies between 0101 and 0601 and gives 2 files. The dated keys 160101 and
  // 160315 give 4, and 160701 is past the current date.
  TransferGame t({"160101", "160315", "160701"}, {"0301"});
  t.run(160101, 160601);
  const auto& tasks = t.g.prompter.tasks();
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(tasks[0].text, "Transferring files for the correct season");
  EXPECT_EQ(tasks[0].steps, 2u);
  EXPECT_EQ(tasks[0].lastTotal, 2u);
  EXPECT_EQ(tasks[1].text, "Transferring files for the correct date");
  EXPECT_EQ(tasks[1].steps, 4u);
  // The last report is 3 of 4 because the count holds the files done before the current one,
  // starting at 0.
  EXPECT_EQ(tasks[1].lastDone, 3u);
  EXPECT_EQ(tasks[1].lastTotal, 4u);
  for (const auto& task : tasks) {
    EXPECT_FALSE(task.cancellable);
    EXPECT_TRUE(task.ended);
  }
}

TEST(CoreTransfer, BackwardsStartsAgainFromTheOldest) {
  TransferGame t({"151201", "160101", "160601", "161001"}, {});
  // The last date is later than the current one, so the lower end of the window falls away: 151201
  // is copied too, while 161001 stays out as later than 160601.
  t.run(170101, 160601);
  EXPECT_TRUE(t.copied("151201"));
  EXPECT_TRUE(t.copied("160101"));
  EXPECT_FALSE(t.copied("161001"));
  EXPECT_EQ(t.g.readText("..\\data\\simpatch\\same.dat"), "160601");
  EXPECT_EQ(t.g.session.lastTransferDate, 160601);
}

TEST(CoreTransfer, SeasonWindows) {
  TransferGame t({}, {"0301", "0601", "1101"});
  // Season keys compare by month and day: the window is 0115 to 0701, which holds 0301 and 0601
  // but not 1101.
  t.run(160115, 160701);
  EXPECT_TRUE(t.copied("0301"));
  EXPECT_TRUE(t.copied("0601"));
  EXPECT_FALSE(t.copied("1101"));

  // Across the year end without going backwards: 1215 .. 0105 is an empty window.
  TransferGame y({}, {"0101", "1220"});
  // Nothing is copied, yet the date still advances, as an empty window counts as a finished
  // transfer.
  y.run(161215, 170105);
  EXPECT_TRUE(y.copies().empty());
  EXPECT_EQ(y.g.session.lastTransferDate, 170105);
}

TEST(CoreTransfer, DateChecksOffCopiesNothingButReadsTheBackup) {
  TransferGame t({"160101"}, {"0101"});
  t.g.session.prefs.dateChecks = false;
  test::CampaignFileBuilder b;
  b.player.lastName = "Backup*";
  t.g.write(slotNames(0).backupFile, b.build());
  t.g.session.currentSlot = 0;
  // With the checks off neither the session's date nor the file changes, but the slot's backup is
  // still read. The star that ends the stored name comes back as a space.
  t.run(150901, 160601);
  EXPECT_TRUE(t.copies().empty());
  EXPECT_FALSE(t.copied("160101"));
  EXPECT_EQ(t.g.session.lastTransferDate, 150901);
  EXPECT_FALSE(t.g.exists(kLastDateFile));
  EXPECT_EQ(t.g.session.backup.lastName, "Backup ");
}

TEST(CoreTransfer, EqualDatesDoNothingAtAll) {
  TransferGame t({"160101"}, {"0101"});
  t.g.write(slotNames(0).backupFile, test::CampaignFileBuilder().build());
  t.g.session.currentSlot = 0;
  t.run(160601, 160601);
  EXPECT_TRUE(t.g.prompter.events().empty());
  // The backup file exists and the slot is set, so the empty name shows that equal dates return
  // before even the backup is read.
  EXPECT_EQ(t.g.session.backup.lastName, "");
}

TEST(CoreTransfer, DeleteListRemovesAnEarlierKeysFile) {
  TransferGame t({"160101", "170401"}, {});
  // The list arrives with the later set, when 160101.txt is already in simpatch. Its second line
  // names a file that does not exist, which must not disturb the run.
  t.g.write("date\\170401\\delfile.txt", std::string("160101.txt\r\nmissing.dat\r\n"));
  t.run(0, 170401);
  EXPECT_FALSE(t.copied("160101"));
  EXPECT_TRUE(t.copied("170401"));
  EXPECT_FALSE(t.g.exists(kDeleteList));
  const auto& e = t.g.prompter.events();
  EXPECT_NE(std::find(e.begin(), e.end(), "progress: deleting " + t.g.fs.nativePath("..\\data\\simpatch\\160101.txt")),
            e.end());
}

TEST(CoreTransfer, DeleteListAlreadyInSimpatchActsAfterTheFirstCopy) {
  TransferGame t({"160101"}, {});
  t.g.write("..\\data\\simpatch\\old.dat", std::string("old"));
  // 160101.txt does not exist when the run starts, so its absence afterwards shows that the list
  // acted after that copy and not before it.
  t.g.write(kDeleteList, std::string("old.dat\r\n160101.txt\r\n"));
  t.run(0, 160101);
  EXPECT_FALSE(t.g.exists("..\\data\\simpatch\\old.dat"));
  EXPECT_FALSE(t.copied("160101"));  // the first copy, deleted right after it
  EXPECT_TRUE(t.g.exists("..\\data\\simpatch\\same.dat"));
  EXPECT_FALSE(t.g.exists(kDeleteList));
}

TEST(CoreTransfer, EmptyDeleteListIsRemoved) {
  TransferGame t({}, {});
  t.g.write(kDeleteList, std::string());
  // The list is cleared even though this run copies nothing.
  t.g.session.prefs.dateChecks = false;
  t.run(0, 160101);
  EXPECT_FALSE(t.g.exists(kDeleteList));
}

TEST(CoreTransfer, TargetKeepsItsSpellingOnDisk) {
  TransferGame t({}, {});
  t.g.write("date\\160101\\PLANE.DAT", std::string("new"));
  t.g.write("..\\data\\simpatch\\plane.dat", std::string("old"));
  // The old file also loses its write permission, so the copy has to replace a read-only file
  // whose name differs in case.
  std::filesystem::permissions(t.g.real("..\\data\\simpatch\\plane.dat"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  t.run(0, 160101);
  EXPECT_EQ(t.g.fs.listFiles(kSimPatch), std::vector<std::string>{"plane.dat"});
  EXPECT_EQ(t.g.readText("..\\data\\simpatch\\plane.dat"), "new");
}

TEST(CoreTransfer, NamesThatLeaveSimpatchAreRefused) {
  TransferGame t({"160101"}, {});
  t.g.write("..\\outside.dat", std::string("keep"));
  t.g.write("..\\data\\keep.dat", std::string("keep"));
  // Four ways to leave the folder: climbing two levels, climbing one, a path from the root and a
  // drive letter.
  t.g.write("date\\160101\\delfile.txt",
            std::string("..\\..\\outside.dat\r\n..\\keep.dat\r\n\\etc\\x\r\nC:\\x\r\n"));
  // A dated set's file whose own name carries separators ("..\..\evil" on this system).
  std::filesystem::path odd = t.g.real("date\\160101");
  { std::ofstream(odd / "..\\..\\evil.dat") << "x"; }
  // Where that name leads when read as a path from the key folder: the program folder.
  t.g.write("evil.dat", std::string("x"));
  t.run(0, 160101);
  EXPECT_TRUE(t.g.exists("..\\outside.dat"));
  EXPECT_TRUE(t.g.exists("..\\data\\keep.dat"));
  EXPECT_FALSE(t.g.exists("..\\evil.dat"));
  EXPECT_FALSE(std::filesystem::exists(t.g.gameDir() / "evil.dat"));
  // The refused lines are gathered into a single message instead of one for each name.
  ASSERT_EQ(t.g.prompter.informs().size(), 1u);
  EXPECT_NE(t.g.prompter.informs()[0].find("..\\..\\outside.dat"), std::string::npos);
}

TEST(CoreTransfer, AtMostAHundredKeyFolders) {
  TransferGame t({}, {});
  // The keys run from 150801 to 150901 and all lie in the window, so just the limit can keep the
  // last one out. They are plain numbers: 150832 is no calendar day but still counts as a key.
  for (int i = 0; i < 101; ++i) t.addKey("date\\" + std::to_string(150801 + i), std::to_string(150801 + i));
  t.run(0, 160101);
  EXPECT_TRUE(t.copied("150900"));   // the 100th in name order
  EXPECT_FALSE(t.copied("150901"));  // the 101st
}

TEST(CoreTransfer, FoldersThatAreNoKeysAreIgnored) {
  TransferGame t({"160101"}, {});
  // The name is not a date key, so the folder is passed over while 160101 beside it is still
  // copied.
  t.g.write("date\\notes\\x.txt", std::string("x"));
  t.run(0, 160601);
  EXPECT_TRUE(t.copied("160101"));
  EXPECT_FALSE(t.g.exists("..\\data\\simpatch\\x.txt"));
}

}  // namespace
}  // namespace bv
