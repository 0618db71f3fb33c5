/*
 * Runs patch adds and removals against a game folder built for the test, then checks the files,
 * the in-use list, the messages and the date reset. The prompter must be told which question to
 * expect, and its answer, before the call that asks it. Both operations take the same in-use list
 * and change it as they succeed, so its order decides whose copy of a shared file the game holds.
 * A removal looks for a replacement in the newest remaining patch, then in rbbackup, and otherwise
 * deletes the file. Files under date or seasons go to folders beside the program instead of into
 * data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>

#include "core/LastDate.h"
#include "patches/PatchFiles.h"
#include "patches/PatchManager.h"
#include "PatchesFixture.h"

namespace bv::test {
namespace {

// What an operation changed in the game and the staging folders (the program's
// own list files aside).
std::set<std::string> gameChanges(const std::map<std::string, std::string>& before,
                                  const std::map<std::string, std::string>& after) {
  // Snapshot keys are relative to the game folder, so the program's own files carry the bv11/
  // prefix. Erasing a key that is not in the set does nothing, so an unchanged list file is no
  // problem.
  auto c = changedPaths(before, after);
  c.erase("bv11/ptchlist.txt");
  c.erase("bv11/lastdate.txt");
  return c;
}

// GoogleTest builds a new fixture object for each test, so no patch, file or list entry carries
// over from one test to the next.
class PatchesManager : public ::testing::Test {
 protected:
  // The question is queued first because addPatch asks it during the call. A failed ASSERT here
  // leaves this helper, not the test that called it.
  void add(const std::string& name) {
    g.prompter.expectQuestion(addQuestion(g.session, name), true);
    ASSERT_TRUE(addPatch(g.session, inUse, name));
  }
  // Turns the name into the row that removePatch expects. A name that is not in the list leaves
  // the row at -1, which removePatch refuses, so the ASSERT reports it.
  void remove(const std::string& name) {
    g.prompter.expectQuestion(kRemoveQuestion, true);
    int row = -1;
    for (std::size_t i = 0; i < inUse.size(); ++i)
      if (inUse[i] == name) row = static_cast<int>(i);
    ASSERT_TRUE(removePatch(g.session, inUse, row));
  }

  // Its constructor sets backupsPerformed, so ordinary adds do not bring up the kNotBackedUp
  // message.
  PatchesGame g;
  // Patches in the order they were added, newest last. An index into it is the row given to
  // removePatch.
  std::vector<std::string> inUse;
};

TEST_F(PatchesManager, LaterPatchWinsAndRemovalsPutBackTheRightCopy) {
  g.write("..\\data\\shellpat\\plane.bmp", "original");
  // The last removal takes the original from here; without a backup the file would be deleted
  // instead.
  g.write("rbbackup\\data\\shellpat\\plane.bmp", "original");
  g.patchFile("EARLY", "shellpat\\plane.bmp", "early");
  g.patchFile("LATE", "shellpat\\plane.bmp", "late");

  add("EARLY");
  add("LATE");
  EXPECT_EQ(g.readText("..\\data\\shellpat\\plane.bmp"), "late");
  EXPECT_EQ(g.readText("ptchlist.txt"), "EARLY\r\nLATE\r\n");

  remove("LATE");
  EXPECT_EQ(g.readText("..\\data\\shellpat\\plane.bmp"), "early");

  // Adding LATE again puts it after EARLY, so the next removal takes away the older of the two
  // while the newer one still owns the file.
  add("LATE");
  remove("EARLY");  // the later patch, still in use, supplies its copy again
  EXPECT_EQ(g.readText("..\\data\\shellpat\\plane.bmp"), "late");
  EXPECT_EQ(readPatchList(g.fs), std::vector<std::string>{"LATE"});

  remove("LATE");
  EXPECT_EQ(g.readText("..\\data\\shellpat\\plane.bmp"), "original");
  EXPECT_EQ(g.readText("ptchlist.txt"), "");
  const auto& ev = g.prompter.events();
  EXPECT_NE(std::find(ev.begin(), ev.end(), "ask[Add Patch]: " + addQuestion(g.session, "LATE")), ev.end());
  EXPECT_NE(std::find(ev.begin(), ev.end(), std::string("ask[Remove Patch]: ") + kRemoveQuestion), ev.end());
}

TEST_F(PatchesManager, RemovingTheOnlyPatchRestoresBackupsAndDeletesTheRest) {
  g.write("..\\data\\sky.dat", "original sky");
  g.write("rbbackup\\data\\sky.dat", "original sky");
  g.patchFile("P", "sky.dat", "patched sky");        // directly in the patch: ..\data
  g.patchFile("P", "extra.dat", "new file");
  g.patchFile("P", "newsub\\deep.dat", "new folder");  // a folder the game lacks is created
  add("P");
  EXPECT_EQ(g.readText("..\\data\\sky.dat"), "patched sky");
  EXPECT_EQ(g.readText("..\\data\\extra.dat"), "new file");
  EXPECT_EQ(g.readText("..\\data\\newsub\\deep.dat"), "new folder");

  remove("P");
  EXPECT_EQ(g.readText("..\\data\\sky.dat"), "original sky");
  EXPECT_FALSE(g.exists("..\\data\\extra.dat"));
  EXPECT_FALSE(g.exists("..\\data\\newsub\\deep.dat"));
  // A patch without dated files is added and removed without any message.
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{});
}

TEST_F(PatchesManager, DatePatchIsOnlyStagedAndItsRemovalCleansSimpatch) {
  // Dated files are matched to simpatch by file name, without the date folder: date\160101\a.dat
  // stands for simpatch\a.dat. On removal a.dat comes from OTHER, b.dat from the backup, and c.dat
  // has no source.
  g.write("..\\data\\simpatch\\a.dat", "from the transfer");
  g.write("..\\data\\simpatch\\b.dat", "from the transfer");
  g.write("rbbackup\\data\\simpatch\\b.dat", "backed up b");
  g.patchFile("OTHER", "simpatch\\a.dat", "other's a");
  g.patchFile("DATED", "date\\160101\\a.dat", "dated a");
  g.patchFile("DATED", "Date\\170401\\b.dat", "dated b");
  g.patchFile("DATED", "date\\170401\\c.dat", "dated c");
  add("OTHER");
  // Taken after OTHER is in, so any difference later could come from DATED alone.
  auto dataBefore = g.snapshot("data");
  add("DATED");
  EXPECT_EQ(g.snapshot("data"), dataBefore);
  EXPECT_EQ(g.readText("date\\160101\\a.dat"), "dated a");
  EXPECT_EQ(g.readText("date\\170401\\b.dat"), "dated b");

  // Drops what the adds recorded, so the comparison below sees just the removal's message.
  g.prompter.clear();
  remove("DATED");
  EXPECT_EQ(g.readText("..\\data\\simpatch\\a.dat"), "other's a");
  EXPECT_EQ(g.readText("..\\data\\simpatch\\b.dat"), "backed up b");
  EXPECT_FALSE(g.exists("..\\data\\simpatch\\c.dat"));
  EXPECT_FALSE(g.exists("date\\160101\\a.dat"));
  EXPECT_FALSE(g.exists("date\\170401\\c.dat"));
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{"Files from this patch that are contained in the subdirectories of " +
                                     shownPath(g.fs, "DATE") +
                                     " will be deleted. They also will be deleted from the DATA\\SIMPATCH "
                                     "directory and replaced with any previous patch or backed up RB files.."});
}

TEST_F(PatchesManager, StagedFileOfAnEarlierPatchComesBack) {
  // Both patches stage the same file and there is no backup, so the copy that returns can come
  // from A's own folder alone.
  g.patchFile("A", "seasons\\1101\\snow.bmp", "a's snow");
  g.patchFile("B", "seasons\\1101\\snow.bmp", "b's snow");
  add("A");
  add("B");
  EXPECT_EQ(g.readText("seasons\\1101\\snow.bmp"), "b's snow");
  remove("B");
  EXPECT_EQ(g.readText("seasons\\1101\\snow.bmp"), "a's snow");
}

TEST_F(PatchesManager, ReadOnlyFilesAndOtherLetterCasesAreReplaced) {
  // The three spellings must resolve to this one file. On a case-sensitive file system a plain
  // copy would create a second file beside it, which the listing below would show.
  g.write("..\\data\\SHELLPAT\\Plane.BMP", "original");
  std::filesystem::permissions(g.real("..\\data\\shellpat\\plane.bmp"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  g.patchFile("A", "Shellpat\\PLANE.bmp", "a");
  g.patchFile("B", "shellpat\\plane.bmp", "b");
  add("A");
  add("B");
  remove("B");
  EXPECT_EQ(g.fs.listFiles("..\\data\\shellpat"), std::vector<std::string>{"Plane.BMP"});
  EXPECT_EQ(g.readText("..\\data\\shellpat\\plane.bmp"), "a");

  // Made read-only again so that the deletion meets a write-protected file too, not just the
  // replacement.
  std::filesystem::permissions(g.real("..\\data\\shellpat\\plane.bmp"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  // No backup was made here and no other patch supplies the file, so removal deletes it.
  remove("A");
  EXPECT_FALSE(g.exists("..\\data\\shellpat\\plane.bmp"));
}

TEST_F(PatchesManager, PatchInUseIsRefusedWithOnlyTheDateReset) {
  g.patchFile("P", "x.dat", "patched");
  add("P");
  // Set in the file and in the session, so that the reset to 0 can be seen in both places.
  writeLastDate(g.fs, 160101);
  g.session.lastTransferDate = 160101;
  // Differs from the patch's copy, so a refused add that still copied would be noticed.
  g.write("..\\data\\x.dat", "changed since");
  g.prompter.clear();

  EXPECT_FALSE(addPatch(g.session, inUse, "p"));  // letter case does not make it another folder
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{alreadyInstalledMessage("p")});
  EXPECT_EQ(readLastDate(g.fs), 0);
  EXPECT_EQ(g.session.lastTransferDate, 0);
  EXPECT_EQ(g.readText("..\\data\\x.dat"), "changed since");
  EXPECT_EQ(g.readText("ptchlist.txt"), "P\r\n");
}

TEST_F(PatchesManager, MissingSelectionsAndRefusals) {
  g.patchFile("P", "x.dat", "patched");
  writeLastDate(g.fs, 160101);
  EXPECT_FALSE(addPatch(g.session, inUse, ""));
  EXPECT_EQ(readLastDate(g.fs), 160101);  // no selection: not even the reset

  g.session.prefs.backupsPerformed = false;
  // The user answers No, yet the date is reset: that happens before the answer can stop the add.
  g.prompter.expectQuestion(addQuestion(g.session, "P"), false);
  EXPECT_FALSE(addPatch(g.session, inUse, "P"));
  EXPECT_EQ(readLastDate(g.fs), 0);
  EXPECT_FALSE(g.exists("..\\data\\x.dat"));
  EXPECT_TRUE(inUse.empty());

  writeLastDate(g.fs, 160101);
  // Row -1 means nothing is selected. Unlike an add with an empty name, this still resets the
  // date.
  EXPECT_FALSE(removePatch(g.session, inUse, -1));
  EXPECT_EQ(readLastDate(g.fs), 0);
  EXPECT_EQ(g.prompter.informs(), (std::vector<std::string>{kSelectPatchToAdd, kNotBackedUp, kSelectPatchToRemove}));
}

TEST_F(PatchesManager, InUseListSkipsBlankLinesAndAnUnfinishedLastLine) {
  // HALF has no line end, so it does not count as an entry. The add must drop it; appending
  // straight after it would yield HALFTHIRD.
  g.write("ptchlist.txt", "\r\nFIRST\r\n\r\nSECOND\r\nHALF");
  EXPECT_EQ(readPatchList(g.fs), (std::vector<std::string>{"FIRST", "SECOND"}));
  g.patchFile("THIRD", "t.dat", "t");
  inUse = readPatchList(g.fs);
  add("THIRD");
  EXPECT_EQ(readPatchList(g.fs), (std::vector<std::string>{"FIRST", "SECOND", "THIRD"}));
}

TEST_F(PatchesManager, QuestionDetailsListWhatChangesAndAgreeWithTheResult) {
  g.write("..\\data\\orig.dat", "original");
  g.write("..\\data\\shellpat\\shared.bmp", "original");
  g.write("rbbackup\\data\\orig.dat", "original");
  g.patchFile("A", "shellpat\\shared.bmp", "a");
  g.patchFile("B", "shellpat\\shared.bmp", "b");
  g.patchFile("B", "orig.dat", "b");
  g.patchFile("B", "fresh.dat", "b");
  g.patchFile("B", "date\\160101\\d.dat", "b");
  add("A");

  auto before = g.snapshot();
  g.prompter.expectQuestion(addQuestion(g.session, "B"), true);
  ASSERT_TRUE(addPatch(g.session, inUse, "B"));
  // Lists just the files that already exist: fresh.dat and the staged d.dat are new, so they are
  // absent.
  EXPECT_EQ(g.prompter.details().back(),
            "Files in the game that will be replaced:\n"
            "..\\data\\shellpat\\shared.bmp: replaces the copy from patch A\n"
            "..\\data\\orig.dat: replaces the original\n");
  auto changed = gameChanges(before, g.snapshot());
  std::set<std::string> replaced;
  // A changed path that was present before is a replaced file; this set must match the two lines
  // of the details.
  for (const auto& p : changed)
    if (before.count(p)) replaced.insert(p);
  EXPECT_EQ(replaced, (std::set<std::string>{"data/orig.dat", "data/shellpat/shared.bmp"}));

  before = g.snapshot();
  g.prompter.expectQuestion(kRemoveQuestion, true);
  // A is row 0, so row 1 is B.
  ASSERT_TRUE(removePatch(g.session, inUse, 1));
  EXPECT_EQ(g.prompter.details().back(),
            "Files that will be restored or deleted:\n"
            "date\\160101\\d.dat: deleted\n"
            "..\\data\\shellpat\\shared.bmp: restored from patch A\n"
            "..\\data\\fresh.dat: deleted\n"
            "..\\data\\orig.dat: restored from the backup\n");
  EXPECT_EQ(gameChanges(before, g.snapshot()),
            (std::set<std::string>{"bv11/date/160101/d.dat", "data/fresh.dat", "data/orig.dat",
                                   "data/shellpat/shared.bmp"}));
}

TEST_F(PatchesManager, NamesFromFoldersAndTheListStayInside) {
  // A file name holding backslashes is one name on this file system, but would be
  // a path to the game's; it is not copied anywhere.
  g.patchFile("P", "ok.dat", "ok");
  g.write("patches\\P\\shellpat\\keep.dat", "kept");
  std::filesystem::path odd = g.real("patches\\P\\shellpat") / "..\\..\\..\\escape.dat";
  { std::ofstream(odd) << "bad"; }
  // A forged in-use line that names a folder outside patches is never a source.
  g.write("..\\outside\\shellpat\\keep.dat", "outside");
  // From patches, this name leads to the outside folder written above. Removing P looks for an
  // older copy of keep.dat, and following this entry would put "outside" into the game; the file
  // must be deleted instead.
  inUse = {"..\\..\\outside"};
  add("P");
  remove("P");
  auto all = g.snapshot();
  for (const auto& [p, c] : all)
    if (p.rfind("bv11/patches/", 0) != 0) {
      // The patch's own folder is skipped because the odd file was planted there.
      EXPECT_EQ(p.find("escape"), std::string::npos) << p;
    }
  EXPECT_FALSE(g.exists("..\\data\\shellpat\\keep.dat"));
  EXPECT_EQ(planAdd(g.fs, {}, "..").steps.size(), 0u);
}

TEST_F(PatchesManager, BackupsAreNeverWrittenByAddOrRemove) {
  g.write("rbbackup\\data\\x.dat", "backup");
  g.write("rbbackup\\data\\simpatch\\y.dat", "backup");
  g.write("..\\data\\x.dat", "original");
  g.patchFile("P", "x.dat", "p");
  g.patchFile("P", "date\\160101\\y.dat", "p");
  // Keys stay relative to the game folder even when one subfolder is read. The two backups cover a
  // direct file and a staged one, whose removal goes through simpatch.
  auto backups = g.snapshot("bv11/rbbackup");
  add("P");
  remove("P");
  EXPECT_EQ(g.snapshot("bv11/rbbackup"), backups);
}

// Three patches over the same file, removed in each of the six orders: after every
// removal the game holds the copy of the newest patch still in use, and the backup
// once none is left.
TEST(PatchesRemovalOrder, TheNewestRemainingCopyComesBackInEveryOrder) {
  const std::array<std::string, 3> added = {"FIRST", "SECOND", "THIRD"};  // in the order added
  // Must start sorted: next_permutation stops after the highest order, so another start would skip
  // some of the six.
  std::array<int, 3> order = {0, 1, 2};
  do {
    PatchesGame g;
    std::vector<std::string> inUse;
    g.write("..\\data\\shellpat\\plane.bmp", "original");
    g.write("rbbackup\\data\\shellpat\\plane.bmp", "original");
    for (const auto& name : added) {
      g.patchFile(name, "shellpat\\plane.bmp", "copy of " + name);
      g.prompter.expectQuestion(addQuestion(g.session, name), true);
      ASSERT_TRUE(addPatch(g.session, inUse, name));
    }
    std::string orderText;
    for (int i : order) orderText += added[static_cast<std::size_t>(i)] + " ";
    for (int i : order) {
      const std::string& name = added[static_cast<std::size_t>(i)];
      // Looked up anew because rows shift: once FIRST is gone, THIRD moves from row 2 to row 1.
      auto row = std::find(inUse.begin(), inUse.end(), name) - inUse.begin();
      g.prompter.expectQuestion(kRemoveQuestion, true);
      ASSERT_TRUE(removePatch(g.session, inUse, static_cast<int>(row)));
      // Removing SECOND, then THIRD, then FIRST should give the copy of THIRD, the copy of FIRST,
      // and then the original.
      std::string expected = inUse.empty() ? "original" : "copy of " + inUse.back();
      EXPECT_EQ(g.readText("..\\data\\shellpat\\plane.bmp"), expected)
          << "removing " << orderText << "- after " << name;
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace
}  // namespace bv::test
