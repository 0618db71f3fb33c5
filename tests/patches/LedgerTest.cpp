/*
 * Takes patches through Add, Remove, the date transfer, backup and restore with the history store
 * attached to the session, and checks what the ledger then says of each file. The fixture queues
 * the answer to a question before the call that asks it, and keeps the list of patches in use that
 * addPatch and removePatch work on. installedFiles turns the session's state into rows (supplier,
 * layers beneath, what a Remove brings back, state), and verifyInstalled sums those rows up. Tests
 * of the hashing give files to CopyHasher directly and compare its results with hashFile or
 * contentKey. Setting session.history to null is how a test gets patches that the ledger knows
 * nothing of.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/GamePath.h"
#include "core/IntentRecord.h"
#include "core/SlotHistory.h"
#include "core/Transfer.h"
#include "patches/Backup.h"
#include "patches/InstalledFiles.h"
#include "patches/Ledger.h"
#include "patches/PatchFiles.h"
#include "patches/PatchManager.h"
#include "patches/RemoveReview.h"
#include "PatchesFixture.h"

namespace bv::test {
namespace {

// A patch game with the store open, so Add, Remove and the backup keep the ledger.
class Ledger : public ::testing::Test {
 protected:
  Ledger() {
    history.open();
    g.session.history = &history;
  }

  // The question is built and its Yes queued first, because addPatch asks it while it runs.
  // ASSERT_TRUE leaves this helper only: after a failed Add the calling test goes on, with the
  // failure recorded.
  void add(const std::string& name) {
    g.prompter.expectQuestion(addQuestion(g.session, name), true);
    ASSERT_TRUE(addPatch(g.session, inUse, name));
  }
  // Position of the patch in inUse, the row number removePatch takes, or -1 for a patch that is
  // not listed.
  int rowOf(const std::string& name) const {
    auto it = std::find(inUse.begin(), inUse.end(), name);
    return it == inUse.end() ? -1 : static_cast<int>(it - inUse.begin());
  }
  // The row is looked up afresh on each call, as earlier Adds and Removes change the list: a
  // position kept from before could name another patch.
  void remove(const std::string& name) {
    g.prompter.expectQuestion(kRemoveQuestion, true);
    ASSERT_TRUE(removePatch(g.session, inUse, rowOf(name)));
  }

  // Row of a file by its game path; fails the test when there is none.
  InstalledFile rowFor(const std::vector<InstalledFile>& rows, const std::string& path) {
    for (const auto& r : rows)
      if (sameName(r.path, path)) return r;
    // ADD_FAILURE marks the test failed without leaving it, so a default row is returned and the
    // caller's comparisons still run.
    ADD_FAILURE() << "no row for " << path;
    return {};
  }

  // Order matters here: history is built from g.session, so g must be declared before it, and is
  // then destroyed after it.
  PatchesGame g;
  SlotHistory history{g.session};
  std::vector<std::string> inUse;
};

// One row as a test expects it. The layers in beneath run from the bottom up and leave out the
// supplier, which is the layer on top.
struct Expected {
  const char* path;
  const char* supplier;
  std::vector<std::string> beneath;
  const char* removeBrings;
};

// Compares the rows whatever their order. The count is checked first because the loop looks up
// expected rows only and would not notice an extra one. Every row must also be AsInstalled, so
// this suits tests that leave the installed files untouched.
void expectRows(const std::vector<InstalledFile>& rows, const std::vector<Expected>& expected) {
  ASSERT_EQ(rows.size(), expected.size());
  for (const auto& e : expected) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const InstalledFile& r) { return sameName(r.path, e.path); });
    ASSERT_NE(it, rows.end()) << e.path;
    EXPECT_EQ(it->supplier, e.supplier) << e.path;
    EXPECT_EQ(it->beneath, e.beneath) << e.path;
    EXPECT_EQ(it->removeBrings, e.removeBrings) << e.path;
    EXPECT_EQ(it->state, FileState::AsInstalled) << e.path;
  }
}

// Eight copies from three patches make four rows, one for each game file: plane.bmp has three
// layers of patches, sky.dat and snow.bmp two, b.dat one. B is then removed from the middle, which
// must change the stacks without touching the files C has on top.
TEST_F(Ledger, StacksFollowThreeOverlappingPatchesAddedInOrderAndRemovedMiddleFirst) {
  g.write("..\\data\\shellpat\\plane.bmp", "original plane");
  // This backup copy is why removing the last patch brings plane.bmp back. b.dat below has an
  // original but no such copy, so its bottom layer reads "original" and yet removing B deletes the
  // file.
  g.write("rbbackup\\data\\shellpat\\plane.bmp", "original plane");
  g.write("..\\data\\sub\\b.dat", "original b, never backed up");
  for (const char* p : {"A", "B", "C"}) g.patchFile(p, "shellpat\\plane.bmp", std::string(p) + "'s plane");
  g.patchFile("A", "sky.dat", "a's sky");
  g.patchFile("C", "sky.dat", "c's sky");
  g.patchFile("B", "sub\\b.dat", "b's b");
  g.patchFile("B", "date\\170401\\snow.bmp", "b's snow");
  g.patchFile("C", "date\\170401\\snow.bmp", "c's snow");

  add("A");
  add("B");
  add("C");
  expectRows(installedFiles(g.session),
             {
                 {"..\\data\\shellpat\\plane.bmp", "C", {"original", "A", "B"}, "the copy from patch B"},
                 {"..\\data\\sky.dat", "C", {"no file", "A"}, "the copy from patch A"},
                 {"..\\data\\sub\\b.dat", "B", {"original"}, "nothing: the file is deleted"},
                 {"date\\170401\\snow.bmp", "C", {"no file", "B"}, "the copy from patch B"},
             });

  // C's files stay as they are and B only drops out of the layers beneath them. So plane.bmp would
  // now go back to A's copy, snow.bmp has nothing left under it, and b.dat, which B alone
  // supplied, loses its row.
  remove("B");
  EXPECT_EQ(g.readText("..\\data\\shellpat\\plane.bmp"), "C's plane");
  EXPECT_EQ(g.readText("date\\170401\\snow.bmp"), "c's snow");
  EXPECT_FALSE(g.exists("..\\data\\sub\\b.dat"));
  expectRows(installedFiles(g.session),
             {
                 {"..\\data\\shellpat\\plane.bmp", "C", {"original", "A"}, "the copy from patch A"},
                 {"..\\data\\sky.dat", "C", {"no file", "A"}, "the copy from patch A"},
                 {"date\\170401\\snow.bmp", "C", {"no file"}, "nothing: the file is deleted"},
             });

  remove("C");
  expectRows(installedFiles(g.session),
             {
                 {"..\\data\\shellpat\\plane.bmp", "A", {"original"}, "the backup copy"},
                 {"..\\data\\sky.dat", "A", {"no file"}, "nothing: the file is deleted"},
             });
  remove("A");
  EXPECT_TRUE(installedFiles(g.session).empty());
  EXPECT_EQ(g.readText("..\\data\\shellpat\\plane.bmp"), "original plane");
  EXPECT_EQ(g.readText("ptchlist.txt"), "");
}

// The files the date and season transfer put into simpatch for the current date are
// supplied by the set in force: the newest dated set at or before the date and the
// newest season at or before its month and day, over what a patch put there.
TEST_F(Ledger, TheCurrentDatedAndSeasonalSetsSupplyTheirFilesInSimpatch) {
  g.session.prefs.dateChecks = true;
  // WINTER stages a season and a dated set, and has its own copy of sky.dat in simpatch.
  g.patchFile("WINTER", "simpatch\\sky.dat", "winter's sky");
  g.patchFile("WINTER", "seasons\\1101\\snow.bmp", "snow");
  // For the date 171205 used below, 170401 is the newest dated set not after it, and 1101 the
  // newest season not after 1205. WINTER therefore supplies sky.dat twice: here, and as its own
  // copy in simpatch.
  g.patchFile("WINTER", "date\\170401\\sky.dat", "april sky");
  g.patchFile("WINTER", "date\\170401\\gone.dat", "gone");
  g.patchFile("WINTER", "date\\170401\\delfile.txt", "");
  g.patchFile("OTHER", "simpatch\\sky.dat", "other's sky");
  add("OTHER");
  add("WINTER");
  // Sets staged by hand: no ledger record; the older ones are not in force.
  g.write("date\\170401\\hand.dat", "by hand");
  // Neither this file nor spring.bmp gets a row in simpatch: 160101 is older than 170401, and 0301
  // comes before 1101, so both sets are passed over for the date 171205.
  g.write("date\\160101\\old.dat", "old");
  g.write("seasons\\0301\\spring.bmp", "spring");

  // The date is set in the session as well as passed to the transfer, since installedFiles gets
  // nothing but the session and must find the sets in force from it.
  g.session.currentDate = 171205;
  transferForDate(g.session, 171205, CampaignState::Closed);
  ASSERT_EQ(g.readText("..\\data\\simpatch\\sky.dat"), "april sky");
  // Changed after the transfer, so that snow.bmp shows as Changed and gone.dat as Missing. Doing
  // this earlier would let the transfer put the staged copies back over it.
  g.write("..\\data\\simpatch\\snow.bmp", "snow, painted over");
  std::filesystem::remove(g.fs.resolve("..\\data\\simpatch\\gone.dat"));

  struct Row {
    const char* path;
    const char* supplier;
    std::vector<std::string> beneath;
    const char* removeBrings;
    FileState state;
  };
  // The sky.dat in simpatch holds "april sky" and counts as AsInstalled although WINTER's own
  // simpatch copy reads "winter's sky": a file from a set is not judged by the patch layer below
  // it. WINTER is among the layers beneath, yet Remove brings OTHER's copy, because the set and
  // the copy under it are both WINTER's and go together. hand.dat has no record to compare with,
  // so it is NotRecorded.
  const std::vector<Row> expected = {
      {"..\\data\\simpatch\\gone.dat", "date\\170401", {"not recorded"}, "nothing: the file is deleted",
       FileState::Missing},
      {"..\\data\\simpatch\\hand.dat", "date\\170401", {"not recorded"}, "nothing: staged by hand",
       FileState::NotRecorded},
      {"..\\data\\simpatch\\sky.dat", "date\\170401", {"no file", "OTHER", "WINTER"}, "the copy from patch OTHER",
       FileState::AsInstalled},
      {"..\\data\\simpatch\\snow.bmp", "seasons\\1101", {"not recorded"}, "nothing: the file is deleted",
       FileState::Changed},
  };
  auto rows = installedFiles(g.session);
  for (const auto& e : expected) {
    InstalledFile r = rowFor(rows, e.path);
    EXPECT_EQ(r.supplier, e.supplier) << e.path;
    EXPECT_EQ(r.beneath, e.beneath) << e.path;
    EXPECT_EQ(r.removeBrings, e.removeBrings) << e.path;
    EXPECT_EQ(r.state, e.state) << e.path;
  }
  for (const char* absent : {"..\\data\\simpatch\\old.dat", "..\\data\\simpatch\\spring.bmp",
                             "..\\data\\simpatch\\delfile.txt"})
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [&](const InstalledFile& r) { return sameName(r.path, absent); }))
        << absent;
  VerifyResult v = verifyInstalled(rows);
  EXPECT_NE(std::find(v.changed.begin(), v.changed.end(), rowFor(rows, "..\\data\\simpatch\\snow.bmp").shown),
            v.changed.end());

  // Which sets are in force: a season before the first of the year is the last one
  // of the year before; no campaign date, no set.
  struct InForce {
    GameDate date;
    const char* sky;   // supplier of simpatch\sky.dat
    const char* snow;  // supplier of simpatch\snow.bmp, or nullptr: no row
  };
  // 170415: 0415 is past 0301, so spring is in force and snow.bmp has no row. 180105: 0105 comes
  // before 0301, so the season wraps round to 1101, while 170401 is still the newest dated set.
  // 170301: only 160101 is old enough, and it has no sky.dat, so WINTER's own copy supplies it. 0:
  // no set applies.
  for (const InForce& c : std::vector<InForce>{{170415, "date\\170401", nullptr},
                                               {180105, "date\\170401", "seasons\\1101"},
                                               {170301, "WINTER", nullptr},
                                               {0, "WINTER", nullptr}}) {
    // No transfer runs here, so the files in simpatch stay the same for every case: the supplier
    // has to follow from the date alone.
    g.session.currentDate = c.date;
    rows = installedFiles(g.session);
    EXPECT_EQ(rowFor(rows, "..\\data\\simpatch\\sky.dat").supplier, c.sky) << c.date;
    bool snowRow = std::any_of(rows.begin(), rows.end(),
                               [](const InstalledFile& r) { return sameName(r.path, "..\\data\\simpatch\\snow.bmp"); });
    EXPECT_EQ(snowRow, c.snow != nullptr) << c.date;
    // rowFor fails the test when there is no row, so it is called only where one is expected.
    if (c.snow) {
      EXPECT_EQ(rowFor(rows, "..\\data\\simpatch\\snow.bmp").supplier, c.snow) << c.date;
    }
  }
}

TEST_F(Ledger, RecordsTheHashOfEachCopyAsXxhsumPrintsIt) {
  g.patchFile("A", "abc.dat", "abc");
  add("A");
  auto ledger = ledgerOf(g.session);
  ASSERT_TRUE(ledger);
  auto all = ledger->entries();
  ASSERT_EQ(all.size(), 1u);
  const LedgerLayer& top = all.begin()->second.top();
  ASSERT_TRUE(top.copy);
  EXPECT_EQ(top.copy->size, 3u);
  // xxhsum -H2 of the three bytes "abc".
  EXPECT_EQ(hashText(top.copy->hash), "06b05ab6733a618578af5f94892f3950");
}

// The hashes taken beside the copying are of the files as they then are: each
// target and its kept copy, the later one for a file reported twice, nothing for a
// file that is gone, and an original's hash in the ledger is its kept copy's.
TEST_F(Ledger, HashesTakenAsTheCopiesArriveAreThoseOfTheFilesPlaced) {
  g.write("..\\data\\one.dat", "first");
  g.write("patchundo\\data\\one.dat", "kept");
  // A report names the target and the copy kept of it, each by game path and by real path. Both
  // are hashed, and finish() gives one entry for each, keyed by game path.
  CopyHasher hasher;
  hasher.copied({"..\\data\\one.dat", g.fs.resolve("..\\data\\one.dat").string(), "patchundo\\data\\one.dat",
                 g.fs.resolve("patchundo\\data\\one.dat").string()});
  // An empty kept path means there is no second file to hash. The missing target still gets an
  // entry, holding nullopt; without one, the at() below would throw.
  hasher.copied({"..\\data\\gone.dat", g.fs.resolve("..\\data\\gone.dat").string(), "", {}});
  FileHashes early = hasher.finish();
  EXPECT_EQ(early.at("..\\data\\one.dat"), hashFile(g.fs, "..\\data\\one.dat"));
  EXPECT_EQ(early.at("patchundo\\data\\one.dat"), hashFile(g.fs, "patchundo\\data\\one.dat"));
  EXPECT_EQ(early.at("..\\data\\gone.dat"), std::nullopt);

  g.write("..\\data\\one.dat", "second, longer");
  CopyHasher again;
  // The two reports spell the path in different case and must still end as one entry. Whether the
  // first is hashed before or after the file is rewritten does not matter, since the later
  // report's hash is the one kept.
  again.copied({"..\\Data\\One.dat", g.fs.resolve("..\\data\\one.dat").string(), "", {}});
  g.write("..\\data\\one.dat", "third");
  again.copied({"..\\data\\one.dat", g.fs.resolve("..\\data\\one.dat").string(), "", {}});
  FileHashes later = again.finish();
  ASSERT_EQ(later.size(), 1u);
  ASSERT_TRUE(later.begin()->second);
  EXPECT_EQ(later.begin()->second->size, 5u);  // "third": hashed after the second report

  // Through an Add: the original beneath is recorded from the copy kept of it.
  g.write("..\\data\\x.dat", "original x");
  g.patchFile("A", "x.dat", "a's x");
  add("A");
  auto all = ledgerOf(g.session)->entries();
  const LedgerEntry& e = all.at("..\\data\\x.dat");
  ASSERT_EQ(e.layers.size(), 2u);
  EXPECT_EQ(e.layers[0].copy, (FileHash{10, contentKey(toBytes("original x"))}));
  EXPECT_EQ(e.layers[1].copy, (FileHash{5, contentKey(toBytes("a's x"))}));
}

TEST_F(Ledger, HashesOfFilesLongerThanOneReadAndOfManyBatchesAreThoseOfTheirBytes) {
  // Sizes around the 64 KiB read: the hash runs over every read, not the first.
  for (std::size_t size : {std::size_t{0}, std::size_t{65535}, std::size_t{65536}, std::size_t{200001}}) {
    std::string bytes(size, '\0');
    // i * 7 alone repeats every 256 bytes, which would make all 64 KiB blocks alike. Adding i /
    // 65536 moves each block on by one (byte 0 is 0, byte 65536 is 1), so a block read twice or
    // left out changes the hash. The size 200001 takes three full blocks and a short one.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 65536);
    g.write("..\\data\\big.dat", bytes);
    EXPECT_EQ(hashFile(g.fs, "..\\data\\big.dat"), (FileHash{size, contentKey(toBytes(bytes))})) << size;
  }
  EXPECT_EQ(hashFile(g.fs, "..\\data"), std::nullopt);  // a folder is no file

  // More files than the hashing thread takes in one batch, and a last batch left short.
  CopyHasher hasher;
  const int files = 150;
  for (int i = 0; i < files; ++i) {
    std::string path = "..\\data\\f" + std::to_string(i) + ".dat";
    g.write(path, "file " + std::to_string(i));
    hasher.copied({path, g.fs.resolve(path).string(), "", {}});
  }
  FileHashes hashed = hasher.finish();
  ASSERT_EQ(hashed.size(), static_cast<std::size_t>(files));
  // The size is the five bytes of "file " plus the digits: 6 for file 7, 8 for file 149.
  for (int i = 0; i < files; ++i)
    EXPECT_EQ(hashed.at("..\\data\\f" + std::to_string(i) + ".dat"),
              (FileHash{std::to_string(i).size() + 5, contentKey(toBytes("file " + std::to_string(i)))}))
        << i;
}

TEST_F(Ledger, PatchesInstalledBeforeTheLedgerAreShownAsNotRecorded) {
  g.write("..\\data\\sky.dat", "original sky");
  g.patchFile("OLD", "sky.dat", "old sky");
  g.patchFile("OLD", "seasons\\1101\\snow.bmp", "old snow");
  g.patchFile("NEW", "sky.dat", "new sky");
  // OLD went in with no store at all.
  g.session.history = nullptr;
  // With no store attached, OLD is installed and listed but leaves no ledger rows. NEW then goes
  // over its sky.dat with the store back, so that one stack has both unrecorded and recorded
  // layers.
  add("OLD");
  g.session.history = &history;
  add("NEW");

  auto rows = installedFiles(g.session);
  ASSERT_EQ(rows.size(), 2u);
  InstalledFile sky = rowFor(rows, "..\\data\\sky.dat");
  EXPECT_EQ(sky.supplier, "NEW");
  EXPECT_EQ(sky.beneath, (std::vector<std::string>{"original (not recorded)", "OLD (not recorded)"}));
  EXPECT_EQ(sky.state, FileState::AsInstalled);
  InstalledFile snow = rowFor(rows, "seasons\\1101\\snow.bmp");
  EXPECT_EQ(snow.supplier, "OLD");
  EXPECT_EQ(snow.beneath, std::vector<std::string>{"not recorded"});
  EXPECT_EQ(snow.state, FileState::NotRecorded);
  // Only sky.dat is counted: snow.bmp has no recorded hash to be checked against.
  EXPECT_EQ(verifyInstalled(rows).checked, 1u);
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{});
}

TEST_F(Ledger, AFileChangedByHandIsFoundMarkedInRemoveAndKeptAside) {
  g.patchFile("P", "shellpat\\plane.bmp", "p's plane");
  g.patchFile("P", "sky.dat", "p's sky");
  g.patchFile("P", "gone.dat", "p's gone");
  add("P");
  // One file is edited, one deleted and sky.dat left alone, to give each of the three states from
  // a single patch.
  g.write("..\\data\\shellpat\\plane.bmp", "edited by hand");
  std::filesystem::remove(g.real("..\\data\\gone.dat"));

  auto rows = installedFiles(g.session);
  EXPECT_EQ(rowFor(rows, "..\\data\\shellpat\\plane.bmp").state, FileState::Changed);
  EXPECT_EQ(rowFor(rows, "..\\data\\sky.dat").state, FileState::AsInstalled);
  EXPECT_EQ(rowFor(rows, "..\\data\\gone.dat").state, FileState::Missing);
  VerifyResult v = verifyInstalled(rows);
  EXPECT_EQ(v.checked, 3u);
  EXPECT_EQ(v.changed, std::vector<std::string>{rowFor(rows, "..\\data\\shellpat\\plane.bmp").shown});
  EXPECT_EQ(v.missing, std::vector<std::string>{rowFor(rows, "..\\data\\gone.dat").shown});
  EXPECT_NE(verifyMessage(v).find("Changed since installed:\n" + v.changed[0]), std::string::npos);

  const std::string kept = std::string(kKeptAsideFolder) + "\\P";
  g.prompter.expectQuestion(kRemoveQuestion, true);
  // The question lists the edited file only. gone.dat is missing, so there is nothing of it to
  // keep, and sky.dat is as it was installed.
  g.prompter.expectQuestion("These files have changed since they were installed, and removing P will replace or "
                            "delete them:\n" +
                                shownPath(g.fs, "..\\data\\shellpat\\plane.bmp") + "\nKeep a copy of each in " +
                                g.fs.nativePath(kept) + " first?",
                            true);
  ASSERT_TRUE(removePatch(g.session, inUse, 0));
  // The Remove question's details, before the keep-aside question's (none).
  const std::string details = g.prompter.details().at(g.prompter.details().size() - 2);
  EXPECT_NE(details.find("..\\data\\shellpat\\plane.bmp: deleted" + std::string(kChangedMark)), std::string::npos)
      << details;
  // The line break straight after "deleted" shows that the unchanged file carries no mark.
  EXPECT_NE(details.find("..\\data\\sky.dat: deleted\n"), std::string::npos) << details;
  EXPECT_FALSE(g.exists("..\\data\\shellpat\\plane.bmp"));
  // Under the folder of the patch the file keeps its game path without the leading "..\", so its
  // subfolders are kept too.
  EXPECT_EQ(g.readText(kept + "\\data\\shellpat\\plane.bmp"), "edited by hand");
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{"The changed files have been kept in " +
                                                           g.fs.nativePath(kept) + "."});

  // The kept copies outlive the next Add, which clears the rest of patchundo.
  add("P");
  EXPECT_EQ(g.readText(kept + "\\data\\shellpat\\plane.bmp"), "edited by hand");
}

// Answering No refuses the copies, not the Remove: the edited file is deleted with the patch, and
// the folder for kept files is not even created.
TEST_F(Ledger, DecliningToKeepChangedFilesStillRemovesThePatch) {
  g.patchFile("P", "sky.dat", "p's sky");
  add("P");
  g.write("..\\data\\sky.dat", "edited");
  g.prompter.expectQuestion(kRemoveQuestion, true);
  g.prompter.expectQuestion("These files have changed since they were installed, and removing P will replace or "
                            "delete them:\n" +
                                shownPath(g.fs, "..\\data\\sky.dat") + "\nKeep a copy of each in " +
                                g.fs.nativePath(std::string(kKeptAsideFolder) + "\\P") + " first?",
                            false);
  ASSERT_TRUE(removePatch(g.session, inUse, 0));
  EXPECT_FALSE(g.exists("..\\data\\sky.dat"));
  EXPECT_FALSE(g.exists(kKeptAsideFolder));
}

// Runs a step of the test's own while a question is on screen.
class InterruptingPrompter : public RecordingPrompter {
 public:
  std::function<void()> whileAsked;
  bool ask(const std::string& question, const std::string& title, const std::string& details) override {
    // Runs before the base class answers, so the step takes effect after the question's details
    // were made up and before the caller has its Yes.
    if (whileAsked) whileAsked();
    return RecordingPrompter::ask(question, title, details);
  }
};

TEST_F(Ledger, RemoveRunsThePlanItShowed) {
  g.write("rbbackup\\data\\sky.dat", "backed up sky");
  g.patchFile("A", "other.dat", "a's other");
  g.patchFile("B", "sky.dat", "b's sky");
  add("A");
  add("B");
  InterruptingPrompter prompter;
  // A second session over the same files and the same store, so that removePatch asks this
  // prompter instead of the fixture's. The list in inUse is shared, and row 1 is B.
  Session s(g.fs, prompter, g.launcher);
  s.history = &history;
  // While the question is shown, A gains a copy of sky.dat: the plan shown (put the
  // backup back) is what runs, not one made again after the answer.
  prompter.whileAsked = [&] { g.patchFile("A", "sky.dat", "a's late sky"); };
  prompter.expectQuestion(kRemoveQuestion, true);
  ASSERT_TRUE(removePatch(s, inUse, 1));
  EXPECT_NE(prompter.details().back().find("..\\data\\sky.dat: restored from the backup"), std::string::npos)
      << prompter.details().back();
  // A plan made again after the answer would have found A's new copy below B and put "a's late
  // sky" here.
  EXPECT_EQ(g.readText("..\\data\\sky.dat"), "backed up sky");
  EXPECT_TRUE(installedFiles(s).size() == 1u);  // A's other.dat only
}

TEST_F(Ledger, RestoreRefusesATornBackupCopyAndRestoresTheRest) {
  g.write("..\\data\\sky.dat", "original sky");
  g.write("..\\data\\shellpat\\plane.bmp", "original plane");
  g.session.prefs.backupsPerformed = false;
  g.prompter.expectQuestion(kBackupQuestion, true);
  // Taken with the store attached, which gives the restore something to check the copies against.
  // The game files are changed only afterwards, so that a restored file can be told from one left
  // alone.
  ASSERT_TRUE(backupGameFiles(g.session));

  g.write("..\\data\\sky.dat", "changed sky");
  g.write("..\\data\\shellpat\\plane.bmp", "changed plane");
  // The backup copy of sky.dat loses its last bytes.
  std::filesystem::resize_file(g.real("rbbackup\\data\\sky.dat"), 5);
  // Forgets what the backup said, so the message checked at the end can only be the restore's.
  g.prompter.clear();
  g.prompter.expectQuestion(kRestoreQuestion, true);
  ASSERT_TRUE(restoreGameFiles(g.session, false));
  // The shortened copy, 5 bytes of the 12 in "original sky", is not written over the game's file,
  // which keeps its present text. The damage to one copy does not stop plane.bmp from being
  // restored.
  EXPECT_EQ(g.readText("..\\data\\sky.dat"), "changed sky");
  EXPECT_EQ(g.readText("..\\data\\shellpat\\plane.bmp"), "original plane");
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{std::string(kDamagedBackupsHeading) + "\n" +
                                     shownPath(g.fs, "rbbackup\\data\\sky.dat")});
}

// The copy is written straight into rbbackup, so the ledger has no hash for it. It must be
// restored all the same, and without a message, or a player with older backups could not get them
// back.
TEST_F(Ledger, BackupsMadeBeforeTheLedgerAreRestoredUnchecked) {
  g.write("rbbackup\\data\\sky.dat", "old backup");
  g.write("..\\data\\sky.dat", "now");
  g.prompter.expectQuestion(kRestoreQuestion, true);
  ASSERT_TRUE(restoreGameFiles(g.session, false));
  EXPECT_EQ(g.readText("..\\data\\sky.dat"), "old backup");
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{});
}

// The fixture has opened the store, but the session no longer points to it. The installed file
// still gets a row, with the state NotRecorded, and neither Add nor Remove tells the player
// anything about the ledger.
TEST_F(Ledger, WithTheStoreOffAddAndRemoveWorkAndNothingIsRecorded) {
  g.session.history = nullptr;
  g.patchFile("P", "sky.dat", "p's sky");
  add("P");
  auto rows = installedFiles(g.session);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].state, FileState::NotRecorded);
  remove("P");
  EXPECT_TRUE(installedFiles(g.session).empty());
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{});
}

}  // namespace
}  // namespace bv::test
