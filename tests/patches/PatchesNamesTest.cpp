// Entries of a patch that cannot be copied into the game as they are: symbolic
// links (their targets lie anywhere), names with control characters (ptchlist.txt
// and the messages could not hold them) and names that differ only in letter case
// (one and the same file to the game). An Add is refused before anything changes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/GamePath.h"
#include "patches/PatchFiles.h"
#include "patches/PatchManager.h"
#include "patches/PatchPlan.h"
#include "PatchesFixture.h"

namespace bv::test {
namespace {

namespace fs = std::filesystem;

void writeRaw(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

struct RefusedCase {
  const char* what;
  std::function<void(PatchesGame&, const fs::path& patch)> plant;
  std::string shownEntry;  // below patches/P, as shownPath spells it
  std::string reason;
};

const std::string kLink = ": a symbolic link";
const std::string kControl = ": the name holds a control character";
const std::string kCase = ": names that differ only in letter case, which the game cannot tell apart";

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }

class PatchesRefusedEntries : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(PatchesRefusedEntries, AddIsRefusedBeforeAnythingIsCopied) {
  const RefusedCase& c = GetParam();
  PatchesGame g;
  g.write("..\\outside\\secret.dat", "outside the game");
  g.write("..\\outside\\folder\\secret.bmp", "outside the game");
  g.write("..\\data\\ok.dat", "original");
  g.patchFile("P", "ok.dat", "patched");
  g.patchFile("P", "shellpat\\plane.bmp", "patched");
  g.patchFile("P", "date\\160101\\d.dat", "patched");
  g.write("ptchlist.txt", "EARLIER\r\n");
  c.plant(g, g.real("patches\\P"));

  auto before = g.snapshot();
  std::vector<std::string> inUse = readPatchList(g.fs);
  EXPECT_FALSE(addPatch(g.session, inUse, "P"));  // no question is asked: the prompter fails on one

  const std::string line = printableName(shownPath(g.fs, "patches\\P")) + "/" + c.shownEntry + c.reason;
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  const std::string text = g.prompter.informs()[0];
  EXPECT_EQ(text.rfind("The patch P cannot be added:", 0), 0u) << text;
  EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Nothing has been copied."), std::string::npos) << text;
  EXPECT_EQ(text.find_first_of("\r\t"), std::string::npos) << text;  // only its own line breaks

  auto changed = changedPaths(before, g.snapshot());
  changed.erase("bv11/lastdate.txt");
  EXPECT_TRUE(changed.empty()) << *changed.begin();
  EXPECT_EQ(inUse, std::vector<std::string>{"EARLIER"});

  // The plan never follows what it refuses, and a refused plan runs no step.
  PatchPlan plan = planAdd(g.fs, {}, "P");
  for (const auto& st : plan.steps) EXPECT_EQ(st.source.find("link"), std::string::npos) << st.source;
  EXPECT_EQ(runPlan(g.session, plan), plan.refused);
  changed = changedPaths(before, g.snapshot());
  changed.erase("bv11/lastdate.txt");
  EXPECT_TRUE(changed.empty());
}

const RefusedCase kRefused[] = {
    {"CrInAFileName", [](PatchesGame&, const fs::path& p) { writeRaw(p / "a\rb.dat", "x"); }, "a<CR>b.dat",
     kControl},
    {"LfInASubfolderName", [](PatchesGame&, const fs::path& p) { writeRaw(p / "sub\nfolder" / "x.dat", "x"); },
     "sub<LF>folder", kControl},
    {"TabInAStagedFile", [](PatchesGame&, const fs::path& p) { writeRaw(p / "date" / "160101" / "x\ty.dat", "x"); },
     "date/160101/x<TAB>y.dat", kControl},
    {"LinkToAFileOutside",
     [](PatchesGame& g, const fs::path& p) { fs::create_symlink(g.real("..\\outside\\secret.dat"), p / "link.dat"); },
     "link.dat", kLink},
    {"LinkToAFolderOutside",
     [](PatchesGame& g, const fs::path& p) { fs::create_directory_symlink(g.real("..\\outside\\folder"), p / "linkdir"); },
     "linkdir", kLink},
    {"LinkInASubfolder",
     [](PatchesGame& g, const fs::path& p) {
       fs::create_symlink(g.real("..\\outside\\secret.dat"), p / "shellpat" / "link.bmp");
     },
     "shellpat/link.bmp", kLink},
    {"LinkAsAStagedKeyFolder",
     [](PatchesGame& g, const fs::path& p) {
       fs::create_directory_symlink(g.real("..\\outside\\folder"), p / "date" / "160202");
     },
     "date/160202", kLink},
    {"DanglingLink", [](PatchesGame&, const fs::path& p) { fs::create_symlink("/nonexistent/bv11", p / "gone.dat"); },
     "gone.dat", kLink},
    {"FilesDifferingInCase", [](PatchesGame&, const fs::path& p) { writeRaw(p / "OK.DAT", "other"); },
     "OK.DAT and ok.dat", kCase},
    {"FoldersDifferingInCase", [](PatchesGame&, const fs::path& p) { writeRaw(p / "SHELLPAT" / "other.bmp", "x"); },
     "SHELLPAT and shellpat", kCase},
    {"FilesDifferingInCaseInASubfolder",
     [](PatchesGame&, const fs::path& p) { writeRaw(p / "shellpat" / "Plane.BMP", "x"); },
     "shellpat/Plane.BMP and plane.bmp", kCase},
};

INSTANTIATE_TEST_SUITE_P(Entries, PatchesRefusedEntries, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(PatchesFolderNames, AFolderWithAControlCharacterIsNamedNotOffered) {
  PatchesGame g;
  g.patchFile("GOOD", "x.dat", "x");
  writeRaw(g.real("patches") / "bad\nname" / "x.dat", "x");
  writeRaw(g.real("patches") / "cr\r" / "x.dat", "x");
  EXPECT_EQ(availablePatches(g.fs), std::vector<std::string>{"GOOD"});
  auto unusable = unusablePatchFolders(g.fs);
  EXPECT_EQ(unusable, (std::vector<std::string>{"bad\nname", "cr\r"}));
  std::string text = unusablePatchFoldersText(g.fs, unusable);
  EXPECT_NE(text.find("\nbad<LF>name\ncr<CR>"), std::string::npos) << text;
  EXPECT_EQ(text.find('\r'), std::string::npos);

  // Named directly (a forged selection), it is refused as any name that is not plain.
  std::vector<std::string> inUse;
  EXPECT_FALSE(addPatch(g.session, inUse, "bad\nname"));
  EXPECT_FALSE(g.exists("..\\data\\x.dat"));
  EXPECT_TRUE(inUse.empty());
}

// A patch added before links were refused may hold one now; Remove never restores
// through it, and takes the next older copy instead.
TEST(PatchesFolderNames, RemoveNeverRestoresThroughALink) {
  PatchesGame g;
  g.write("..\\outside\\secret.dat", "outside the game");
  g.patchFile("A", "x.dat", "a");
  g.patchFile("C", "x.dat", "c");
  g.patchFile("B", "x.dat", "b");
  std::vector<std::string> inUse;
  for (const char* p : {"A", "C", "B"}) {
    g.prompter.expectQuestion(addQuestion(g.session, p), true);
    ASSERT_TRUE(addPatch(g.session, inUse, p));
  }
  fs::remove(g.real("patches\\C\\x.dat"));
  fs::create_symlink(g.real("..\\outside\\secret.dat"), g.real("patches\\C") / "x.dat");
  g.prompter.expectQuestion(kRemoveQuestion, true);
  ASSERT_TRUE(removePatch(g.session, inUse, 2));
  EXPECT_EQ(g.readText("..\\data\\x.dat"), "a");
  EXPECT_FALSE(fs::is_symlink(g.real("..\\data\\x.dat")));
}

}  // namespace
}  // namespace bv::test
