// An Add's ledger rows are written beside the copying and committed once the patch is
// listed: a cancelled or failed Add records nothing, a store that fails part-way is
// told once without failing the Add, and the rows are those a resumed Add writes from
// the files at the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GamePath.h"
#include "core/OperationJournal.h"
#include "core/SlotHistory.h"
#include "patches/InstalledFiles.h"
#include "patches/Ledger.h"
#include "patches/PatchFiles.h"
#include "patches/PatchManager.h"
#include "PatchesFixture.h"
#include "support/FaultyFs.h"

namespace bv::test {
namespace {

// More files than the hashing thread takes in a batch, so that rows are written
// before the run ends.
constexpr int kManyFiles = 200;
// Every file of P (plane.bmp covers Q's).
constexpr std::size_t kAllFiles = kManyFiles + 5;

std::string manyFile(int i) { return "many\\f" + std::to_string(i) + ".dat"; }

// An original replaced, a file over a patch added before the ledger (OLD), one over
// a patch the ledger holds (Q), a new file, a staged set, and many new files.
void layOut(PatchesGame& g) {
  g.write("..\\data\\sky.dat", "original sky");
  g.write("..\\data\\sea.dat", "original sea");
  g.write("..\\data\\shellpat\\plane.bmp", "original plane");
  g.patchFile("OLD", "sea.dat", "old sea");
  g.patchFile("Q", "shellpat\\plane.bmp", "q's plane");
  g.patchFile("P", "sky.dat", "p's sky");
  g.patchFile("P", "sea.dat", "p's sea");
  g.patchFile("P", "shellpat\\plane.bmp", "p's plane");
  g.patchFile("P", "shellpat\\new.bmp", "p's new");
  g.patchFile("P", "seasons\\1101\\snow.bmp", "p's snow");
  for (int i = 0; i < kManyFiles; ++i) g.patchFile("P", manyFile(i), "file " + std::to_string(i));
}

// Each entry as one line, path and layers bottom up, for whole comparisons.
std::vector<std::string> described(const LedgerEntries& all) {
  std::vector<std::string> out;
  for (const auto& [key, e] : all) {
    std::string line = e.path + ":";
    for (const auto& l : e.layers) {
      line += " [" + (l.patch.empty() ? std::string("-") : l.patch) + (l.present ? "" : " absent");
      if (l.copy) line += " " + std::to_string(l.copy->size) + " " + hashText(l.copy->hash);
      line += "]";
    }
    out.push_back(line);
  }
  return out;
}

// Answers every question Yes and every choice with its default (Finish where offered).
struct AnswersDefault : RecordingPrompter {
  bool ask(const std::string&, const std::string&, const std::string&) override { return true; }
  int choose(const std::string&, const std::string&, const std::vector<std::string>&, int def) override {
    return def;
  }
};

// The program killed right after the list of patches in use is written, before
// anything else of the Add.
struct KilledOnceListed : GameFs {
  using GameFs::GameFs;
  FsResult writeWhole(std::string_view path, const Bytes& bytes) override {
    FsResult r = GameFs::writeWhole(path, bytes);
    if (armed && sameName(path, kPatchListFile)) throw SimulatedCrash{};
    return r;
  }
  bool armed = false;
};

// A layer as described() shows a recorded copy.
std::string layer(const std::string& patch, const std::string& text) {
  return "[" + patch + " " + std::to_string(text.size()) + " " + hashText(contentKey(toBytes(text))) + "]";
}

// OLD goes in with the store off, Q with it on; the store is left on.
void addOldAndQ(Session& s, SlotHistory& history, std::vector<std::string>& inUse) {
  s.history = nullptr;
  ASSERT_TRUE(addPlannedPatch(s, inUse, "OLD", planAdd(s.fs, inUse, "OLD")));
  history.open();
  s.history = &history;
  ASSERT_TRUE(addPlannedPatch(s, inUse, "Q", planAdd(s.fs, inUse, "Q")));
}

TEST(LedgerRecording, RowsWrittenBesideTheCopiesAreThoseOfAResumedAddReadingTheFilesAtTheEnd) {
  std::vector<std::string> live;
  {
    PatchesGame g;
    layOut(g);
    SlotHistory history{g.session};
    std::vector<std::string> inUse;
    addOldAndQ(g.session, history, inUse);
    ASSERT_TRUE(addPlannedPatch(g.session, inUse, "P", planAdd(g.fs, inUse, "P")));
    live = described(ledgerOf(g.session)->entries());
    EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{});
  }
  ASSERT_EQ(live.size(), kAllFiles);
  // Bottom up: the original (hashed from its kept copy, unrecorded under a patch added
  // before the ledger, absent for a new file), the patches below, then P.
  auto has = [&](const std::string& line) { return std::find(live.begin(), live.end(), line) != live.end(); };
  EXPECT_TRUE(has("..\\data\\sky.dat: " + layer("-", "original sky") + " " + layer("P", "p's sky")));
  EXPECT_TRUE(has("..\\data\\sea.dat: [-] [OLD] " + layer("P", "p's sea")));
  EXPECT_TRUE(has("..\\data\\shellpat\\plane.bmp: " + layer("-", "original plane") + " " + layer("Q", "q's plane") +
                  " " + layer("P", "p's plane")));
  EXPECT_TRUE(has("..\\data\\shellpat\\new.bmp: [- absent] " + layer("P", "p's new")));
  EXPECT_TRUE(has("seasons\\1101\\snow.bmp: [- absent] " + layer("P", "p's snow")));
  EXPECT_TRUE(has("..\\data\\many\\f7.dat: [- absent] " + layer("P", "file 7")));

  // The same Add killed once it has listed P, before its rows are committed, and
  // finished at the next start: recorded from the files and the copies it kept.
  PatchesGame g;
  layOut(g);
  {
    KilledOnceListed killed(g.programDir());
    Session s(killed, g.prompter, g.launcher);
    s.prefs.backupsPerformed = true;
    SlotHistory history{s};
    std::vector<std::string> inUse;
    addOldAndQ(s, history, inUse);
    const auto before = ledgerOf(s)->entries().size();
    killed.armed = true;
    EXPECT_THROW(addPlannedPatch(s, inUse, "P", planAdd(killed, inUse, "P")), SimulatedCrash);
    EXPECT_EQ(ledgerOf(s)->entries().size(), before) << "rows of the killed Add were kept";
  }
  ASSERT_TRUE(g.exists(kPatchOperationFile));
  AnswersDefault answers;
  Session s(g.fs, answers, g.launcher);
  SlotHistory history{s};
  history.open();
  s.history = &history;
  registerPatchResumer(s.journal);
  s.journal.resumeAll(s);
  EXPECT_FALSE(g.exists(kPatchOperationFile));
  EXPECT_EQ(described(ledgerOf(s)->entries()), live);
}

// Cancelled early, part-way (rows of earlier batches written) and after the last copy.
TEST(LedgerRecording, ACancelledAddRecordsNothingAndTheNextAddRecordsWhole) {
  for (std::size_t at : {std::size_t{1}, std::size_t{150}, kAllFiles + 1}) {
    SCOPED_TRACE("cancelled at step " + std::to_string(at));
    PatchesGame g;
    layOut(g);
    SlotHistory history{g.session};
    std::vector<std::string> inUse;
    addOldAndQ(g.session, history, inUse);
    const auto before = described(ledgerOf(g.session)->entries());
    g.prompter.expectQuestion(addQuestion(g.session, "P"), true).cancelAtStep(at);
    EXPECT_FALSE(addPatch(g.session, inUse, "P"));
    EXPECT_EQ(described(ledgerOf(g.session)->entries()), before);
    EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{});

    g.prompter.expectQuestion(addQuestion(g.session, "P"), true);
    ASSERT_TRUE(addPatch(g.session, inUse, "P"));
    auto rows = installedFiles(g.session);
    EXPECT_EQ(rows.size(), kAllFiles);
    for (const auto& r : rows) EXPECT_EQ(r.supplier, "P") << r.path;
    EXPECT_EQ(verifyInstalled(rows).checked, kAllFiles);
  }
}

// A copy that fails before the rows of earlier batches are written, and one after.
TEST(LedgerRecording, AFailedAddRecordsNothingAndTheStoreStaysUsable) {
  for (int failing : {3, 180}) {
    SCOPED_TRACE("copy of file " + std::to_string(failing) + " fails");
    PatchesGame g;
    layOut(g);
    FaultyFs faulty(g.programDir());
    Session s(faulty, g.prompter, g.launcher);
    s.prefs.backupsPerformed = true;
    SlotHistory history{s};
    std::vector<std::string> inUse;
    addOldAndQ(s, history, inUse);
    const auto before = described(ledgerOf(s)->entries());
    faulty.fail(FsOp::Copy, "\\" + manyFile(failing), "no space left on device");
    EXPECT_FALSE(addPlannedPatch(s, inUse, "P", planAdd(faulty, inUse, "P")));
    ASSERT_EQ(g.prompter.informs().size(), 1u);
    EXPECT_NE(g.prompter.informs()[0].find("could not be added"), std::string::npos);
    EXPECT_EQ(described(ledgerOf(s)->entries()), before);

    FaultyFs working(g.programDir());
    Session again(working, g.prompter, g.launcher);
    again.history = &history;
    ASSERT_TRUE(addPlannedPatch(again, inUse, "P", planAdd(working, inUse, "P")));
    EXPECT_EQ(ledgerOf(again)->entries().size(), kAllFiles);
  }
}

// The store refuses the row of an early file (in a full batch, while the copying goes
// on) or of the last one (in the batch left when the run ends): the Add is done and
// listed, the failure told once, and nothing of it recorded.
TEST(LedgerRecording, AStoreThatFailsWhileTheAddRunsIsToldOnceAndTheAddSucceeds) {
  for (const std::string& refused : {manyFile(10), std::string("sky.dat")}) {
    SCOPED_TRACE("the row of " + refused + " is refused");
    PatchesGame g;
    layOut(g);
    SlotHistory history{g.session};
    std::vector<std::string> inUse;
    addOldAndQ(g.session, history, inUse);
    const auto before = described(ledgerOf(g.session)->entries());
    history.store()->exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.ledger_layers WHEN NEW.path LIKE '%\\" +
                          refused + "' BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    g.prompter.expectQuestion(addQuestion(g.session, "P"), true);
    ASSERT_TRUE(addPatch(g.session, inUse, "P"));
    EXPECT_EQ(inUse, (std::vector<std::string>{"OLD", "Q", "P"}));
    EXPECT_EQ(g.readText("..\\data\\sky.dat"), "p's sky");
    EXPECT_EQ(g.prompter.informs(),
              std::vector<std::string>{"Adding the patch P could not be recorded in the patch ledger (database or "
                                       "disk is full). Its files show as not recorded in Installed Files."});
    EXPECT_EQ(described(ledgerOf(g.session)->entries()), before);
    // The store is not left inside the failed transaction.
    history.store()->exec("DROP TRIGGER refuse");
    g.patchFile("R", "sky.dat", "r's sky");
    g.prompter.expectQuestion(addQuestion(g.session, "R"), true);
    ASSERT_TRUE(addPatch(g.session, inUse, "R"));
    auto all = ledgerOf(g.session)->entries();
    ASSERT_EQ(all.size(), before.size() + 1);
    EXPECT_EQ(all.at("..\\data\\sky.dat").top().copy, (FileHash{7, contentKey(toBytes("r's sky"))}));
  }
}

}  // namespace
}  // namespace bv::test
