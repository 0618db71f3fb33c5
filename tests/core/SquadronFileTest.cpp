/*
 * Covers the path from the squadron and plane-name files to the session: choosing the file among
 * three folders, decoding its records, and using them for the region, the campaign header and the
 * next event date. Byte-level tests feed the parsers built, altered or cut files. SquadronGame
 * runs the larger path: it writes a squadron file and a campaign, calls readCampaignInfo and then
 * readSquadronInfo, which takes the campaign's date and may write the squadron name and file name
 * back into the header. The parsers lay records over existing entries, so what an entry held
 * before can show through.
 */
#include "core/SquadronFile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CampaignFixtures.h"
#include "core/CampaignFile.h"
#include "core/Locate.h"
#include "core/Session.h"
#include "support/PlaneNameFileBuilder.h"
#include "support/SquadronFileBuilder.h"

namespace bv {
namespace {

using test::CampaignFileBuilder;
using test::GameFolder;
using test::SquadronFileBuilder;
using test::SquadronRecord;

// Which candidate is used, given the folders that hold a non-empty file.
struct LocateCase {
  // Serves as the test name suffix and as the text printed on failure. GoogleTest allows no spaces
  // or punctuation in such a name, hence the camel case.
  const char* what;
  std::vector<const char*> present;
  const char* squadron;  // expected squadron file
  const char* planes;    // expected plane-name file
  // GoogleTest finds PrintTo through the argument's type; without it a failing case would be
  // printed as raw bytes.
  friend void PrintTo(const LocateCase& c, std::ostream* os) { *os << c.what; }
};

class CoreSquadronLocate : public ::testing::TestWithParam<LocateCase> {};

TEST_P(CoreSquadronLocate, CandidateOrder) {
  GameFolder g;
  auto c = GetParam();
  for (const char* folder : c.present) {
    // One byte is enough, because the search asks for a file that is not empty, not for a valid
    // one.
    g.write(std::string(folder) + "\\squadron.dat", std::string("x"));
    g.write(std::string(folder) + "\\pnames.dat", std::string("x"));
  }
  EXPECT_EQ(locateSquadronFile(g.session, true), c.squadron);
  EXPECT_EQ(locatePlaneNameFile(g.session), c.planes);
  // The probes of absent candidates leave no empty files behind.
  for (const char* folder : {"..\\data\\shellpat", "..\\data\\simpatch", "..\\data"}) {
    bool present = std::find_if(c.present.begin(), c.present.end(),
                                [&](const char* p) { return std::string(p) == folder; }) != c.present.end();
    EXPECT_EQ(g.exists(std::string(folder) + "\\pnames.dat"), present) << folder;
    EXPECT_EQ(g.exists(std::string(folder) + "\\squadron.dat"), present) << folder;
  }
}

// Together the cases fix two different orders. The squadron file is taken from shellpat, then
// simpatch, then data; the plane names come from simpatch, then shellpat, then data. Only the case
// with both patch folders shows the difference.
INSTANTIATE_TEST_SUITE_P(
    CoreSquadron, CoreSquadronLocate,
    ::testing::Values(
        LocateCase{"both", {"..\\data\\shellpat", "..\\data\\simpatch"}, "..\\data\\shellpat\\squadron.dat",
                   "..\\data\\simpatch\\pnames.dat"},
        LocateCase{"dataOnly", {"..\\data"}, "..\\data\\squadron.dat", "..\\data\\pnames.dat"},
        LocateCase{"simpatchAndData", {"..\\data", "..\\data\\simpatch"}, "..\\data\\simpatch\\squadron.dat",
                   "..\\data\\simpatch\\pnames.dat"},
        LocateCase{"shellpatAndData", {"..\\data", "..\\data\\shellpat"}, "..\\data\\shellpat\\squadron.dat",
                   "..\\data\\shellpat\\pnames.dat"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CoreSquadronLocate, NoFileWarnsAndLeavesAnEmptySquadronFile) {
  GameFolder g;
  EXPECT_EQ(locateSquadronFile(g.session, true), "");
  EXPECT_EQ(locatePlaneNameFile(g.session), "");
  // A single message is expected although both files are absent: the search for plane names
  // reports nothing.
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{kSquadronFileMissing});
  EXPECT_TRUE(g.exists("..\\data\\squadron.dat"));
  EXPECT_EQ(g.fs.length("..\\data\\squadron.dat"), 0u);
  for (const char* p : {"..\\data\\shellpat\\squadron.dat", "..\\data\\simpatch\\squadron.dat",
                        "..\\data\\simpatch\\pnames.dat", "..\\data\\shellpat\\pnames.dat", "..\\data\\pnames.dat"})
    EXPECT_FALSE(g.exists(p)) << p;
}

TEST(CoreSquadronFile, RecordsAndTheirLengths) {
  // A record takes 64 bytes plus 16 for each base and 28 for each aircraft. The fields after the
  // name are number, type, nation and skill, so 2, 1, 0, 4 reads as squadron 2, a German fighter
  // unit of elite skill. The name ends at the '*', and "junk" must not appear.
  SquadronFileBuilder b;
  b.add(SquadronRecord{"Jasta 2*junk", 2, 1, 0, 4, {}, {}}
            .base(200, 1, 8, 1916).base(120, 1, 3, 1917)
            .plane(6, 1, 9, 1916).plane(10, 1, 10, 1917).plane(15, 1, 5, 1918));
  b.add(SquadronRecord{"Escadrille N.3*", 40, 2, 1, 3, {}, {}}.base(400, 1, 6, 1916));
  Bytes file = b.build();
  SquadronInfo info;
  parseSquadronFile(file, info);
  // Entries are indexed by squadron number, not by their order in the file.
  const auto& j = info.squadrons[2];
  EXPECT_EQ(j.position, 0u);
  EXPECT_EQ(info.squadrons[40].position, 180u);  // 64 + 2 * 16 + 3 * 28
  EXPECT_EQ(j.name, "Jasta 2");
  // The words carry trailing spaces up to a fixed width, 13 characters for the type, and the
  // comparison includes them.
  EXPECT_EQ(j.typeWord, "Fighter      ");
  EXPECT_EQ(j.nationWord, "German   ");
  EXPECT_EQ(j.skillWord, "Elite  ");
  ASSERT_EQ(j.bases.size(), 2u);
  EXPECT_EQ(j.bases[0].region, "Flanders");
  EXPECT_EQ(j.bases[1].month, 3);
  ASSERT_EQ(j.aircraft.size(), 3u);
  EXPECT_EQ(j.aircraft[2].code, 15);
  EXPECT_EQ(j.aircraft[2].year, 1918);
  EXPECT_EQ(info.squadrons[40].typeWord, "Recon        ");
}

TEST(CoreSquadronFile, CountsPastTheEndStopTheWalk) {
  SquadronFileBuilder b;
  b.add(SquadronRecord{"First*", 3, 1, 0, 2, {}, {}}.base(100, 1, 1, 1916));
  b.add(SquadronRecord{"Second*", 4, 1, 0, 2, {}, {}}.base(100, 1, 1, 1916));
  Bytes file = b.build();
  // 200 bases would need 3200 bytes, far more than the file has left. The damaged record is
  // dropped whole, and the one before it stays.
  Bytes damaged = test::setByte(file, 80 + 56, 200);  // second record's base count (first is 64 + 16)
  SquadronInfo info;
  parseSquadronFile(damaged, info);
  EXPECT_EQ(info.squadrons[3].name, "First");
  EXPECT_TRUE(info.squadrons[4].name.empty());
  SquadronInfo cut;
  parseSquadronFile(test::truncated(file, 100), cut);  // inside the second record
  EXPECT_EQ(cut.squadrons[3].name, "First");
  EXPECT_TRUE(cut.squadrons[4].name.empty());
  SquadronInfo tiny;
  // One byte short of the 64 a record needs at least. Had these bytes been taken as a record, its
  // number would be 255, so that entry is the one to look at.
  parseSquadronFile(Bytes(63, 0xff), tiny);
  EXPECT_TRUE(tiny.squadrons[255].name.empty());
}

// The decoder gives every record the file holds, a repeated number included; the fill
// lays them over what the information held, in file order.
TEST(CoreSquadronFile, DecodedInFileOrderThenLaidOverTheEntries) {
  SquadronFileBuilder b;
  b.add(SquadronRecord{"First*", 5, 1, 0, 2, {}, {}}.base(100, 1, 1, 1916));
  b.add(SquadronRecord{"Again*", 5, 9, 7, 2, {}, {}});  // a type and a nation no table knows
  Bytes file = b.build();
  std::vector<DecodedSquadron> records = decodeSquadronFile(file);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].number, 5);
  EXPECT_EQ(records[0].entry.typeWord, "Fighter      ");
  EXPECT_EQ(records[1].entry.position, 80u);  // 64 + one base
  EXPECT_EQ(records[1].entry.name, "Again");
  EXPECT_EQ(records[1].entry.typeWord, "");
  EXPECT_EQ(records[1].entry.nationWord, "");

  SquadronInfo info;
  // Set beforehand to show that the fill leaves entries alone when the file has no record for
  // them.
  info.squadrons[6].name = "Untouched";
  parseSquadronFile(file, info);
  const SquadronEntry& e = info.squadrons[5];
  EXPECT_EQ(e.name, "Again");
  // The later record replaces the name, the type number and the bases of the earlier one, even
  // with an empty list. Only the words survive, because an unknown number yields no word to put in
  // their place.
  EXPECT_EQ(e.type, 9);
  EXPECT_TRUE(e.bases.empty());
  EXPECT_EQ(e.typeWord, "Fighter      ");  // the unknown type keeps the word before it
  EXPECT_EQ(e.nationWord, "German   ");
  EXPECT_EQ(info.squadrons[6].name, "Untouched");
}

TEST(CoreSquadronFile, SpecialSquadronsAndThePlayersPilot) {
  SquadronInfo info;
  setSpecialSquadrons(info);
  EXPECT_EQ(info.squadrons[141].name, "In Hospital");
  EXPECT_EQ(info.squadrons[190].name, "On Leave");
  EXPECT_EQ(info.squadrons[191].name, "Player's Pilot");
  EXPECT_EQ(info.squadrons[255].name, "End of War");
  std::vector<int> codes;
  for (const auto& a : info.squadrons[191].aircraft) codes.push_back(a.code);
  // The codes are not a plain run from 0 to 37: index 14 holds 15 and index 16 holds 19, so an
  // index into this list must not be used as an aircraft code.
  ASSERT_EQ(codes.size(), 38u);
  EXPECT_EQ(codes[13], 13);
  EXPECT_EQ(codes[14], 15);
  EXPECT_EQ(codes[16], 19);
  EXPECT_EQ(codes.back(), 42);
}

// A campaign in slot 0 whose pilot flies with squadron 2 on the given date.
struct SquadronGame {
  GameFolder g;
  explicit SquadronGame(const SquadronFileBuilder& squadrons, int day, int month, int year,
                        int location = 10) {
    g.write("..\\data\\squadron.dat", squadrons.build());
    CampaignFileBuilder c;
    // Both names are wrong on purpose, so that a write-back by readSquadronInfo is visible in the
    // file.
    c.location(location).date(day, month, year).squadronName("Old name").ownName("xxxxxxxx.dat");
    c.player.squadron = 2;
    test::writeSlot(g, 0, c);
    g.session.currentSlot = 0;
    // A constructor cannot use the ASSERT macros, since they return from the function, so this one
    // can only record the failure and go on.
    EXPECT_TRUE(readCampaignInfo(g.session, CampaignState::Closed));
    // Must follow readCampaignInfo, which supplies the date passed here.
    readSquadronInfo(g.session, g.session.campaign.date());
  }
};

// Two bases: location 200 from 1 January 1915 and location 400 from 10 March 1917. The first
// counts up to the day before the second begins.
SquadronRecord squadron2() {
  return SquadronRecord{"Jasta 2*", 2, 1, 0, 4, {}, {}}.base(200, 1, 1, 1915).base(400, 10, 3, 1917);
}

TEST(CoreSquadronRegion, FromTheBaseOnTheCurrentDate) {
  // The header's location 10 lies in the Marne, as the second game shows. On 1 June 1916 the base
  // at 200 is current and overrides it with Flanders.
  SquadronGame a(SquadronFileBuilder().add(squadron2()), 1, 6, 1916);
  EXPECT_EQ(a.g.session.region, "Flanders");
  EXPECT_EQ(a.g.session.currentDate, 160601);
  // From the successor's own date on, with no third base: the header's region stays.
  SquadronGame b(SquadronFileBuilder().add(squadron2()), 10, 3, 1917);
  EXPECT_EQ(b.g.session.region, "Marne");
}

TEST(CoreSquadronWriteBack, NameFillAndOwnFileName) {
  SquadronGame a(SquadronFileBuilder().add(squadron2()), 1, 6, 1916);
  Bytes b = a.g.read(test::campaignFile(0));
  // Bytes 16 to 67 of the header: 39 bytes of name filled up with zeros, byte 55, which the
  // write-back skips, and 12 bytes for the file's own name. "Jasta 2" has 7 characters, hence the
  // 32 zeros. The name campgn00.dat belongs to slot 0.
  std::string header(b.begin() + 16, b.begin() + 68);
  std::string expected = std::string("Jasta 2") + std::string(32, '\0');
  expected += '\0';  // byte 55 as it was
  expected += "campgn00.dat";
  EXPECT_EQ(header, expected);
  EXPECT_EQ(a.g.session.squadrons.playerSquadronName, "Jasta 2");
  EXPECT_EQ(a.g.prompter.events(),
            (std::vector<std::string>{"busy", "progress: Getting Campaign Info", "progress end", "idle",
                                      "busy", "progress: Getting squadron info", "progress end", "idle"}));
}

TEST(CoreSquadronWriteBack, ReadOnlyFileIsReportedOnlyWhenItWouldChange) {
  SquadronGame a(SquadronFileBuilder().add(squadron2()), 1, 6, 1916);  // header now right
  // Takes away the write permission on the real file behind the game path, so that any attempt to
  // write the header fails.
  std::filesystem::permissions(a.g.real(test::campaignFile(0)), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  // Drops the events of the set-up, leaving just what the next read reports.
  a.g.prompter.clear();
  readSquadronInfo(a.g.session, a.g.session.campaign.date());
  EXPECT_TRUE(a.g.prompter.informs().empty());
  a.g.session.currentSlot = 0;
  SquadronFileBuilder renamed;
  // The new name differs from the one in the header, so this time a write is due. It fails, the
  // bytes stay as they were, and one message says so.
  renamed.add(SquadronRecord{"Jagdstaffel 2*", 2, 1, 0, 4, {}, {}});
  a.g.write("..\\data\\squadron.dat", renamed.build());
  Bytes before = a.g.read(test::campaignFile(0));
  readSquadronInfo(a.g.session, a.g.session.campaign.date());
  EXPECT_EQ(a.g.read(test::campaignFile(0)), before);
  ASSERT_EQ(a.g.prompter.informs().size(), 1u);
  // rfind with position 0 can match only at the start, so this tests the beginning of the message
  // and leaves its end open.
  EXPECT_EQ(a.g.prompter.informs()[0].rfind("The squadron name could not be written to ", 0), 0u);
}

TEST(CoreSquadronWriteBack, UnknownSquadronKeepsTheCampaignsName) {
  SquadronGame a(SquadronFileBuilder().add(SquadronRecord{"Other*", 9, 1, 0, 4, {}, {}}), 1, 6, 1916);
  Bytes b = a.g.read(test::campaignFile(0));
  EXPECT_EQ(std::string(b.begin() + 16, b.begin() + 24), "Old name");
  // The file name is corrected even though squadron 2 is not in the squadron file and the old
  // squadron name stays.
  EXPECT_EQ(std::string(b.begin() + 56, b.begin() + 68), "campgn00.dat");
}

TEST(CoreSquadronWriteBack, NoSquadronFileWarnsAndKeepsTheName) {
  GameFolder g;
  CampaignFileBuilder c;
  c.squadronName("Old name");
  test::writeSlot(g, 0, c);
  g.session.currentSlot = 0;
  ASSERT_TRUE(readCampaignInfo(g.session, CampaignState::Closed));
  readSquadronInfo(g.session, g.session.campaign.date());
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{kSquadronFileMissing});
  Bytes b = g.read(test::campaignFile(0));
  EXPECT_EQ(std::string(b.begin() + 16, b.begin() + 24), "Old name");
  // The special entries are set even when there is no squadron file to read.
  EXPECT_EQ(g.session.squadrons.squadrons[191].name, "Player's Pilot");
  EXPECT_EQ(g.fs.length("..\\data\\squadron.dat"), 0u);
}

TEST(CoreSquadronWriteBack, NoSlotTouchesNoCampaignFile) {
  GameFolder g;
  g.write("..\\data\\squadron.dat", SquadronFileBuilder().add(squadron2()).build());
  test::writeSlot(g, 50, CampaignFileBuilder());  // what slot 150 would name
  Bytes before = g.read(test::campaignFile(50));
  // No campaign has been read, so the date comes from the session. Without the check for kNoSlot
  // the write-back would reach file 50.
  g.session.currentSlot = kNoSlot;
  readSquadronInfo(g.session, g.session.currentDate);
  EXPECT_EQ(g.read(test::campaignFile(50)), before);
}

// One situation for nextEventDate: the squadrons in the file, the campaign's day, and the date
// expected back as YYMMDD, so 170401 is 1 April 1917.
struct NextCase {
  const char* what;
  std::vector<SquadronRecord> squadrons;
  int day, month, year;
  GameDate expected;
  friend void PrintTo(const NextCase& c, std::ostream* os) { *os << c.what; }
};

class CoreSquadronNextEvent : public ::testing::TestWithParam<NextCase> {};

TEST_P(CoreSquadronNextEvent, EarliestChange) {
  auto c = GetParam();
  SquadronFileBuilder b;
  for (const auto& r : c.squadrons) b.add(r);
  SquadronGame game(b, c.day, c.month, c.year, 200);  // a Flanders airfield
  EXPECT_EQ(nextEventDate(game.g.session), c.expected);
}

// The pilot's own squadron has one base and so never moves. Its aircraft 6 arrived on 1 January
// 1916, before every date tried; aircraft 10 comes on 1 April 1917 and is the event the other
// cases compete with.
SquadronRecord planes() {
  return SquadronRecord{"Jasta 2*", 2, 1, 0, 4, {}, {}}
      .base(200, 1, 1, 1915).plane(6, 1, 1, 1916).plane(10, 1, 4, 1917);
}

// Locations 150, 200 and 300 lie in Flanders and 20 does not, so a move from 300 to 20 counts and
// one from 300 to 150 does not. The earliest later change wins, 170201 before 170401. With nothing
// left after 2 April 1917 the answer is 181111, 11 November 1918.
INSTANTIATE_TEST_SUITE_P(
    CoreSquadron, CoreSquadronNextEvent,
    ::testing::Values(
        NextCase{"newAircraft", {planes()}, 15, 11, 1916, 170401},
        NextCase{"nothingLater", {planes()}, 2, 4, 1917, 181111},
        // Squadron 7 leaves Flanders (the pilot's region) before the new aircraft come.
        NextCase{"relocationFirst",
                 {planes(), SquadronRecord{"J7*", 7, 1, 0, 2, {}, {}}.base(300, 1, 1, 1916).base(20, 1, 2, 1917)},
                 15, 11, 1916, 170201},
        // A move inside the region is no event.
        NextCase{"moveWithinRegion",
                 {planes(), SquadronRecord{"J7*", 7, 1, 0, 2, {}, {}}.base(300, 1, 1, 1916).base(150, 1, 2, 1917)},
                 15, 11, 1916, 170401},
        // Squadrons 190 and 191 are never searched for relocations.
        NextCase{"specialNumbers",
                 {planes(), SquadronRecord{"L*", 190, 1, 0, 2, {}, {}}.base(300, 1, 1, 1916).base(20, 1, 2, 1917),
                  SquadronRecord{"P*", 191, 1, 0, 2, {}, {}}.base(300, 1, 1, 1916).base(20, 1, 2, 1917)},
                 15, 11, 1916, 170401},
        NextCase{"squadron189IsSearched",
                 {planes(), SquadronRecord{"J*", 189, 1, 0, 2, {}, {}}.base(300, 1, 1, 1916).base(20, 1, 2, 1917)},
                 15, 11, 1916, 170201}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CoreSquadronPlaneNames, FileNamesAndItsCoverage) {
  GameFolder g;
  g.write("..\\data\\shellpat\\pnames.dat", test::PlaneNameFileBuilder().name(4, "Albatros D.II").build());
  EXPECT_EQ(aircraftName(g.session, CampaignState::Open, 4)->name, "Albatros D.II");
  // Once a file is found, it alone decides: code 5 has a built-in name, as the check after the
  // removal shows, but the file leaves it blank.
  EXPECT_EQ(aircraftName(g.session, CampaignState::Open, 5)->name, "");  // not named by the file
  // The next call must notice the removal, so a name from the file may not outlive the file
  // itself.
  g.fs.remove("..\\data\\shellpat\\pnames.dat");
  EXPECT_EQ(aircraftName(g.session, CampaignState::Open, 5)->name, "Halberstadt DII");
  EXPECT_FALSE(aircraftName(g.session, CampaignState::Open, 99));
}

TEST(CoreSquadronPlaneNames, NotLoadedWhileNoCampaignIsOpen) {
  GameFolder g;
  g.write("..\\data\\pnames.dat", test::PlaneNameFileBuilder().name(4, "Albatros D.II").build());
  // The code is known and a result comes back, but its name is empty because the file is not
  // loaded in this state.
  EXPECT_EQ(aircraftName(g.session, CampaignState::Closed, 4)->name, "");
}

// Records are taken by the code they carry, not by their place; a flagged record
// names nothing, and a later record for the same code wins.
TEST(CoreSquadronPlaneNames, DecodedByTheirOwnCodes) {
  Bytes file = test::PlaneNameFileBuilder().name(0, "Fokker").name(1, "Nieuport").name(2, "Spad").build();
  // Records of 41 bytes follow a header of 100. The first byte of a record is its code and the
  // second its flag, so these writes hit offsets 141, 182 and 101.
  file = test::setByte(file, 100 + 41 * 1, 7);  // the second record names code 7
  file = test::setByte(file, 100 + 41 * 2, 7);  // and so does the third
  file = test::setByte(file, 100 + 41 * 0 + 1, 1);  // the first is flagged
  std::vector<PlaneNameRecord> records = decodePlaneNames(test::truncated(file, 100 + 41 * 3));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].code, 7);
  EXPECT_EQ(records[0].name, "Nieuport");
  EXPECT_EQ(records[1].name, "Spad");

  PlaneNameTable t;
  t.names[0] = "kept";
  parsePlaneNames(test::truncated(file, 100 + 41 * 3), t);
  EXPECT_EQ(t.names[7], "Spad");
  EXPECT_EQ(t.names[0], "kept");
  // The record in second place carries code 7, so nothing is stored under 1.
  EXPECT_EQ(t.names[1], "");
}

TEST(CoreSquadronPlaneNames, ShortFileNamesOnlyWhatItHolds) {
  PlaneNameTable t;
  Bytes full = test::PlaneNameFileBuilder().name(0, "A").name(200, "B").build();
  // The cut leaves three records, 223 bytes. Record 200 would start at 100 + 41 * 200 = 8300, far
  // past the end, so its name stays empty.
  parsePlaneNames(test::truncated(full, 100 + 41 * 3), t);
  EXPECT_EQ(t.names[0], "A");
  EXPECT_EQ(t.names[200], "");
}

}  // namespace
}  // namespace bv
