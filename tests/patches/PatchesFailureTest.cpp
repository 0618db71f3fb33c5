// Add and Remove on a bad day: a disk that fills part-way, a file that cannot be
// kept or restored, a read-only or unreadable in-use list, and a crash at every
// step. Nothing the user had may be lost, and the in-use list must stay true.

#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/mount.h>
#endif

#include <cerrno>
#include <cstring>

#include "core/IntentRecord.h"
#include "patches/PatchFiles.h"
#include "patches/PatchManager.h"
#include "PatchesFixture.h"
#include "support/FaultyFs.h"

namespace bv::test {
namespace {

namespace fs = std::filesystem;
using Snapshot = std::map<std::string, std::string>;

// Patch P replaces two game files (one with a backup), brings a new one and stages
// a dated file; an earlier patch E is in use and provides one of the files.
void layOut(PatchesGame& g) {
  g.write("..\\data\\sky.dat", "original sky");
  g.write("..\\data\\shellpat\\plane.bmp", "original plane");
  g.write("rbbackup\\data\\shellpat\\plane.bmp", "original plane");
  g.write("..\\data\\simpatch\\guns.dat", "original guns");
  g.patchFile("E", "simpatch\\guns.dat", "guns of E");
  g.patchFile("P", "sky.dat", "sky of P");
  g.patchFile("P", "shellpat\\plane.bmp", "plane of P");
  g.patchFile("P", "simpatch\\guns.dat", "guns of P");
  g.patchFile("P", "shellpat\\new.bmp", "new of P");
  g.patchFile("P", "date\\160101\\front.dat", "front of P");
  g.write("lastdate.txt", " 0 \r\n");
  g.write("ptchlist.txt", "E\r\n");
}

// The game and staging files, without the program's own records and lists.
Snapshot gameFiles(const PatchesGame& g) {
  Snapshot all = g.snapshot();
  Snapshot out;
  for (auto& [p, c] : all)
    if (p.rfind("bv11/patchundo/", 0) != 0 && p != "bv11/patchop.txt" && p != "bv11/lastdate.txt" &&
        p != "bv11/ptchlist.txt" && p.rfind("bv11/patches/", 0) != 0 && p.rfind("bv11/rbbackup/", 0) != 0)
      out[p] = c;
  return out;
}

bool runAdd(Session& s, PatchesGame& g, std::vector<std::string>& inUse) {
  g.prompter.expectQuestion(addQuestion(s, "P"), true);
  return addPatch(s, inUse, "P");
}

bool runRemove(Session& s, PatchesGame& g, std::vector<std::string>& inUse) {
  g.prompter.expectQuestion(kRemoveQuestion, true);
  return removePatch(s, inUse, static_cast<int>(inUse.size()) - 1);
}

TEST(PatchesFailures, AnAddWhoseCopiesStopPartWayIsUndoneAndNamedOnce) {
  PatchesGame g;
  layOut(g);
  Snapshot before = gameFiles(g);
  FaultyFs fs(g.programDir());
  fs.shortWrite(FsOp::Copy, 3, "", 2);  // the disk fills during the third copy
  Session s(fs, g.prompter, g.launcher);
  s.prefs.backupsPerformed = true;
  std::vector<std::string> inUse = {"E"};
  EXPECT_FALSE(runAdd(s, g, inUse));
  EXPECT_EQ(gameFiles(g), before);
  EXPECT_EQ(inUse, std::vector<std::string>{"E"});
  EXPECT_EQ(g.readText("ptchlist.txt"), "E\r\n");
  EXPECT_FALSE(g.exists("patchop.txt"));
  EXPECT_FALSE(g.exists("patchundo"));
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  const std::string text = g.prompter.informs()[0];
  EXPECT_EQ(text.rfind("The patch P could not be added. These files could not be copied:\n", 0), 0u) << text;
  EXPECT_NE(text.find("no space left on device"), std::string::npos) << text;
  EXPECT_NE(text.find("The game's files have been put back as they were."), std::string::npos);
}

TEST(PatchesFailures, AFileWhoseOldCopyCannotBeKeptIsNotReplaced) {
  PatchesGame g;
  layOut(g);
  Snapshot before = gameFiles(g);
  FaultyFs fs(g.programDir());
  fs.fail(FsOp::Keep, "sky.dat", "permission denied");
  Session s(fs, g.prompter, g.launcher);
  s.prefs.backupsPerformed = true;
  std::vector<std::string> inUse = {"E"};
  EXPECT_FALSE(runAdd(s, g, inUse));
  EXPECT_EQ(g.readText("..\\data\\sky.dat"), "original sky");
  EXPECT_EQ(gameFiles(g), before);
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_NE(g.prompter.informs()[0].find("sky.dat (its present copy could not be kept: permission denied)"),
            std::string::npos)
      << g.prompter.informs()[0];
}

TEST(PatchesFailures, ARemoveWhoseRestoreFailsKeepsThePatchListedAndCanBeRunAgain) {
  PatchesGame g;
  layOut(g);
  std::vector<std::string> inUse = {"E"};
  ASSERT_TRUE(runAdd(g.session, g, inUse));
  FaultyFs fs(g.programDir());
  fs.fail(FsOp::Copy, "shellpat/plane.bmp", "no space left on device");
  Session s(fs, g.prompter, g.launcher);
  g.prompter.clear();
  EXPECT_FALSE(runRemove(s, g, inUse));
  // The file that could not be restored is still the patch's, never missing.
  EXPECT_EQ(g.readText("..\\data\\shellpat\\plane.bmp"), "plane of P");
  EXPECT_FALSE(g.exists("..\\data\\sky.dat"));  // no backup and no other patch: deleted
  EXPECT_EQ(inUse, (std::vector<std::string>{"E", "P"}));
  EXPECT_EQ(g.readText("ptchlist.txt"), "E\r\nP\r\n");
  ASSERT_EQ(g.prompter.informs().size(), 2u);  // the staged-files notice, then the failure
  EXPECT_NE(g.prompter.informs()[1].find("could not be removed completely"), std::string::npos);
  EXPECT_NE(g.prompter.informs()[1].find("plane.bmp (no space left on device)"), std::string::npos);

  ASSERT_TRUE(runRemove(g.session, g, inUse));
  EXPECT_EQ(g.readText("..\\data\\shellpat\\plane.bmp"), "original plane");
  EXPECT_EQ(g.readText("..\\data\\simpatch\\guns.dat"), "guns of E");
  EXPECT_EQ(inUse, std::vector<std::string>{"E"});
}

TEST(PatchesFailures, AnInUseListThatCannotBeWrittenStopsAddAndRemoveBeforeAnyChange) {
  struct Row {
    const char* what;
    bool readOnly;
  };
  for (Row row : {Row{"read-only", true}, Row{"unreadable", false}}) {
    PatchesGame g;
    layOut(g);
    Snapshot before = gameFiles(g);
    FaultyFs fs(g.programDir());
    if (row.readOnly)
      fs::permissions(g.real("ptchlist.txt"), fs::perms::owner_read | fs::perms::group_read);
    else
      fs.fail(FsOp::Read, "ptchlist.txt");
    Session s(fs, g.prompter, g.launcher);
    s.prefs.backupsPerformed = true;
    std::vector<std::string> inUse = {"E"};
    EXPECT_FALSE(addPatch(s, inUse, "P")) << row.what;
    EXPECT_FALSE(removePatch(s, inUse, 0)) << row.what;
    EXPECT_EQ(gameFiles(g), before) << row.what;
    EXPECT_EQ(g.readText("ptchlist.txt"), "E\r\n") << row.what;
    std::string why = row.readOnly ? "is read-only" : "could not be read";
    std::string text = "The list of patches in use, " + fs.nativePath("ptchlist.txt") + ", " + why +
                       ". No patch can be added or removed until it can be written; it has been left as it is.";
    EXPECT_EQ(g.prompter.informs(), (std::vector<std::string>{text, text})) << row.what;
  }
}

// The record that lets a start after a crash take the operation up cannot be
// written: nothing starts, and the user is told which file could not be written.
TEST(PatchesFailures, AnOperationWhoseRecordCannotBeWrittenChangesNothing) {
  struct Row {
    const char* what;
    const char* failing;  // the file whose whole write fails
    const char* named;    // as the message names it
    bool removing;
  };
  for (Row row : {Row{"add, its list of new files", "new.txt", "patchundo\\new.txt", false},
                  Row{"add, its record", "patchop.txt", "patchop.txt", false},
                  Row{"remove, its record", "patchop.txt", "patchop.txt", true}}) {
    PatchesGame g;
    layOut(g);
    std::vector<std::string> inUse = {"E"};
    if (row.removing) {
      ASSERT_TRUE(runAdd(g.session, g, inUse)) << row.what;
      g.prompter.clear();
    }
    Snapshot before = gameFiles(g);
    const std::string list = g.readText("ptchlist.txt");
    FaultyFs fs(g.programDir());
    fs.fail(FsOp::WriteWhole, row.failing, "no space left on device");
    Session s(fs, g.prompter, g.launcher);
    s.prefs.backupsPerformed = true;
    EXPECT_FALSE(row.removing ? runRemove(s, g, inUse) : runAdd(s, g, inUse)) << row.what;
    EXPECT_EQ(gameFiles(g), before) << row.what;
    EXPECT_EQ(g.readText("ptchlist.txt"), list) << row.what;
    EXPECT_FALSE(g.exists("patchop.txt")) << row.what;
    EXPECT_FALSE(g.exists("patchundo")) << row.what;
    EXPECT_EQ(g.prompter.informs(),
              std::vector<std::string>{"The patch P could not be " + std::string(row.removing ? "removed" : "added") +
                                       ": " + fs.nativePath(row.named) +
                                       " could not be written (no space left on device). Nothing has been changed."})
        << row.what;
  }
}

// Says Yes to every question, whether or not a crash comes before it.
struct AnswersYes : RecordingPrompter {
  bool ask(const std::string&, const std::string&, const std::string&) override { return true; }
};

// A crash before each change in turn; then the next start. The game's files are
// always old or new, a replaced file always has its old copy kept, the in-use list
// is always true, and after the start (and, where the crash came before anything was
// recorded, the operation run again) everything is as after an uninterrupted run.
void crashAtEveryStep(bool removing) {
  auto prepare = [&](PatchesGame& g, std::vector<std::string>& inUse) {
    layOut(g);
    inUse = {"E"};
    if (removing) {
      g.prompter.expectQuestion(addQuestion(g.session, "P"), true);
      ASSERT_TRUE(addPatch(g.session, inUse, "P"));
      g.prompter.clear();
    }
  };
  auto run = [&](Session& s, std::vector<std::string>& inUse) {
    return removing ? removePatch(s, inUse, static_cast<int>(inUse.size()) - 1) : addPatch(s, inUse, "P");
  };
  Snapshot before, after;
  std::string listAfter;
  int changes = 0;
  {
    PatchesGame g;
    std::vector<std::string> inUse;
    prepare(g, inUse);
    before = gameFiles(g);
    FaultyFs fs(g.programDir());
    AnswersYes yes;
    Session s(fs, yes, g.launcher);
    s.prefs.backupsPerformed = true;
    ASSERT_TRUE(run(s, inUse));
    after = gameFiles(g);
    listAfter = g.readText("ptchlist.txt");
    changes = fs.changes();
  }
  ASSERT_GT(changes, 5);
  for (int n = 0; n < changes; ++n) {
    SCOPED_TRACE("crash before change " + std::to_string(n));
    PatchesGame g;
    std::vector<std::string> inUse;
    prepare(g, inUse);
    {
      FaultyFs fs(g.programDir());
      fs.crashAfter(n);
      AnswersYes yes;
      Session s(fs, yes, g.launcher);
      s.prefs.backupsPerformed = true;
      EXPECT_THROW(run(s, inUse), SimulatedCrash);
    }
    Snapshot mid = gameFiles(g);
    std::vector<std::string> listed = readPatchList(g.fs);
    bool pListed = std::find(listed.begin(), listed.end(), "P") != listed.end();
    for (const auto& [p, c] : mid) {
      bool old = before.count(p) && before.at(p) == c, fresh = after.count(p) && after.at(p) == c;
      EXPECT_TRUE(old || fresh) << p << " holds " << c;
      // A file the patch replaced has its old copy kept until the patch is listed.
      if (!removing && !pListed && fresh && !old && before.count(p) && p.rfind("bv11/", 0) != 0) {
        std::string kept = "patchundo/" + p;  // "data/..." below the keep folder
        EXPECT_EQ(g.readText(kept), before.at(p)) << p;
      }
    }
    for (const auto& [p, c] : before) {
      if (!mid.count(p)) {
        EXPECT_FALSE(after.count(p)) << p << " is missing";
      }
    }
    if (removing ? !pListed : pListed) {
      EXPECT_EQ(mid, after) << "the in-use list changed before the files did";
    }

    g.prompter.clear();
    g.session.prefs.backupsPerformed = true;
    registerPatchResumer(g.session.journal);
    if (g.exists("patchop.txt"))
      g.prompter.expectChoice(removing ? "Removing the patch P was interrupted" : "Adding the patch P was interrupted",
                              // A listed Add is complete: it is finished, never undone.
                              removing || pListed ? std::vector<std::string>{"Finish", "Leave It"}
                                       : std::vector<std::string>{"Finish", "Undo", "Leave It"},
                              "Finish");
    resumePatchOperation(g.session);
    EXPECT_FALSE(g.exists("patchop.txt"));
    EXPECT_FALSE(g.exists("patchundo"));
    if (gameFiles(g) != after) {
      EXPECT_EQ(gameFiles(g), before) << "neither finished nor untouched";
      EXPECT_TRUE(g.prompter.informs().empty());
      inUse = readPatchList(g.fs);
      AnswersYes yes;
      Session again(g.fs, yes, g.launcher);
      again.prefs.backupsPerformed = true;
      ASSERT_TRUE(run(again, inUse));  // running it again is safe
    } else {
      EXPECT_FALSE(g.prompter.informs().empty());
    }
    EXPECT_EQ(gameFiles(g), after);
    EXPECT_EQ(g.readText("ptchlist.txt"), listAfter);
  }
}

TEST(PatchesCrash, AnAddStoppedAtAnyStepIsFinishedAtTheNextStart) { crashAtEveryStep(false); }
TEST(PatchesCrash, ARemoveStoppedAtAnyStepIsFinishedAtTheNextStart) { crashAtEveryStep(true); }

#ifdef __linux__
// The game's data folder on a real file system of 1 MB (a tmpfs, where the machine
// lets the tests mount one): the disk fills during the third copy. The two files
// already replaced are put back from their kept copies, byte for byte.
TEST(PatchesSmallDisk, AnAddThatFillsTheDiskIsUndoneByteForByte) {
  PatchesGame g;
  fs::path data = g.gameDir() / "data";
  if (::mount("tmpfs", data.c_str(), "tmpfs", 0, "size=1m") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno) << ")";
  struct Unmount {
    fs::path at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{data};
  auto bytes = [](char c, std::size_t kb) { return std::string(kb * 1024, c); };
  const std::pair<const char*, std::size_t> files[] = {{"a.dat", 160}, {"b.dat", 160}, {"c.dat", 450}, {"d.dat", 450}};
  for (const auto& [name, kb] : files) {
    g.write(std::string("..\\data\\") + name, bytes('o', 150));
    g.patchFile("P", name, bytes('p', kb));
  }
  Snapshot before = gameFiles(g);
  std::vector<std::string> inUse;
  g.prompter.expectQuestion(addQuestion(g.session, "P"), true);
  EXPECT_FALSE(addPatch(g.session, inUse, "P"));
  EXPECT_EQ(gameFiles(g), before);
  EXPECT_TRUE(inUse.empty());
  EXPECT_EQ(g.readText("ptchlist.txt"), "");
  EXPECT_FALSE(g.exists("patchundo"));
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  // The copy's own reason is the file system's ("Input/output error" from the kernel's copy).
  EXPECT_NE(g.prompter.informs()[0].find(g.fs.nativePath("..\\data\\c.dat") + " ("), std::string::npos)
      << g.prompter.informs()[0];
}
#endif

}  // namespace
}  // namespace bv::test
