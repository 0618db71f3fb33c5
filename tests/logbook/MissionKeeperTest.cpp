/*
 * Checks how the log of a flight is taken into an archive and read back as a pilot's missions.
 * Most tests write campaign, last-save and debrief files into a test game folder, let the keeper
 * look at the session, and then ask the logbook, which reads the same archive, what it shows. The
 * keeper takes the campaign as it stands at the moment of the look, so the order of writing and
 * looking decides which pilot and date a mission gets. Minutes, crashes and towns are also checked
 * straight from a log, without the keeper.
 */
#include <gtest/gtest.h>

#include "core/CampaignFile.h"
#include "core/Slots.h"
#include "debrief/DebriefLoad.h"
#include "logbook/GameLogbook.h"
#include "logbook/MissionArchive.h"
#include "logbook/MissionFacts.h"
#include "logbook/MissionKeeper.h"
#include "support/CampaignFileBuilder.h"
#include "support/DebriefFileBuilder.h"
#include "support/GameFolder.h"

namespace bv {
namespace {

using test::CampaignFileBuilder;
using test::DebriefFileBuilder;
using test::GameFolder;

// The career of a campaign made by the builder (enlisted on its day 61500).
std::string career(const char* lastName) { return careerKey("Otto ", lastName, 61500); }

// lastsave.dat: the slot as two ASCII digits at offset 6.
Bytes lastSave(int slot) { return {0, 0, 0, 0, 0, 0, std::uint8_t('0' + slot / 10), std::uint8_t('0' + slot % 10)}; }

// Twelve track records make a minute: mission(10, 1) writes 120 of them and is read back as 10
// minutes. Other arguments give other bytes, and so a different mission to the keeper. Each crash
// lies 50000 further along the first coordinate than the one before.
Bytes mission(int minutes, int crashes) {
  DebriefFileBuilder b;
  b.tracks(minutes * 12, 2000000, 3100000, 2200000, 3300000, 40000);
  for (int i = 0; i < crashes; ++i) b.crash(6, 2160977 + 50000 * std::uint32_t(i), 3173081, std::uint8_t(i), 10);
  return b.bytes();
}

// Keeper and logbook share one archive, so what the first stores the second lists. Members are
// built in the order declared: the game folder and the archive must come before the two that refer
// to them.
struct KeeperTest : ::testing::Test {
  GameFolder g;
  MemoryArchive archive;
  MissionKeeper keeper{archive};
  GameLogbook logbook{g.session, archive};

  // Replaces the whole campaign file of the slot, so a second call can move the date on or put
  // another career there. Location 200 lies in Flanders and 500 in Alsace.
  void campaign(int slot, const char* last, int day, int month, int year, int location = 200) {
    CampaignFileBuilder b;
    b.player.lastName = last;
    b.location(location).date(day, month, year).hour(7, 30);
    g.write(slotNames(slot).campaignFile, b.build());
  }
  // Only writes the files. The test calls the keeper itself and can change the campaign in
  // between.
  void fly(int slot, const Bytes& log) {
    g.write(kLastSaveFile, lastSave(slot));
    g.write(kGameDebriefFile, log);
  }
};

TEST_F(KeeperTest, ThreeMissionsAreKeptWithTheirCampaignAndDate) {
  campaign(0, "Baker*", 1, 3, 1917);
  campaign(3, "Carter*", 1, 4, 1918, 500);  // Alsace

  fly(0, mission(10, 1));
  EXPECT_EQ(keeper.look(g.session), KeepOutcome::Kept);
  campaign(0, "Baker*", 2, 3, 1917);  // the game moved the campaign on
  fly(0, mission(20, 2));
  EXPECT_EQ(keeper.look(g.session), KeepOutcome::Kept);
  fly(3, mission(30, 0));
  EXPECT_EQ(keeper.look(g.session), KeepOutcome::Kept);

  // The file holds "Baker*", but the key is made with a blank in place of the asterisk, and the
  // name shown has neither.
  std::vector<KeptMission> baker = logbook.missions(career("Baker "));
  ASSERT_EQ(baker.size(), 2u);
  // Dates are kept as yymmdd numbers: 1 March 1917 is 17 * 10000 + 3 * 100 + 1 = 170301. The first
  // mission keeps its date although the campaign file says 2 March by now.
  EXPECT_EQ(baker[0].campaignDate, 170301);
  EXPECT_EQ(baker[1].campaignDate, 170302);
  EXPECT_EQ(baker[0].slot, 0);
  EXPECT_EQ(baker[0].pilot, "Otto Baker");
  EXPECT_EQ(baker[0].hours, 7);
  EXPECT_EQ(baker[0].minutes, 30);
  EXPECT_EQ(baker[0].region, "Flanders");
  EXPECT_EQ(baker[0].facts.minutes, 10);
  EXPECT_EQ(baker[1].facts.crashes, 2);
  EXPECT_EQ(baker[0].foundAt, g.session.clock());

  std::vector<KeptMission> carter = logbook.missions(career("Carter "));
  ASSERT_EQ(carter.size(), 1u);
  EXPECT_EQ(carter[0].campaignDate, 180401);
  EXPECT_EQ(carter[0].region, "Alsace");
  // The log comes back byte for byte, not only as the facts drawn from it.
  EXPECT_EQ(*logbook.debrief(carter[0].id), mission(30, 0));
  EXPECT_TRUE(g.prompter.informs().empty());
}

TEST_F(KeeperTest, TheSameFileMetTwiceIsKeptOnce) {
  campaign(0, "Baker*", 1, 3, 1917);
  fly(0, mission(10, 1));
  EXPECT_EQ(keeper.look(g.session), KeepOutcome::Kept);
  EXPECT_EQ(keeper.look(g.session), KeepOutcome::AlreadyKept);
  // Met again after another mission, and by a fresh keeper (the next start).
  fly(0, mission(11, 1));
  EXPECT_EQ(keeper.look(g.session), KeepOutcome::Kept);
  fly(0, mission(10, 1));
  // A new keeper has no memory of earlier looks, so only the archive can tell it that the
  // ten-minute log is already there. Four looks leave two missions.
  MissionKeeper nextStart(archive);
  EXPECT_EQ(nextStart.look(g.session), KeepOutcome::AlreadyKept);
  EXPECT_EQ(archive.size(), 2u);
}

TEST_F(KeeperTest, NoLogOrAnEmptyOneKeepsNothingSilently) {
  EXPECT_EQ(keeper.look(g.session), KeepOutcome::NoFile);
  g.write(kGameDebriefFile, Bytes{});
  EXPECT_EQ(keeper.look(g.session), KeepOutcome::NoFile);
  EXPECT_EQ(archive.size(), 0u);
  EXPECT_TRUE(g.prompter.informs().empty());
}

TEST_F(KeeperTest, AFileThatIsNoLogIsRefusedWithOneMessage) {
  campaign(0, "Baker*", 1, 3, 1917);
  // Thirty records of text: no player track record among them.
  fly(0, Bytes(900, 'x'));
  EXPECT_EQ(keeper.look(g.session), KeepOutcome::NotALog);
  // The outcome is repeated but the message is not: the keeper remembers which file it has already
  // refused.
  EXPECT_EQ(keeper.look(g.session), KeepOutcome::NotALog);
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_NE(g.prompter.informs()[0].find("no mission log"), std::string::npos);
  EXPECT_EQ(archive.size(), 0u);
  // Another such file is told about again.
  fly(0, Bytes(600, 'y'));
  EXPECT_EQ(keeper.look(g.session), KeepOutcome::NotALog);
  EXPECT_EQ(g.prompter.informs().size(), 2u);
}

TEST_F(KeeperTest, AFileTooLargeForALogIsNotReadNorKept) {
  campaign(0, "Baker*", 1, 3, 1917);
  Bytes big = mission(1, 0);
  // The start is a real log and the rest is filled with zeros, so it is the size alone that leads
  // to the refusal.
  big.resize(kMaxKeptDebrief + 30);
  fly(0, big);
  EXPECT_EQ(keeper.look(g.session), KeepOutcome::TooLarge);
  EXPECT_EQ(keeper.look(g.session), KeepOutcome::TooLarge);
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_NE(g.prompter.informs()[0].find("larger than any mission log"), std::string::npos);
  EXPECT_EQ(archive.size(), 0u);
}

TEST_F(KeeperTest, AMissionWithoutACampaignIsKeptUnattributed) {
  g.write(kGameDebriefFile, mission(5, 0));  // no lastsave.dat
  EXPECT_EQ(keeper.look(g.session), KeepOutcome::Kept);
  std::vector<KeptMission> none = logbook.missions("");
  ASSERT_EQ(none.size(), 1u);
  // With no last-save file there is no slot to read, so the mission is kept with slot -1 and date
  // 0 rather than dropped.
  EXPECT_EQ(none[0].slot, -1);
  EXPECT_EQ(none[0].campaignDate, 0);
  EXPECT_EQ(none[0].region, "Alsace");
}

TEST_F(KeeperTest, PilotsListEveryCampaignAndCareersThatLeftTheirSlot) {
  CampaignFileBuilder b;
  b.player.lastName = "Baker*";
  b.player.rank = 2;
  b.squadronName("Jasta 11").date(1, 3, 1917).victory(5, 8, 1916, 36).victory(6, 8, 1916, 4).medal(9, 1, 1917, 1);
  g.write(slotNames(1).campaignFile, b.build());
  fly(1, mission(10, 0));
  keeper.look(g.session);
  campaign(1, "Baker*", 5, 3, 1917);  // a later date seen
  // Slot 1 now holds another career: Baker's missions stay his.
  fly(1, mission(12, 0));
  // The look comes after Dunn's campaign has replaced Baker's, so the 12-minute mission goes to
  // Dunn, and Baker has only the 10-minute one.
  campaign(1, "Dunn*", 1, 1, 1918);
  keeper.look(g.session);

  std::vector<PilotEntry> pilots = logbook.pilots();
  ASSERT_EQ(pilots.size(), 2u);
  EXPECT_EQ(pilots[0].name, "Otto Dunn");
  EXPECT_EQ(pilots[0].id, pilotKey(1, "Otto ", "Dunn "));
  EXPECT_EQ(pilots[0].slot, 1);
  EXPECT_EQ(pilots[0].missions, 1);
  EXPECT_EQ(pilots[0].firstDate, 180101);
  // No campaign file is left for Baker, so his row rests on his kept mission, and his id is made
  // from the career instead of slot and name.
  EXPECT_EQ(pilots[1].name, "Otto Baker");
  EXPECT_EQ(pilots[1].slot, -1);
  EXPECT_EQ(pilots[1].id, keptOnlyKey(career("Baker ")));
  EXPECT_EQ(pilots[1].status, kLeftSlotStatus);
  EXPECT_EQ(pilots[1].missions, 1);
  EXPECT_EQ(pilots[1].firstDate, 170301);
}

TEST_F(KeeperTest, PilotRowHoldsTheCampaignsNumbers) {
  CampaignFileBuilder b;
  b.player.lastName = "Baker*";
  b.squadronName("Jasta 11").date(1, 3, 1917).victory(5, 8, 1916, 36).victory(6, 8, 1916, 4).medal(9, 1, 1917, 1);
  g.write(slotNames(0).campaignFile, b.build());
  std::vector<PilotEntry> pilots = logbook.pilots();
  ASSERT_EQ(pilots.size(), 1u);
  EXPECT_EQ(pilots[0].squadron, "Jasta 11");
  EXPECT_EQ(pilots[0].nation, "German");
  EXPECT_EQ(pilots[0].victories, 2);
  EXPECT_EQ(pilots[0].medals, 1);
  // Nothing was flown, so the row comes from the campaign file alone, and its single date is both
  // first and last.
  EXPECT_EQ(pilots[0].missions, 0);
  EXPECT_EQ(pilots[0].firstDate, 170301);
  EXPECT_EQ(pilots[0].lastDate, 170301);

  std::vector<VictoryRecord> v = logbook.victories(pilots[0].id);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].name, "Sopwith Camel");
  // Note files are numbered from 1, so vic2.txt belongs to victories[1]. Its markup is kept as
  // written, while CR LF becomes a single LF.
  g.write("pilots\\campgn00\\vic2.txt", "<b>second</b>\r\n");
  Career c = logbook.career(pilots[0].id);
  ASSERT_EQ(c.victories.size(), 2u);
  EXPECT_EQ(c.victories[0].line, "05/08/1916: Sopwith Camel");
  EXPECT_EQ(c.victories[0].note, "");
  EXPECT_EQ(c.victories[1].note, "<b>second</b>\n");
  // Reading the notes creates no files.
  EXPECT_FALSE(g.exists("pilots\\campgn00\\vic1.txt"));
  EXPECT_FALSE(g.exists("pilots\\campgn00\\journal.txt"));
}

TEST(MissionFacts, CountsCrashesAndNamesTheirNearestTowns) {
  DebriefFileBuilder b;
  b.tracks(25, 0, 0, 100, 100, 1000)
      .crash(6, 2160977, 3173081, 0, 10)      // on Ypres
      .crash(7, 2160977 + 20000, 3173081, 1, 10)  // beside Ypres
      .crash(0, 2644234, 3464859, 0, 0);      // on Roulers
  // 25 tracks at 12 a minute give 2 whole minutes, the odd one being dropped. Two of the three
  // crashes are nearest to Ypres, which is named once, and the towns follow the order of the
  // crashes.
  MissionFacts f = missionFacts(debriefDataOf(b.bytes()), "Flanders");
  EXPECT_EQ(f.minutes, 2);
  EXPECT_EQ(f.crashes, 3);
  EXPECT_EQ(f.towns, (std::vector<std::string>{"Ypres", "Roulers"}));
  EXPECT_EQ(townsText(f.towns), "Ypres, Roulers");
  EXPECT_EQ(townsText({}), "-");
  // A region the geography does not know names no town.
  EXPECT_TRUE(missionFacts(debriefDataOf(b.bytes()), "Nowhere").towns.empty());
}

}  // namespace
}  // namespace bv
