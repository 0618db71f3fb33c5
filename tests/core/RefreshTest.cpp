/*
 * Runs refreshCampaign on a game folder built for the test and checks its results as well as the
 * order in which the prompter hears of each step. RefreshGame writes a squadron file, a campaign
 * in slot 1 and one dated set; the tests then compare the session, the folder and the recorded
 * events. The first refresh copies the dated set and stores the campaign's date. A second refresh
 * on the same session finds that date unchanged, so it must not transfer again.
 */
#include <gtest/gtest.h>

#include "CampaignFixtures.h"
#include "core/CampaignFile.h"
#include "core/LastDate.h"
#include "core/Session.h"
#include "support/SquadronFileBuilder.h"

namespace bv {
namespace {

using test::CampaignFileBuilder;
using test::GameFolder;
using test::SquadronFileBuilder;
using test::SquadronRecord;

// Slot 1 of a German pilot of Jasta 2 on 15/08/1916, 09:30, with one dated set.
struct RefreshGame {
  GameFolder g;
  // With the default count the summary in StepsInOrder shows one victory, the one added below. The
  // limit test passes 1501 and 1500 instead.
  explicit RefreshGame(std::uint32_t victoryCount = 0xFFFFFFFF) {
    g.write("..\\data\\squadron.dat",
            SquadronFileBuilder().add(SquadronRecord{"Jasta 2*", 2, 1, 0, 4, {}, {}}.base(200, 1, 1, 1916)).build());
    CampaignFileBuilder c;
    c.location(200).squadronName("Jasta 2").date(15, 8, 1916).hour(9, 30).victory(5, 8, 1916, 36);
    c.player.victoryCount = victoryCount;
    c.player.firstName = "Karl*";
    c.player.lastName = "Richter*";
    c.player.rank = 2;
    test::writeSlot(g, 1, c);
    // The folder name is a date in the form YYMMDD, here 1 August 1916. The campaign stands at
    // 160815, two weeks later, so the set is already due and is copied.
    g.write("date\\160801\\a.dat", std::string("a"));
    g.session.prefs.dateChecks = true;
    g.session.currentSlot = 1;
  }
};

TEST(CoreRefresh, StepsInOrder) {
  RefreshGame r;
  refreshCampaign(r.g.session, CampaignState::Open);
  const std::string season = "Transferring files for the correct season";
  const std::string date = "Transferring files for the correct date";
  std::vector<std::string> transferNothing = {"busy", "progress: " + season, "progress end", "idle",
                                              "busy", "progress: " + date, "progress end", "idle"};
  std::vector<std::string> read = {"busy", "progress: Getting Campaign Info", "progress end", "idle"};
  std::vector<std::string> squadron = {"busy", "progress: Getting squadron info", "progress end", "idle"};
  std::vector<std::string> expected;
  auto add = [&](const std::vector<std::string>& v) { expected.insert(expected.end(), v.begin(), v.end()); };
  // First pass: the transfer for the date parts before the read (none yet), the read,
  // the transfer for the date just read (copies the dated set), the squadron read.
  add(transferNothing);
  add(read);
  add({"busy", "progress: " + season, "progress end", "idle", "busy", "progress: " + date,
       "progress: copying date\\160801\\a.dat to \\data\\simpatch", "progress end", "progress end", "idle"});
  add(squadron);
  // Second pass: both transfers find the date unchanged and stop at once.
  add(read);
  add(squadron);
  // Slot numbers count from 0 but are shown from 1, so slot 1 appears as "2:". The zero byte after
  // the squadron name is part of the expected text and needs the std::string constructor, because
  // a literal would end there.
  add({"summary: 2: 15/08/1916  09:30 Ltn. Karl Richter , 1 victory, Jasta 2" + std::string(1, '\0') +
       ", Flanders "});
  EXPECT_EQ(r.g.prompter.events(), expected);
  EXPECT_TRUE(r.g.exists("..\\data\\simpatch\\a.dat"));
  EXPECT_EQ(readLastDate(r.g.fs), 160815);
  EXPECT_EQ(r.g.read(kLastSaveFile), test::lastSaveFile(1));
  EXPECT_EQ(r.g.session.campaign.victoryLines, std::vector<std::string>{"05/08/1916: Sopwith Camel"});
  EXPECT_EQ(r.g.session.campaign.background, "german.bmp");
}

TEST(CoreRefresh, SecondRefreshTransfersNothing) {
  RefreshGame r;
  refreshCampaign(r.g.session, CampaignState::Open);
  r.g.prompter.clear();
  // If the first refresh's copy stayed in place, a second copy could not be told from none.
  r.g.fs.remove("..\\data\\simpatch\\a.dat");
  refreshCampaign(r.g.session, CampaignState::Open);
  EXPECT_FALSE(r.g.exists("..\\data\\simpatch\\a.dat"));
  for (const auto& e : r.g.prompter.events()) EXPECT_EQ(e.find("Transferring"), std::string::npos) << e;
}

TEST(CoreRefresh, MoreThan1500VictoriesAreCutAndReported) {
  RefreshGame r(1501);
  refreshCampaign(r.g.session, CampaignState::Open);
  EXPECT_EQ(r.g.session.campaign.victoryLines.size(), 1500u);
  EXPECT_EQ(r.g.prompter.informs(), std::vector<std::string>{kTooManyVictories});
  // 1500 is the last count accepted without a message; the pair of games pins both sides of the
  // limit.
  RefreshGame exact(1500);
  refreshCampaign(exact.g.session, CampaignState::Open);
  EXPECT_TRUE(exact.g.prompter.informs().empty());
}

}  // namespace
}  // namespace bv
