/*
 * Checks the way from a campaign file's bytes to the values the program shows, and the few cases
 * in which reading writes something. Each test builds a file, puts it in a temporary game folder
 * and reads it through the session, whose slot, change list and earlier results affect the
 * outcome. A campaign read as Open gets aircraft names and change-list corrections, while one read
 * as Closed gets neither. Later tests cover decoding without a session, damaged files, the
 * campaign list, the background picture and the last-save file.
 */
#include "core/CampaignFile.h"

#include <gtest/gtest.h>

#include "core/CampaignLayout.h"
#include "core/Session.h"
#include "CampaignFixtures.h"
#include "support/PlaneNameFileBuilder.h"

namespace bv {
namespace {

using test::CampaignFileBuilder;
using test::GameFolder;

TEST(CoreCampaignRead, PlayerFieldsAndLines) {
  GameFolder g;
  CampaignFileBuilder c;
  c.location(400).squadronName("Jasta 11").date(15, 8, 1916).hour(14, 45);
  c.player.nation = 0;
  c.player.rank = 3;
  // The star marks the end of a name in the file. The reader puts a space in its place, hence
  // "Richter " further down.
  c.player.lastName = "Richter*";
  c.player.firstName = "Karl*";
  c.victory(5, 8, 1916, 36).medal(1, 9, 1916, 14);
  c.player.status = 6;
  // The file is built here, so a field set on the builder after this point would not reach it.
  test::writeSlot(g, 4, c);
  g.session.currentSlot = 4;

  ASSERT_TRUE(readCampaignInfo(g.session, CampaignState::Open));
  const CampaignInfo& i = g.session.campaign;
  EXPECT_EQ(i.region, "Verdun");
  EXPECT_EQ(i.dateText, "15/08/1916 ");
  EXPECT_EQ(i.hours, 14);
  EXPECT_EQ(i.minutes, 45);
  EXPECT_EQ(i.lastName, "Richter ");
  EXPECT_EQ(i.firstName, "Karl ");
  // The name comes back with one zero byte after its eight characters. The explicit length of 9
  // keeps that byte in the comparison.
  EXPECT_EQ(i.squadronName, std::string("Jasta 11\0", 9));
  EXPECT_EQ(i.rankAbbreviation, "Oblt.");
  EXPECT_EQ(i.victoryLines, std::vector<std::string>{"05/08/1916: Sopwith Camel"});
  EXPECT_EQ(i.medalLines, std::vector<std::string>{"01/09/1916: Eisernes Kreuz II Klasse"});
  EXPECT_EQ(i.statusWord, "KIA");
  EXPECT_EQ(g.session.campaign.dateParts().day, 15);
  EXPECT_EQ(g.session.campaign.dateParts().month, 8);
  EXPECT_EQ(g.session.campaign.dateParts().yearPart, 16);
  // The order matters: the progress display opens and closes inside the busy state, and no message
  // box appears.
  EXPECT_EQ(g.prompter.events(), (std::vector<std::string>{"busy", "progress: Getting Campaign Info",
                                                           "progress end", "idle"}));
}

TEST(CoreCampaignRead, UnknownCodeOrMedalKeepsThePreviousName) {
  GameFolder g;
  CampaignFileBuilder c;
  // Code 99 and medal 40 have no name. Each line then repeats the name of the line before it, so
  // the order of the entries decides the text.
  c.victory(5, 8, 1916, 36).victory(6, 8, 1916, 99).medal(1, 9, 1916, 3).medal(2, 9, 1916, 40);
  test::writeSlot(g, 0, c);
  g.session.currentSlot = 0;
  ASSERT_TRUE(readCampaignInfo(g.session, CampaignState::Open));
  EXPECT_EQ(g.session.campaign.victoryLines,
            (std::vector<std::string>{"05/08/1916: Sopwith Camel", "06/08/1916: Sopwith Camel"}));
  EXPECT_EQ(g.session.campaign.medalLines,
            (std::vector<std::string>{"01/09/1916: Military Cross", "02/09/1916: Military Cross"}));
}

TEST(CoreCampaignRead, NamesWithoutStarAreTakenWhole) {
  GameFolder g;
  CampaignFileBuilder c;
  // With no star to stop at, all 26 and 21 characters are taken, and the space is still added
  // behind them.
  c.player.lastName = std::string(26, 'L');
  c.player.firstName = std::string(21, 'F');
  test::writeSlot(g, 0, c);
  g.session.currentSlot = 0;
  ASSERT_TRUE(readCampaignInfo(g.session, CampaignState::Closed));
  EXPECT_EQ(g.session.campaign.lastName, std::string(26, 'L') + " ");
  EXPECT_EQ(g.session.campaign.firstName, std::string(21, 'F') + " ");
}

TEST(CoreCampaignRead, WindowsTextIsDecodedForShowing) {
  GameFolder g;
  CampaignFileBuilder c;
  // Byte E9 is an accented e in the Windows code page; the session must hold it as UTF-8, the two
  // bytes C3 A9.
  c.player.lastName = "Andr\xE9*";
  test::writeSlot(g, 0, c);
  g.session.currentSlot = 0;
  ASSERT_TRUE(readCampaignInfo(g.session, CampaignState::Closed));
  EXPECT_EQ(g.session.campaign.lastName, "Andr\xC3\xA9 ");
}

TEST(CoreCampaignRead, ClosedCampaignLooksNothingUpAndChangesNothing) {
  GameFolder g;
  // The fields are a code, the first and last day of a window and the new code, with codes in
  // hexadecimal: aircraft 4 becomes 0C, that is 12, during 1916. The victory below falls inside
  // the window, so only the Closed state keeps it unchanged.
  g.write(kChangeListFile, std::string("04 160101 161231 0C\r\n"));
  CampaignFileBuilder c;
  c.victory(5, 8, 1916, 4);
  test::writeSlot(g, 0, c);
  Bytes before = g.read(test::campaignFile(0));
  g.session.currentSlot = 0;
  readChangeList(g.session);
  ASSERT_TRUE(readCampaignInfo(g.session, CampaignState::Closed));
  EXPECT_EQ(g.session.campaign.victoryLines, std::vector<std::string>{"05/08/1916: "});
  EXPECT_EQ(g.read(test::campaignFile(0)), before);
  EXPECT_TRUE(g.prompter.informs().empty());
}

TEST(CoreCampaignRead, ChangeListChangesOnlyTheVictoryInsideItsWindow) {
  GameFolder g;
  g.write(kChangeListFile, std::string("04 160101 161231 0C\r\n"));
  CampaignFileBuilder c;
  // Both victories have code 4, but 3 February 1917 lies after the window and so keeps its
  // aircraft.
  c.victory(5, 8, 1916, 4).victory(3, 2, 1917, 4);
  test::writeSlot(g, 0, c);
  Bytes before = g.read(test::campaignFile(0));
  g.session.currentSlot = 0;
  // Loads the list into the session. It has to come before the campaign is read, since that is
  // when the changes are applied.
  readChangeList(g.session);
  ASSERT_TRUE(readCampaignInfo(g.session, CampaignState::Open));

  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{"0C 160805 160101 161231 0C"});
  EXPECT_EQ(g.session.campaign.victoryLines,
            (std::vector<std::string>{"05/08/1916: Pfalz DIII", "03/02/1917: Albatros DII"}));
  Bytes after = g.read(test::campaignFile(0));
  // Exactly one byte differs: the first victory's aircraft code (0xd13 + 12).
  Bytes expected = test::setByte(before, campaign::kPlayerVictories + campaign::kItemValue, 12);
  EXPECT_EQ(after, expected);
}

TEST(CoreCampaignRead, ChangeListOnAReadOnlyFileIsReportedAndNotApplied) {
  GameFolder g;
  g.write(kChangeListFile, std::string("04 160101 161231 0C\r\n"));
  test::writeSlot(g, 0, CampaignFileBuilder().victory(5, 8, 1916, 4));
  Bytes before = g.read(test::campaignFile(0));
  // Without write permission the file can still be read, but the new code cannot be stored.
  std::filesystem::permissions(g.real(test::campaignFile(0)), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  g.session.currentSlot = 0;
  readChangeList(g.session);
  ASSERT_TRUE(readCampaignInfo(g.session, CampaignState::Open));
  EXPECT_EQ(g.read(test::campaignFile(0)), before);
  // The line shows the old aircraft, so the display agrees with what is still in the file.
  EXPECT_EQ(g.session.campaign.victoryLines, std::vector<std::string>{"05/08/1916: Albatros DII"});
  auto informs = g.prompter.informs();
  ASSERT_EQ(informs.size(), 2u);
  EXPECT_EQ(informs[0], "0C 160805 160101 161231 0C");
  // rfind with position 0 tests only the start of the message; the rest is left open.
  EXPECT_EQ(informs[1].rfind("The aircraft code could not be written to ", 0), 0u);
}

TEST(CoreCampaignRead, PlaneNameFileReplacesTheBuiltInNames) {
  GameFolder g;
  // This file names code 36 only, so code 37 shows whether the built-in names are still used to
  // fill gaps.
  g.write("..\\data\\simpatch\\pnames.dat", test::PlaneNameFileBuilder().name(36, "Camel F.1").build());
  CampaignFileBuilder c;
  c.victory(5, 8, 1916, 36).victory(6, 8, 1916, 37);
  test::writeSlot(g, 0, c);
  g.session.currentSlot = 0;
  ASSERT_TRUE(readCampaignInfo(g.session, CampaignState::Open));
  // A code the file does not name gives the empty name, not the built-in one.
  EXPECT_EQ(g.session.campaign.victoryLines,
            (std::vector<std::string>{"05/08/1916: Camel F.1", "06/08/1916: "}));
}

TEST(CoreCampaignRead, MissingPhotographLeavesNoEmptyFile) {
  GameFolder g;
  CampaignFileBuilder c;
  c.player.photo = "pilot1.bmp";
  test::writeSlot(g, 0, c);
  g.session.currentSlot = 0;
  ASSERT_TRUE(readCampaignInfo(g.session, CampaignState::Closed));
  // The path is still reported although no picture is there; the check after it makes sure that
  // looking for the picture did not create it.
  EXPECT_EQ(g.session.campaign.photoPath, "..\\data\\shellpat\\pilot1.bmp");
  EXPECT_FALSE(g.exists("..\\data\\shellpat\\pilot1.bmp"));
}

TEST(CoreCampaignRead, PhotographNameThatLeavesItsFolderIsNotUsed) {
  GameFolder g;
  CampaignFileBuilder c;
  c.player.photo = "..\\..\\x.bmp";
  test::writeSlot(g, 0, c);
  g.session.currentSlot = 0;
  ASSERT_TRUE(readCampaignInfo(g.session, CampaignState::Closed));
  EXPECT_EQ(g.session.campaign.photoPath, "");
  EXPECT_FALSE(std::filesystem::exists(g.gameDir().parent_path() / "x.bmp"));
}

TEST(CoreCampaignRead, BackupUsesItsOwnRanksAndDateParts) {
  GameFolder g;
  CampaignFileBuilder c;
  c.date(1, 3, 1917);
  c.player.rank = 4;
  g.write(slotNames(2).backupFile, c.build());
  g.session.currentSlot = 2;
  // A date different from the backup's, to show that reading a backup moves neither the session's
  // date nor the campaign's own fields.
  g.session.currentDate = 160909;
  ASSERT_TRUE(readBackupInfo(g.session, CampaignState::Closed));
  EXPECT_EQ(g.session.backup.rankAbbreviation, "Haup.");
  EXPECT_EQ(g.session.backup.dateParts().yearPart, 17);
  EXPECT_EQ(g.session.dateParts().yearPart, 16);
  EXPECT_EQ(g.session.campaign.dateText, "");
}

// The decoder needs no session: the date stays the file's day number (no coverage
// message, no remembered conversion) and the victories keep their codes unnamed.
TEST(CoreCampaignRead, DecodingLeavesTheDateAndTheAircraftNamesToTheReader) {
  CampaignFileBuilder c;
  // A raw day number goes in and must come out unconverted, with the year and the date text left
  // unset.
  c.dayNumber(60000).hour(6).squadronName("Jasta 2");
  c.player.nation = 2;
  c.player.rank = 9;  // no abbreviation for it
  c.victory(5, 8, 1916, 36).medal(1, 9, 1916, 14).medal(2, 9, 1916, 200);
  CampaignRecord r = decodeCampaign(c.build(), RankSet::Campaign);
  EXPECT_EQ(r.date, 60000);
  EXPECT_EQ(r.info.year, 0);
  EXPECT_EQ(r.info.dateText, "");
  EXPECT_EQ(r.info.hours, 6);
  ASSERT_EQ(r.info.victories.size(), 1u);
  EXPECT_EQ(r.info.victories[0].code, 36);
  EXPECT_EQ(r.info.victories[0].name, "");
  EXPECT_TRUE(r.info.victoryLines.empty());
  // An unknown medal number keeps the name before it, within the one file.
  ASSERT_EQ(r.info.medals.size(), 2u);
  // Needed for the next check to mean something: two empty names would also be equal.
  ASSERT_FALSE(r.info.medals[0].name.empty());
  EXPECT_EQ(r.info.medals[1].name, r.info.medals[0].name);
  EXPECT_EQ(r.info.rankAbbreviation, "");
}

// What the decoder leaves empty the reader fills from the session: a rank without an
// abbreviation keeps the one the last read found.
TEST(CoreCampaignRead, UnknownRankKeepsTheAbbreviationOfTheLastRead) {
  GameFolder g;
  CampaignFileBuilder known, unknown;
  known.player.rank = 3;
  unknown.player.rank = 9;
  test::writeSlot(g, 0, known);
  test::writeSlot(g, 1, unknown);
  ASSERT_TRUE(readCampaignInfo(g.session, 0, CampaignState::Closed));
  // A copy, because the second read works on the same session.campaign.
  const std::string abbreviation = g.session.campaign.rankAbbreviation;
  ASSERT_FALSE(abbreviation.empty());
  ASSERT_TRUE(readCampaignInfo(g.session, 1, CampaignState::Closed));
  EXPECT_EQ(g.session.campaign.rank, 9);
  EXPECT_EQ(g.session.campaign.rankAbbreviation, abbreviation);
}

// Both readers must report failure, keep the values of the last read and not create the file they
// looked for.
TEST(CoreCampaignRead, MissingFileChangesNothing) {
  GameFolder g;
  g.session.currentSlot = 9;
  g.session.campaign.lastName = "Kept ";
  EXPECT_FALSE(readCampaignInfo(g.session, CampaignState::Closed));
  EXPECT_FALSE(readBackupInfo(g.session, CampaignState::Closed));
  EXPECT_EQ(g.session.campaign.lastName, "Kept ");
  EXPECT_FALSE(g.exists(test::campaignFile(9)));
}

// Damaged files: every read past the end gives zeros, lists stop at their limits.
struct DamagedCase {
  const char* what;
  std::size_t victoryCountField;  // value written into the u32 victory count
  std::size_t size;               // the file is cut to this many bytes (0: not cut)
  std::size_t listed;             // victory lines expected
  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }
};

class CoreCampaignDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(CoreCampaignDamaged, ReadsWithoutRunningAway) {
  GameFolder g;
  auto p = GetParam();
  CampaignFileBuilder c;
  c.victory(5, 8, 1916, 36);
  // Overrides the stored count while the file still holds one victory record, so count and
  // contents disagree.
  c.player.victoryCount = static_cast<std::uint32_t>(p.victoryCountField);
  Bytes b = c.build();
  if (p.size) b = test::truncated(b, p.size);
  g.write(test::campaignFile(0), b);
  g.session.currentSlot = 0;
  ASSERT_TRUE(readCampaignInfo(g.session, CampaignState::Open));
  EXPECT_EQ(g.session.campaign.victoryLines.size(), p.listed);
  EXPECT_EQ(g.read(test::campaignFile(0)).size(), b.size()) << "a read never grows the file";
}

// The victory list stops at 1500 lines, even when the file ends at 0xd20, 13 bytes into the first
// record, and the rest reads as zeros. A cut at 0x100 or after one byte loses the count itself,
// which then reads as 0. A cut at 0xd18 keeps the count and part of the record, so one line is
// listed.
INSTANTIATE_TEST_SUITE_P(
    CoreCampaign, CoreCampaignDamaged,
    ::testing::Values(DamagedCase{"victories65535", 65535, 0, 1500},
                      DamagedCase{"victories65535Short", 65535, 0xd20, 1500},
                      DamagedCase{"headerOnly", 1, 0x100, 0},
                      DamagedCase{"cutInVictory", 1, 0xd18, 1},
                      DamagedCase{"oneByte", 1, 1, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CoreCampaignList, StopsAtTheFirstMissingSlot) {
  GameFolder g;
  CampaignFileBuilder a, b, d;
  a.player.firstName = "Karl*";
  a.player.lastName = "Richter*";
  a.player.rank = 2;
  a.squadronName("Jasta 2").victory(5, 8, 1916, 36);
  b.player.nation = 2;
  b.player.firstName = "Tom*";
  b.player.lastName = "Ash*";
  b.squadronName("No. 56 Squadron RFC").status(8);
  test::writeSlot(g, 0, a);
  test::writeSlot(g, 1, b);
  // Slot 2 is left out, so this campaign must not be listed although its file exists.
  test::writeSlot(g, 3, d);
  // The list takes this as the current date, which keeps the result apart from the dates stored in
  // the slots.
  g.session.lastTransferDate = 160101;
  g.fs.makeDir("pilots");

  auto lines = listCampaigns(g.session);
  // Lines are numbered from 1 although slots count from 0. A pilot without a status word leaves
  // the line ending in a comma and a space.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "1: 15/08/1916  Ltn. Karl Richter , 1 victory, Jasta 2, ",
                       "2: 15/08/1916  2Lt. Tom Ash , 0 victories, No. 56 Squadron RFC, POW"}));
  EXPECT_EQ(g.prompter.summary(), "Choose a Campaign");
  EXPECT_EQ(g.session.currentDate, 160101);
  // The slots' own dates (15/08/1916) do not become the current date.
  EXPECT_EQ(gameDateOf(g.session.dateParts()), 160101);
  EXPECT_FALSE(g.exists(test::campaignFile(2)));
  // Slot folders up to the first missing slot, that one included.
  EXPECT_TRUE(g.fs.isDir("pilots\\campgn01"));
  EXPECT_TRUE(g.fs.isDir("pilots\\campgn02"));
  EXPECT_FALSE(g.fs.isDir("pilots\\campgn03"));
  EXPECT_TRUE(g.prompter.informs().empty()) << "no squadron-file warning per slot";
}

TEST(CoreCampaignList, EmptyFileEndsTheListAndIsDeleted) {
  GameFolder g;
  test::writeSlot(g, 0, CampaignFileBuilder());
  // A file of no bytes counts as a missing slot: the list ends there, and slot 2 is not reached.
  g.write(test::campaignFile(1), Bytes{});
  test::writeSlot(g, 2, CampaignFileBuilder());
  EXPECT_EQ(listCampaigns(g.session).size(), 1u);
  EXPECT_FALSE(g.exists(test::campaignFile(1)));
}

// Only 1 takes the singular, and the words bring their own spaces and comma for the list line.
TEST(CoreCampaignList, VictoryWords) {
  EXPECT_EQ(victoryWord(0), " victories, ");
  EXPECT_EQ(victoryWord(1), " victory, ");
  EXPECT_EQ(victoryWord(2), " victories, ");
}

TEST(CoreCampaignBackground, SquadronPictureWinsOverTheNation) {
  GameFolder g;
  // The folder number is hexadecimal: squadron 41 is 2 * 16 + 9, so its pictures are in squad29.
  g.session.squadrons.playerSquadron = 41;
  g.session.squadrons.squadrons[41].nation = 1;
  EXPECT_EQ(campaignBackground(g.session), "french.bmp");
  // Two bytes are enough, since the choice needs a file that is not empty, not a complete picture.
  g.write("squads\\squad29\\backgrnd.bmp", std::string("BM"));
  EXPECT_EQ(campaignBackground(g.session), "squads\\squad29\\backgrnd.bmp");
}

TEST(CoreCampaignBackground, EmptySquadronPictureIsDeleted) {
  GameFolder g;
  g.session.squadrons.playerSquadron = 5;
  // An empty file must not hide the nation's picture. It is removed, and the squadron's nation,
  // not set here, leads to the German one.
  g.write("squads\\squad05\\backgrnd.bmp", std::string());
  EXPECT_EQ(campaignBackground(g.session), "german.bmp");
  EXPECT_FALSE(g.exists("squads\\squad05\\backgrnd.bmp"));
}

TEST(CoreCampaignLastSave, WritesOnlyTheTwoDigits) {
  GameFolder g;
  // The slot number is stored as two text digits at offsets 6 and 7. The other bytes have values
  // of their own, so any change to them would show.
  Bytes file = {1, 2, 3, 4, 5, 6, '0', '0', 9, 9};
  g.write(kLastSaveFile, file);
  writeLastSave(g.session, 42);
  file[6] = '4';
  file[7] = '2';
  EXPECT_EQ(g.read(kLastSaveFile), file);
}

TEST(CoreCampaignLastSave, CreatesAMissingFile) {
  GameFolder g;
  // With no file to change, the whole of it is written, and the single digit must still fill both
  // places.
  writeLastSave(g.session, 7);
  EXPECT_EQ(g.read(kLastSaveFile), test::lastSaveFile(7));
}

}  // namespace
}  // namespace bv
