/*
 * Exercises the file layer on real folders, together with the path helpers it is used with. Game
 * paths use backslashes, ignore letter case and start at the program folder, so ".." leads to the
 * game folder. The tests compare what a call returns with what is then on disk, including files
 * that must not appear or must stay as they were. Interrupted writes are simulated by a FaultyFs
 * laid over the same folder as the GameFolder, which then reads the outcome through its own layer.
 */
#include "core/GameFs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "core/GamePath.h"
#include "support/FaultyFs.h"
#include "support/GameFolder.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

TEST(GameFsResolve, MatchesEachComponentWithoutCase) {
  test::GameFolder g(false);
  fs::create_directories(g.gameDir() / "DATA" / "SimPatch");
  std::ofstream(g.gameDir() / "DATA" / "SimPatch" / "SQUADRON.DAT") << "x";
  EXPECT_EQ(g.fs.resolve("..\\data\\simpatch\\squadron.dat"), g.gameDir() / "DATA" / "SimPatch" / "SQUADRON.DAT");
  // The one byte written above proves that the resolved path reaches the existing file.
  EXPECT_EQ(g.fs.length("..\\data\\simpatch\\squadron.dat"), 1u);
  // A missing component keeps the program's spelling, and so does everything after it.
  EXPECT_EQ(g.fs.resolve("..\\data\\shellpat\\Pnames.dat"), g.gameDir() / "DATA" / "shellpat" / "Pnames.dat");
  // Forward slashes and "." work too.
  EXPECT_EQ(g.fs.resolve("../Data/./SIMPATCH"), g.gameDir() / "DATA" / "SimPatch");
}

TEST(GameFsResolve, AFolderMadeInOneCaseIsFoundInAnother) {
  test::GameFolder g;
  ASSERT_TRUE(g.fs.makeDir("Pilots").ok());
  // Names are matched without case, so "pilots" meets the existing "Pilots" instead of making a
  // second folder beside it on a file system that tells the two apart.
  EXPECT_FALSE(g.fs.makeDir("pilots").ok());  // already there
  EXPECT_TRUE(g.fs.isDir("PILOTS"));
  g.write("pilots\\campgn00\\journal.txt", "x");
  EXPECT_TRUE(fs::exists(g.programDir() / "Pilots" / "campgn00" / "journal.txt"));
}

// A result of 0 stands for a missing file, an empty one and a missing folder alike; what differs
// is what the probe leaves on disk.
TEST(GameFsProbe, SideEffects) {
  test::GameFolder g;
  // Missing: created empty, measured, deleted.
  EXPECT_EQ(g.fs.probe("..\\data\\pnames.dat"), 0u);
  EXPECT_FALSE(g.exists("..\\data\\pnames.dat"));
  // Missing with KeepEmpty: the empty file stays.
  EXPECT_EQ(g.fs.probe("..\\data\\simpatch\\pnamechg.txt", Probe::KeepEmpty), 0u);
  EXPECT_TRUE(g.exists("..\\data\\simpatch\\pnamechg.txt"));
  // An existing empty file counts as missing and is deleted.
  g.write("..\\data\\empty.dat", "");
  EXPECT_EQ(g.fs.probe("..\\data\\empty.dat"), 0u);
  EXPECT_FALSE(g.exists("..\\data\\empty.dat"));
  // A file with bytes is left alone.
  g.write("..\\data\\squadron.dat", "abc");
  EXPECT_EQ(g.fs.probe("..\\data\\squadron.dat"), 3u);
  EXPECT_EQ(g.readText("..\\data\\squadron.dat"), "abc");
  // No folder: counts as missing, creates nothing.
  EXPECT_EQ(g.fs.probe("..\\nofolder\\x.dat"), 0u);
  EXPECT_FALSE(g.exists("..\\nofolder"));
}

TEST(GameFsReadWrite, OffsetsAndZerosPastTheEnd) {
  test::GameFolder g;
  g.write("a.bin", Bytes{1, 2, 3});
  // The result has the length asked for: two bytes exist from offset 1, and two zeros fill it up
  // to four. A caller can't tell such zeros from stored ones, and a missing file reads as zeros
  // too.
  EXPECT_EQ(g.fs.readAt("a.bin", 1, 4), (Bytes{2, 3, 0, 0}));
  EXPECT_EQ(g.fs.readAt("a.bin", 100, 2), (Bytes{0, 0}));
  EXPECT_EQ(g.fs.readAt("missing.bin", 0, 2), (Bytes{0, 0}));
  // Patches in place: the bytes around the offset and the length of three stay.
  ASSERT_TRUE(g.fs.writeAt("a.bin", 1, Bytes{9}).ok());
  EXPECT_EQ(g.read("a.bin"), (Bytes{1, 9, 3}));
  EXPECT_EQ(g.fs.writeAt("missing.bin", 0, Bytes{1}).code, FsResult::Code::NotFound);
  EXPECT_FALSE(g.exists("missing.bin"));
}

TEST(GameFsReadWrite, WholeRewriteLeavesNoTemporaryFile) {
  test::GameFolder g;
  g.write("list.txt", "old");
  ASSERT_TRUE(g.fs.writeWhole("list.txt", toBytes("new")).ok());
  EXPECT_EQ(g.readText("list.txt"), "new");
  EXPECT_EQ(g.fs.listFiles("", "*.*"), std::vector<std::string>{"list.txt"});
}

TEST(GameFsReadWrite, WholeRewriteIntoAMissingFolderFailsAndKeepsNothing) {
  test::GameFolder g;
  auto r = g.fs.writeWhole("nofolder\\list.txt", toBytes("new"));
  EXPECT_FALSE(r.ok());
  // A failed result must carry a text, since messages to the user are built from it.
  EXPECT_FALSE(r.message.empty());
}

// A write or copy that stops part-way (the disk fills after a few bytes) leaves the
// old file whole and no temporary file behind.
TEST(GameFsInterrupted, ARewriteOrCopyStoppedPartWayLeavesTheOldFileWhole) {
  // One way of replacing list.txt, with the operation that FaultyFs has to cut short for it.
  struct Row {
    const char* what;
    test::FsOp op;
    std::function<FsResult(GameFs&)> write;
  };
  const Row rows[] = {
      {"writeWhole", test::FsOp::WriteWhole,
       [](GameFs& fs) { return fs.writeWhole("..\\data\\list.txt", toBytes("the new, longer text")); }},
      {"copyFile", test::FsOp::Copy,
       [](GameFs& fs) { return fs.copyFile("new.txt", "..\\data\\list.txt"); }},
      {"copyFileExact", test::FsOp::Copy,
       [](GameFs& fs) {
         // Unlike copyFile, this one takes real folders and separate file names, so both folders
         // are resolved first. The destination is the same list.txt.
         return fs.copyFileExact(fs.resolve(""), "new.txt", fs.resolve("..\\data"), "list.txt");
       }},
  };
  for (const auto& row : rows) {
    test::GameFolder g;
    g.write("..\\data\\list.txt", "the old text");
    g.write("new.txt", "the new, longer text");
    test::FaultyFs fs(g.programDir());
    // The write stops after 5 bytes. Written straight into the destination, that would leave "the
    // n" in place of the old text.
    fs.shortWrite(row.op, 5, "list.txt");
    FsResult r = row.write(fs);
    EXPECT_FALSE(r.ok()) << row.what;
    EXPECT_EQ(g.readText("..\\data\\list.txt"), "the old text") << row.what;
    std::vector<std::string> left;
    // Before "::" the compiler looks only for namespaces and types, so fs is still the
    // std::filesystem alias here despite the local variable of that name. Reading the folder
    // directly shows a leftover file under whatever name.
    for (const auto& e : fs::directory_iterator(g.real("..\\data")))
      if (e.is_regular_file()) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"list.txt"}) << row.what;
  }
}

// Replacing a file by renaming another over it needs write permission on the folder, not on the
// file, so on POSIX systems the read-only state has to be checked for itself.
TEST(GameFsReadOnly, AWholeRewriteRefusesAReadOnlyFile) {
  test::GameFolder g;
  g.write("bvprefs.txt", "bunny=1\r\n");
  fs::permissions(g.real("bvprefs.txt"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  FsResult r = g.fs.writeWhole("bvprefs.txt", toBytes("new"));
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.message, "the file is read-only");
  EXPECT_EQ(g.readText("bvprefs.txt"), "bunny=1\r\n");
}

TEST(GameFsKeepCopy, TheKeptCopySurvivesAReplacement) {
  test::GameFolder g;
  g.write("..\\data\\sky.dat", "old sky");
  g.write("new.dat", "new sky");
  auto data = g.fs.resolve("..\\data"), here = g.fs.resolve("");
  // The folders are passed resolved and the names separately. This first call is the one that
  // stores the old content.
  ASSERT_TRUE(g.fs.keepCopy(data, "sky.dat", here, "kept.dat").ok());
  ASSERT_TRUE(g.fs.copyFile("new.dat", "..\\data\\sky.dat").ok());
  EXPECT_EQ(g.readText("kept.dat"), "old sky");
  // Succeeds without copying. If it overwrote kept.dat, the "new sky" now in the data folder would
  // replace the only copy of the original.
  ASSERT_TRUE(g.fs.keepCopy(data, "sky.dat", here, "kept.dat").ok());  // the older copy stays
  EXPECT_EQ(g.readText("kept.dat"), "old sky");
  // A move, so the original is back in place and the kept copy is gone.
  ASSERT_TRUE(g.fs.moveFile("kept.dat", "..\\data\\sky.dat").ok());
  EXPECT_EQ(g.readText("..\\data\\sky.dat"), "old sky");
  EXPECT_FALSE(g.exists("kept.dat"));
}

TEST(GameFsInside, SymbolicLinksOutOfTheFolderAreSeen) {
  test::GameFolder g;
  g.write("..\\outside\\precious.dat", "keep");
  g.write("..\\data\\simpatch\\sub\\own.dat", "x");
  // One link to a folder and one to a file, both leading out. By spelling alone the paths through
  // them lie inside simpatch, so the answer depends on following the links.
  fs::create_directory_symlink(g.real("..\\outside"), g.real("..\\data\\simpatch") / "away");
  fs::create_symlink(g.real("..\\outside\\precious.dat"), g.real("..\\data\\simpatch") / "link.dat");
  EXPECT_TRUE(g.fs.staysInside("..\\data\\simpatch", "..\\data\\simpatch\\sub\\own.dat"));
  // A file that doesn't exist yet may still count as inside.
  EXPECT_TRUE(g.fs.staysInside("..\\data\\simpatch", "..\\data\\simpatch\\missing.dat"));
  EXPECT_FALSE(g.fs.staysInside("..\\data\\simpatch", "..\\data\\simpatch\\away\\precious.dat"));
  EXPECT_FALSE(g.fs.staysInside("..\\data\\simpatch", "..\\data\\simpatch\\link.dat"));
  // The folder itself doesn't count as being inside itself.
  EXPECT_FALSE(g.fs.staysInside("..\\data\\simpatch", "..\\data\\simpatch"));
}

// Differs from writeWhole, which refuses a read-only file. The replaced file must also come out
// writable.
TEST(GameFsCopy, ReplacesAReadOnlyDestination) {
  test::GameFolder g;
  g.write("from.txt", "new");
  g.write("to.txt", "old");
  fs::permissions(g.real("to.txt"), fs::perms::owner_read);
  ASSERT_TRUE(g.fs.copyFile("from.txt", "to.txt").ok());
  EXPECT_EQ(g.readText("to.txt"), "new");
  EXPECT_FALSE(g.fs.isReadOnly("to.txt"));
}

TEST(GameFsCopy, MissingSourceChangesNothing) {
  test::GameFolder g;
  g.write("to.txt", "old");
  EXPECT_EQ(g.fs.copyFile("from.txt", "to.txt").code, FsResult::Code::NotFound);
  EXPECT_EQ(g.readText("to.txt"), "old");
}

TEST(GameFsList, PatternsWithoutCase) {
  test::GameFolder g;
  for (auto n : {"b.WAV", "a.wav", "c.txt", "README"}) g.write(n, "x");
  g.fs.makeDir("sub");
  EXPECT_EQ(g.fs.listFiles("", "*.wav"), (std::vector<std::string>{"a.wav", "b.WAV"}));
  // "*.*" also takes README, which has no dot, and leaves the folder out. The order ignores case:
  // by byte value README would come first.
  EXPECT_EQ(g.fs.listFiles("", "*.*"), (std::vector<std::string>{"a.wav", "b.WAV", "c.txt", "README"}));
  EXPECT_EQ(g.fs.listDirs(""), std::vector<std::string>{"sub"});
  EXPECT_TRUE(g.fs.listFiles("nofolder").empty());
}

// A plain name is a single component; a contained path may go down into subfolders but not up or
// to a root or drive. In the table below, what is plain is also contained.
struct NameCase {
  const char* name;
  bool plain;
  bool contained;
};

TEST(GamePathNames, RefusesWhatReachesOutside) {
  // "c:x.dat" is refused although it has no separator, because Windows reads it as a path on drive
  // C. "a\\..\\b" is refused although it would end inside, while "..." is an ordinary name.
  const NameCase cases[] = {
      {"squadron.dat", true, true}, {"..", false, false},          {"..\\..\\x", false, false},
      {"sub\\x.dat", false, true},  {"\\windows\\x", false, false}, {"/etc/passwd", false, false},
      {"c:x.dat", false, false},    {"C:\\x.dat", false, false},   {"", false, false},
      {"a\\..\\b", false, false},   {"...", true, true},           {"a/b", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isPlainName(c.name), c.plain) << c.name;
    EXPECT_EQ(isContainedPath(c.name), c.contained) << c.name;
  }
}

// The patterns follow the DOS habit: ".*" at the end also matches a name without an extension.
TEST(GamePathNames, Wildcards) {
  EXPECT_TRUE(matchesPattern("MENU1.WAV", "*.wav"));
  EXPECT_TRUE(matchesPattern("x", "*.*"));
  EXPECT_TRUE(matchesPattern("abc", "a?c"));
  EXPECT_FALSE(matchesPattern("abc.bmp", "*.dat"));
  EXPECT_TRUE(matchesPattern("readme", "readme.*"));
  EXPECT_EQ(joinPath("..\\data", "simpatch"), "..\\data\\simpatch");
  // Both parts bring a separator and exactly one remains.
  EXPECT_EQ(joinPath("..\\data\\", "\\x"), "..\\data\\x");
}

}  // namespace
}  // namespace bv

namespace bv {
namespace {

TEST(GameFsResolve, FoldersHaveNoTrailingSeparator) {
  test::GameFolder g;
  EXPECT_EQ(g.fs.resolve(".."), g.gameDir());
  // std::filesystem compares paths by component, and a trailing separator adds an empty one, so
  // "data/" would not equal "data".
  EXPECT_EQ(g.fs.resolve("..\\data\\"), g.gameDir() / "data");
  EXPECT_EQ(g.fs.resolve(""), g.programDir());
}

TEST(GameFsRead, WholeFilesOfEverySize) {
  test::GameFolder g;
  for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{100000}}) {
    Bytes b(n);
    // The value is cut to a byte (index 37 gives 259, stored as 3). Neighbouring bytes differ, so
    // data shifted by one place would be noticed.
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7);
    g.write("f.bin", b);
    EXPECT_EQ(g.fs.readAll("f.bin"), b) << n;
  }
  // A missing file gives the same result as the empty one in the loop.
  EXPECT_TRUE(g.fs.readAll("missing.bin").empty());
}

}  // namespace
}  // namespace bv
