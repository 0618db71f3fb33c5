/*
 * Checks the rules behind the save-as dialog without any widget: plain strings go in, and answers
 * or a recording prompter's event list come out. The OK tests give decideOk a mode, a pattern, a
 * folder, the typed name and the files listed there, and queue the answer beforehand where the
 * overwrite question is expected.
 */
#include "ui/SaveAsRules.h"

#include <gtest/gtest.h>

#include "support/RecordingPrompter.h"

namespace bv {
namespace {

TEST(SaveAsRules, FolderPrefixHasExactlyOneSeparator) {
  EXPECT_EQ(folderPrefix("C:\\", '\\'), "C:\\");
  EXPECT_EQ(folderPrefix("C:\\bv11\\maps", '\\'), "C:\\bv11\\maps\\");
  EXPECT_EQ(folderPrefix("/", '/'), "/");
  EXPECT_EQ(folderPrefix("/game/bv11/maps/", '/'), "/game/bv11/maps/");
}

TEST(SaveAsRules, NameBoxRefusesBlanksAndAsterisks) {
  EXPECT_TRUE(isAcceptedNameText("map1.bmp"));
  // Empty text passes this check; the last test shows that OK then keeps the dialog open.
  EXPECT_TRUE(isAcceptedNameText(""));
  EXPECT_FALSE(isAcceptedNameText("map 1.bmp"));
  EXPECT_FALSE(isAcceptedNameText("*.bmp"));
}

TEST(SaveAsRules, OnlyTheThreeSavingModesAsk) {
  for (const char* m : {"Save Debrief Data", "Save Map Image", "Save As..."}) EXPECT_TRUE(asksBeforeOverwrite(m)) << m;
  for (const char* m : {"Load Data", "Load Map Image", "Save Altitude Image"}) EXPECT_FALSE(asksBeforeOverwrite(m)) << m;
}

struct ExtensionCase {
  const char* pattern;
  const char* name;
  bool accepted;
  friend void PrintTo(const ExtensionCase& c, std::ostream* os) {
    *os << "'" << c.pattern << "' '" << c.name << "'";
  }
};

class SaveAsExtension : public ::testing::TestWithParam<ExtensionCase> {};

// The pattern is first reduced to the extension it requires, then the name is held against that:
// "*.bmp" takes "MAP.BMP" but not "bmp", which lacks the dot.
TEST_P(SaveAsExtension, LastFourCharactersLowerCased) {
  const auto& c = GetParam();
  EXPECT_EQ(hasRequiredExtension(c.name, requiredExtension(c.pattern)), c.accepted) << c.pattern << " " << c.name;
}

INSTANTIATE_TEST_SUITE_P(SaveAs, SaveAsExtension,
                         ::testing::Values(ExtensionCase{"*.bmp", "map.bmp", true},
                                           ExtensionCase{"*.bmp", "MAP.BMP", true},
                                           ExtensionCase{"*.bmp", "map.bm", false},
                                           ExtensionCase{"*.bmp", "bmp", false},
                                           ExtensionCase{"*.dat", "x.dat.bmp", false},
                                           ExtensionCase{"", "anything", true},
                                           ExtensionCase{"", "", true}));

TEST(SaveAsRules, OkAsksThenChecksTheExtension) {
  test::RecordingPrompter p;
  // old.BM is among the listed files, so the question comes first. The Yes does not close the
  // dialog, because the name still fails the .bmp check.
  SaveAsChoice c{"Save Map Image", "*.bmp", "/maps", "old.BM", {"old.BM", "other.bmp"}};
  p.expectQuestion(kOverwriteQuestion, true);
  OkOutcome o = decideOk(p, c, '/');
  EXPECT_FALSE(o.close);
  EXPECT_EQ(p.events(), (std::vector<std::string>{"ask[Save Map image]: This file already exists, overwrite?",
                                                  "inform: File must have a .bmp extension."}));
}

TEST(SaveAsRules, ListedNameInAnotherLetterCaseAsks) {
  // The file layer resolves names without regard to case, so this would replace notes.txt.
  test::RecordingPrompter p;
  // No is the telling answer: without a question, this name and empty pattern would let the dialog
  // close.
  p.expectQuestion(kOverwriteQuestion, false);
  EXPECT_FALSE(decideOk(p, {"Save As...", "", "/maps", "NOTES.TXT", {"notes.txt"}}, '/').close);
}

TEST(SaveAsRules, EmptyNameKeepsTheDialogOpenSilently) {
  test::RecordingPrompter p;
  EXPECT_FALSE(decideOk(p, {"Save As...", "", "/maps", "", {}}, '/').close);
  EXPECT_TRUE(p.events().empty());
}

}  // namespace
}  // namespace bv
