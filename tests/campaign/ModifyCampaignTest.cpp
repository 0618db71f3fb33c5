/*
 * Exercises the Modify Campaign helpers on a GameFolder: squadron suffix and hint text, shipped
 * help text, roster photograph and restoring the last backup. The hint tests fill the session in
 * memory, while the others put files in place first. Results are judged by the returned text, the
 * files left behind and what the prompter recorded.
 */
#include <gtest/gtest.h>

#include "campaign/ModifyCampaign.h"
#include "core/GameFs.h"
#include "support/FaultyFs.h"
#include "core/Roster.h"
#include "core/Session.h"
#include "ui/HelpFiles.h"
#include "support/CampaignFileBuilder.h"
#include "support/GameFolder.h"

namespace bv {
namespace {

struct ModifyHints : ::testing::Test {
  ModifyHints() {
    s.currentSlot = 4;
    // The trailing NUL must not reach the suffix, which is expected to read "Jasta 11 first
    // appears".
    s.campaign.squadronName = std::string("Jasta 11") + '\0';
    s.squadrons.playerSquadron = 17;
    // The index has to match playerSquadron, or the suffix would find no base.
    s.squadrons.squadrons[17].bases.push_back({420, 1, 15, 1916, "Alsace"});
  }
  test::GameFolder g;
  // Bound to g's session, so g must stay declared above it.
  Session& s = g.session;
};

TEST_F(ModifyHints, SuffixNeedsASelectedCampaignAndAFirstBase) {
  EXPECT_EQ(squadronSuffix(s), "Jasta 11 first appears at the front on 15/1/1916");
  s.currentSlot = kNoSlot;
  EXPECT_EQ(squadronSuffix(s), "");
  EXPECT_EQ(
      modifyHintText(s, ModifyHint::ChangeDate),
      "Change Date: Red Baron must either be not running or you must be in Red Baron Main Menu.");
  // With a slot selected again, the missing base alone accounts for the empty suffix.
  s.currentSlot = 4;
  s.squadrons.squadrons[17].bases.clear();
  EXPECT_EQ(squadronSuffix(s), "");
}

TEST(ModifyHelp, TitleThenParagraphsEachEndingInTwoLineEnds) {
  test::GameFolder g;
  test::installShipped(g, kModifyHelpFile);
  std::string t = shippedHelpText(g.fs, kModifyHelpFile);
  EXPECT_EQ(t.rfind("Modify Campaign\r\n\r\n\r\n", 0), 0u);
  EXPECT_EQ(t.substr(t.size() - 4), "\r\n\r\n");
  std::size_t paragraphs = 0;
  // Stepping over all four characters keeps the title's six from counting twice, at offsets 0 and
  // 2.
  for (std::size_t at = 0; (at = t.find("\r\n\r\n", at)) != std::string::npos; at += 4)
    ++paragraphs;
  EXPECT_EQ(paragraphs, 8u);  // the title's three line ends hold one of them
}

TEST(ModifyRoster, PhotographOnlyWhenThereAndNotEmpty) {
  test::GameFolder g;
  g.write("..\\data\\shellpat\\full.bmp", std::string("BM"));
  g.write("..\\data\\shellpat\\empty.bmp", std::string());
  RosterPilot p;
  const std::pair<const char*, const char*> rows[] = {
      {"..\\data\\shellpat\\full.bmp", "..\\data\\shellpat\\full.bmp"},
      {"..\\data\\shellpat\\empty.bmp", ""},
      {"..\\data\\shellpat\\gone.bmp", ""},
      {"", ""},
  };
  for (auto [path, shown] : rows) {
    p.photoPath = path;
    EXPECT_EQ(rosterPhotoToShow(g.session, p), shown) << path;
  }
  // Looking for a missing photograph must not create it.
  EXPECT_FALSE(g.exists("..\\data\\shellpat\\gone.bmp"));
}

TEST(ModifyRestore, AFailedCopyIsReportedAndNothingElseHappens) {
  test::GameFolder g;
  // Copies fail, as when the game holds the campaign file open.
  test::FaultyFs fs(g.programDir());
  fs.fail(test::FsOp::Copy, {}, "the file is in use");
  Session s(fs, g.prompter, g.launcher);
  s.currentSlot = 0;
  Bytes current = test::CampaignFileBuilder{}.date(12, 9, 1916).build();
  g.write("..\\campaign\\campgn00.dat", current);
  // Dated 1 September against the current 12 September, so a restore that went through would
  // change the bytes compared below.
  g.write("..\\campaign\\backup00.dat", test::CampaignFileBuilder{}.date(1, 9, 1916).build());
  // Answering yes lets the restore get as far as the failing copy.
  g.prompter.expectQuestion("Restore the campaign saved before the last completed mission?", true);
  EXPECT_FALSE(restoreLastPilot(s, CampaignState::Closed));
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{"The campaign could not be restored: the file is in use"});
  EXPECT_EQ(g.read("..\\campaign\\campgn00.dat"), current);
  EXPECT_TRUE(g.prompter.summary().empty());  // no refresh
}

}  // namespace
}  // namespace bv
