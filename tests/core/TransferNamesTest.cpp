// Names in the dated sets and in delete lists that hold control characters: never
// copied or deleted, and shown spelled out so the message keeps its lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/LastDate.h"
#include "core/Session.h"
#include "core/Transfer.h"
#include "support/GameFolder.h"

namespace bv {
namespace {

namespace fs = std::filesystem;
using test::GameFolder;

void transferTo(Session& s, GameDate date) {
  s.prefs.dateChecks = true;
  s.lastTransferDate = 160101;
  s.currentDate = date;
  transferForDate(s, date, CampaignState::Closed);
}

TEST(TransferNames, AStagedFileWithALineBreakInItsNameIsNamedAndTriedAgain) {
  GameFolder g;
  g.write("date\\160315\\good.dat", "good");
  std::ofstream(g.real("date\\160315") / "bad\r\nname.dat", std::ios::binary) << "bad";
  g.write(kLastDateFile, " 160101 \r\n");
  transferTo(g.session, 160601);
  EXPECT_EQ(g.readText("..\\data\\simpatch\\good.dat"), "good");
  EXPECT_EQ(g.fs.listFiles(kSimPatch), std::vector<std::string>{"good.dat"});
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  const std::string text = g.prompter.informs()[0];
  EXPECT_NE(text.find("\n" + g.fs.nativePath("date\\160315") + "/bad<CR><LF>name.dat (the name holds a control "
                                                                "character)"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find('\r'), std::string::npos);
  // Not done: the date stays, so a renamed file arrives at the next transfer.
  EXPECT_EQ(g.readText(kLastDateFile), " 160101 \r\n");
}

TEST(TransferNames, ADeleteListLineWithAControlCharacterDeletesNothing) {
  GameFolder g;
  std::ofstream(g.real(kSimPatch) / "a\tb.dat", std::ios::binary) << "kept";
  g.write("date\\160315\\delfile.txt", "a\tb.dat\r\n");
  g.write(kLastDateFile, " 160101 \r\n");
  transferTo(g.session, 160601);
  EXPECT_TRUE(fs::exists(g.real(kSimPatch) / "a\tb.dat"));
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_NE(g.prompter.informs()[0].find("\na<TAB>b.dat"), std::string::npos) << g.prompter.informs()[0];
}

}  // namespace
}  // namespace bv
