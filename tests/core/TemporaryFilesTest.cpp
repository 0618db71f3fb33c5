// The temporary files that whole-file writes and copies rename into place: unique to
// the process, created exclusively, never written through a symbolic link, short
// enough for any name, with the user's umask; leftovers deleted at start.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/GameFs.h"
#include "core/TemporaryLeftovers.h"
#include "support/GameFolder.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether a name is cut inside a UTF-8 character.
bool endsInsideCharacter(std::string_view s) {
  std::size_t i = s.size();
  std::size_t cont = 0;
  while (i > 0 && (static_cast<unsigned char>(s[i - 1]) & 0xC0) == 0x80) --i, ++cont;
  if (i == 0) return cont > 0;
  unsigned char lead = static_cast<unsigned char>(s[i - 1]);
  std::size_t need = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  return cont != need;
}

TEST(TemporaryNames, UniqueShortEnoughAndOfThePattern) {
  EXPECT_EQ(temporaryName("squadron.dat", 4242, 7), "squadron.dat.4242-7.bv11tmp");
  struct Row {
    std::string name;
  };
  const Row rows[] = {
      {std::string(200, 'a')},
      {std::string(247, 'b')},
      {std::string(248, 'c')},  // the old "<name>.bv11tmp" passed 255 bytes from here
      {std::string(255, 'd')},
      {[] {
         std::string s;
         for (int i = 0; i < 127; ++i) s += "\xC3\xA9";  // é, 254 bytes
         return s;
       }()},
  };
  for (const auto& row : rows) {
    std::string t = temporaryName(row.name, 4194304, 18446744073709551615u);
    EXPECT_LE(t.size(), 255u) << row.name.size();
    EXPECT_TRUE(t.ends_with(".4194304-18446744073709551615.bv11tmp")) << t;
    std::string kept = t.substr(0, t.size() - std::string(".4194304-18446744073709551615.bv11tmp").size());
    EXPECT_TRUE(row.name.starts_with(kept)) << row.name.size();
    EXPECT_FALSE(endsInsideCharacter(kept)) << row.name.size();
    EXPECT_TRUE(isTemporaryName(t));
  }
  EXPECT_NE(temporaryName("a", 1, 1), temporaryName("a", 1, 2));
  EXPECT_NE(temporaryName("a", 1, 1), temporaryName("a", 2, 1));

  for (const char* name : {"x.bv11tmp", "squadron.dat.12-3.bv11tmp"}) EXPECT_TRUE(isTemporaryName(name)) << name;
  for (const char* name : {".bv11tmp", "x.bv11tmpx", "x.BV11TMP.txt", "squadron.dat"})
    EXPECT_FALSE(isTemporaryName(name)) << name;
}

// A name of 250 bytes installs and is rewritten like any other.
TEST(TemporaryNames, LongNamesCopyAndRewrite) {
  test::GameFolder g;
  std::string name(250, 'n');
  name.replace(246, 4, ".dat");
  g.write("src.dat", "patch file");
  ASSERT_TRUE(g.fs.copyFile("src.dat", "..\\data\\" + name).ok());
  EXPECT_EQ(g.readText("..\\data\\" + name), "patch file");
  ASSERT_TRUE(g.fs.copyFileExact(g.real(""), "src.dat", g.real("..\\data"), name).ok());
  ASSERT_TRUE(g.fs.writeWhole("..\\data\\" + name, toBytes("rewritten")).ok());
  EXPECT_EQ(g.readText("..\\data\\" + name), "rewritten");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(g.real("..\\data")))
    if (e.is_regular_file()) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{name});
}

// Links planted at the names the next writes would take are passed over, never
// written through.
TEST(TemporaryNames, APlantedLinkIsNeverWrittenThrough) {
  struct Row {
    const char* what;
    std::function<FsResult(test::GameFolder&)> write;
  };
  const Row rows[] = {
      {"copyFile", [](test::GameFolder& g) { return g.fs.copyFile("new.txt", "..\\data\\list.txt"); }},
      {"copyFileExact",
       [](test::GameFolder& g) { return g.fs.copyFileExact(g.real(""), "new.txt", g.real("..\\data"), "list.txt"); }},
      {"writeWhole", [](test::GameFolder& g) { return g.fs.writeWhole("..\\data\\list.txt", toBytes("new")); }},
  };
  for (const auto& row : rows) {
    test::GameFolder g;
    g.write("new.txt", "new");
    g.write("..\\data\\list.txt", "old");
    fs::path outside = g.root_ / "outside.txt";
    std::ofstream(outside) << "not the game's";
    fs::path target = g.real("..\\data\\list.txt");
    // The serial just taken tells which ones come next.
    std::string taken = nextTemporaryPath(target).filename().string();
    std::uint64_t serial = std::stoull(taken.substr(taken.rfind('-') + 1));
    std::vector<fs::path> links;
    for (std::uint64_t k = 1; k <= 3; ++k) {
      links.push_back(target.parent_path() / temporaryName("list.txt", static_cast<long>(::getpid()), serial + k));
      fs::create_symlink(outside, links.back());
    }
    ASSERT_TRUE(row.write(g).ok()) << row.what;
    EXPECT_EQ(g.readText("..\\data\\list.txt"), "new") << row.what;
    EXPECT_EQ(slurp(outside), "not the game's") << row.what;
    EXPECT_FALSE(fs::is_symlink(target)) << row.what;
    for (const auto& l : links) EXPECT_TRUE(fs::is_symlink(l)) << row.what;
  }
}

class Umask077 : public ::testing::Test {
 protected:
  void SetUp() override { old_ = ::umask(077); }
  void TearDown() override { ::umask(old_); }
  mode_t old_ = 0;
};

fs::perms modeOf(const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; }

TEST_F(Umask077, NewFilesTakeTheUsersUmask) {
  test::GameFolder g;
  g.write("open.txt", "everyone may write this");
  fs::permissions(g.real("open.txt"), fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
  const auto mine = fs::perms::owner_read | fs::perms::owner_write;

  ASSERT_TRUE(g.fs.copyFile("open.txt", "..\\data\\copy.txt").ok());
  EXPECT_EQ(modeOf(g.real("..\\data\\copy.txt")), mine);
  ASSERT_TRUE(g.fs.copyFileExact(g.real(""), "open.txt", g.real("..\\data"), "exact.txt").ok());
  EXPECT_EQ(modeOf(g.real("..\\data\\exact.txt")), mine);
  ASSERT_TRUE(g.fs.writeWhole("..\\data\\written.txt", toBytes("x")).ok());
  EXPECT_EQ(modeOf(g.real("..\\data\\written.txt")), mine);

  // A read-only source stays read-only through copyFileExact, and copyFile sets the
  // destination's write bit as the game's copies do.
  fs::permissions(g.real("open.txt"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ASSERT_TRUE(g.fs.copyFileExact(g.real(""), "open.txt", g.real("..\\data"), "exact.txt").ok());
  EXPECT_EQ(modeOf(g.real("..\\data\\exact.txt")), fs::perms::owner_read);
  ASSERT_TRUE(g.fs.copyFile("open.txt", "..\\data\\copy.txt").ok());
  EXPECT_EQ(modeOf(g.real("..\\data\\copy.txt")), mine);
}

// Two processes copying onto one file, over and over: the file is always one
// source or the other, whole, and no copy reports success for a torn file.
TEST(TemporaryNames, TwoProcessesCopyingOntoOneFileNeverTearIt) {
  test::GameFolder g;
  const std::string a(1 << 20, 'a'), b(1 << 20, 'b');
  g.write("a.dat", a);
  g.write("b.dat", b);
  g.write("..\\data\\target.dat", a);
  fs::path target = g.real("..\\data\\target.dat");
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      GameFs own(g.programDir());
      int bad = 0;
      for (int i = 0; i < 60; ++i) bad += own.copyFile(c == 0 ? "a.dat" : "b.dat", "..\\data\\target.dat").ok() ? 0 : 1;
      ::_exit(bad == 0 ? 0 : 1);
    }
  }
  int torn = 0, looks = 0;
  int status[2] = {-1, -1};
  for (bool running = true; running;) {
    running = false;
    for (int c = 0; c < 2; ++c)
      if (status[c] == -1 && ::waitpid(children[c], &status[c], WNOHANG) == 0) {
        status[c] = -1;
        running = true;
      }
    std::string now = slurp(target);
    ++looks;
    if (now != a && now != b) ++torn;
  }
  EXPECT_EQ(torn, 0) << "of " << looks << " looks";
  // Every copy of both reported success.
  for (int c = 0; c < 2; ++c) EXPECT_TRUE(WIFEXITED(status[c]) && WEXITSTATUS(status[c]) == 0) << c;
  std::string last = slurp(target);
  EXPECT_TRUE(last == a || last == b);
  for (const auto& e : fs::directory_iterator(target.parent_path()))
    EXPECT_FALSE(isTemporaryName(e.path().filename().string())) << e.path();
}

// At start, files of the temporary pattern go from the folders the program writes,
// and nothing else does.
TEST(TemporaryLeftovers, OnlyThePatternOnlyFilesNeverThroughLinks) {
  test::GameFolder g;
  const char* leftovers[] = {
      "bvprefs.txt.812-0.bv11tmp",
      "ptchlist.txt.bv11tmp",  // an older run's name
      "pilots\\campgn00\\journal.txt.99-12.bv11tmp",
      "patchundo\\data\\simpatch\\squadron.dat.5-1.bv11tmp",
      "..\\data\\simpatch\\pnames.dat.7-3.bv11tmp",
      "..\\data\\squadron.dat.7-4.bv11tmp",
      "..\\campaign\\campgn01.dat.1-1.bv11tmp",
      "..\\rb2sim.ini.3-3.bv11tmp",
  };
  const char* kept[] = {
      "bvprefs.txt", "notes.bv11tmp.txt", "..\\data\\x.bv11tmpx", "..\\campaign\\campgn01.dat",
      "..\\other\\y.1-1.bv11tmp",  // a folder the program never writes
  };
  for (const char* f : leftovers) g.write(f, "half");
  for (const char* f : kept) g.write(f, "keep");
  // A folder and a link with the pattern's name, and a link to a folder outside.
  fs::create_directories(g.real("..\\data") / "folder.1-1.bv11tmp");
  fs::path outside = g.root_ / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "theirs.dat.1-1.bv11tmp") << "not ours";
  fs::create_symlink(outside / "theirs.dat.1-1.bv11tmp", g.real("..\\data") / "link.dat.1-2.bv11tmp");
  fs::create_directory_symlink(outside, g.real("") / "linked");

  EXPECT_EQ(removeTemporaryLeftovers(g.fs), static_cast<int>(std::size(leftovers)));
  for (const char* f : leftovers) EXPECT_FALSE(g.exists(f)) << f;
  for (const char* f : kept) EXPECT_EQ(g.readText(f), "keep") << f;
  EXPECT_TRUE(fs::is_directory(g.real("..\\data") / "folder.1-1.bv11tmp"));
  EXPECT_TRUE(fs::is_symlink(g.real("..\\data") / "link.dat.1-2.bv11tmp"));
  EXPECT_EQ(slurp(outside / "theirs.dat.1-1.bv11tmp"), "not ours");
}

}  // namespace
}  // namespace bv
