/*
 * Builds debrief logs in memory, loads them and checks the report text, the counters, the altitude
 * graph and the flight path that come out. The fixture's load() writes the bytes to the log's path
 * and runs loadDebrief on a DebriefState that lives as long as the test, so a second load meets
 * what the first one left. Figures are read from state.result, text from state.report and messages
 * from the GameFolder's prompter. Pixel and world conversions are checked at the end without a
 * load.
 */
#include "debrief/DebriefLoad.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/Tables.h"
#include "debrief/MapOverlay.h"
#include "support/DebriefFileBuilder.h"
#include "support/GameFolder.h"
#include "support/PlaneNameFileBuilder.h"

namespace bv {
namespace {

using test::DebriefFileBuilder;

// The whole report when a log yields no crash or status lines, so tests can compare for equality;
// the line ends are CR LF, as in crash.txt.
constexpr const char* kSummaryZero =
    "______________________________\r\n"
    "Total mission time : 0 min\r\n"
    "No. of bullet strikes on aircraft/ground targets: 0\r\n"
    "No. of bullet strikes on own aircraft: 0\r\n";

// St Die, Alsace's first town.
constexpr std::uint32_t kDieX = 2498345, kDieY = 2334220;

// The region is set before any load because the report takes its town names from it. Tests that
// need another region or campaign state change them before calling load().
struct DebriefLoadFixture : ::testing::Test {
  DebriefLoadFixture() { g.session.region = "Alsace"; }
  bool load(const Bytes& bytes) {
    g.write("..\\debrief.dat", bytes);
    return loadDebrief(g.session, state, campaignState);
  }
  test::GameFolder g;
  DebriefState state;
  CampaignState campaignState = CampaignState::Closed;
};

TEST_F(DebriefLoadFixture, FileShorterThanARecordGivesOnlyTheSummary) {
  // A record is 30 bytes, so 29 bytes hold none and the 0x13 filler is never interpreted. The load
  // still succeeds and writes crash.txt.
  ASSERT_TRUE(load(Bytes(29, 0x13)));
  EXPECT_EQ(state.report, kSummaryZero);
  EXPECT_EQ(g.readText("crash.txt"), kSummaryZero);
  EXPECT_EQ(state.result.missionMinutes, 0);
  EXPECT_TRUE(g.prompter.events().empty());
}

TEST_F(DebriefLoadFixture, MissingFileShowsTheMessageAndKeepsThePreviousResult) {
  // Gives the state a result of 24 / 12 = 2 minutes first, so that the later check can tell a kept
  // result from a reset one.
  ASSERT_TRUE(load(DebriefFileBuilder().tracks(24, 0, 0, 100, 100, 5000).bytes()));
  std::filesystem::remove(g.real("..\\debrief.dat"));
  EXPECT_FALSE(loadDebrief(g.session, state, campaignState));
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{kNoDataMessage});
  EXPECT_EQ(state.result.missionMinutes, 2);
  EXPECT_FALSE(g.exists("..\\debrief.dat"));  // the look left nothing behind
}

struct MinutesCase {
  int tracks;
  int minutes;
  friend void PrintTo(const MinutesCase& c, std::ostream* os) { *os << c.tracks << " tracks"; }
};

// WithParamInterface adds just GetParam(); TestWithParam would bring in a second ::testing::Test
// base beside the fixture's.
class DebriefMinutes : public DebriefLoadFixture, public ::testing::WithParamInterface<MinutesCase> {};

TEST_P(DebriefMinutes, TwelveTrackRecordsMakeAMinute) {
  DebriefFileBuilder b;
  b.tracks(GetParam().tracks, 0, 0, 1000, 1000, 1000);
  b.raw(Bytes(29, 0));  // a trailing partial record is ignored
  ASSERT_TRUE(load(b.bytes()));
  EXPECT_EQ(state.result.trackCount, std::size_t(GetParam().tracks));
  EXPECT_EQ(state.result.missionMinutes, GetParam().minutes);
  EXPECT_NE(state.report.find("Total mission time : " + std::to_string(GetParam().minutes) + " min\r\n"),
            std::string::npos);
}

// Minutes round down: 11 tracks are still 0, 12 are the first full minute, and 2160 / 12 = 180.
INSTANTIATE_TEST_SUITE_P(Debrief, DebriefMinutes,
                         ::testing::Values(MinutesCase{11, 0}, MinutesCase{12, 1}, MinutesCase{2160, 180}));

TEST_F(DebriefLoadFixture, ReportNamesCrashesAndPilotStatus) {
  // The trailing space belongs to the name and is not trimmed, which is why the status lines below
  // have two spaces after Richter.
  g.session.campaign.lastName = "Richter ";
  DebriefFileBuilder b;
  // Crash arguments are type, x, y, member, flight. Members count from 0 and the report adds one,
  // so member 2 reads #3. One mile is 41943 units; the player's crash, 3 miles west and 3 north,
  // is 4.24 miles off and reads as 4 miles NW.
  b.crash(7, kDieX, kDieY, 0, 10)      // before any track: minute 0; flight 10 is "A", member 0 "#1"
      .tracks(12, kDieX, kDieY, kDieX, kDieY, 1000)
      .hit(0, 6, 2, 3)                   // the player hits type 6, member 2 of flight 3
      .crash(6, kDieX + 41943, kDieY, 2, 3)  // matched by that hit
      .crash(6, kDieX, kDieY - 5 * 41943, 4, 3)  // a scout nobody hit
      .crash(9, kDieX, kDieY, 1, 1)      // an object of no known class
      .tracks(12, kDieX, kDieY, kDieX, kDieY, 1000)
      .crash(0, kDieX - 41943 * 3, kDieY + 41943 * 3, 0, 0)  // the player
      .status(2).status(3).status(4);
  ASSERT_TRUE(load(b.bytes()));
  const std::string type6 = builtInAircraftName(6)->name;
  // Crash lines follow the order of the log, with the minute taken from the tracks before them:
  // none gives 0, 12 give 1, 24 give 2. Status lines come next and the summary last.
  EXPECT_EQ(state.report,
            "At 0 min a bomber/recon aircraft , #1 from flight 'A' was observed to crash  at St Die\r\n"
            "At 1 min " + type6 + ", #3 from flight '3' was observed to crash 1 mile E of St Die\r\n"
            "At 1 min a scout , #5 from flight '3' was observed to crash 5 miles S of St Die\r\n"
            "At 1 min , #2 from flight '1' was observed to crash  at St Die\r\n"
            "At 2 min a scout , #1 from flight '0' was observed to crash 4 miles NW of St Die\r\n"
            "At 2 Richter  Wounded \r\n"
            "At 2 Richter  Maimed \r\n"
            "At 2 Richter  Died \r\n"
            "______________________________\r\n"
            "Total mission time : 2 min\r\n"
            "No. of bullet strikes on aircraft/ground targets: 1\r\n"
            "No. of bullet strikes on own aircraft: 0\r\n");
  EXPECT_EQ(g.readText("crash.txt"), state.report);
  // The hit list keeps member and flight as stored, so the aircraft that the report calls #3 is
  // "2" here.
  EXPECT_EQ(state.result.hits, (std::vector<HitEntry>{{type6, "2", "3"}}));
}

TEST_F(DebriefLoadFixture, PlaneNameFileNamesTheTypesHit) {
  campaignState = CampaignState::Open;
  g.write("..\\data\\pnames.dat", test::PlaneNameFileBuilder().name(6, "Albatros (patched)").build());
  ASSERT_TRUE(load(DebriefFileBuilder().hit(0, 6, 0, 1).hit(0, 7, 0, 2).crash(7, kDieX, kDieY, 0, 2).bytes()));
  // The file names code 6; code 7 it does not name, so that hit has no name and the
  // crash it matches is described by its class.
  EXPECT_EQ(state.result.hits, (std::vector<HitEntry>{{"Albatros (patched)", "0", "1"}, {"", "0", "2"}}));
  // Compares the first report line alone. The crash does match the hit on type 7, but that hit's
  // name is empty, so the wording falls back to the class.
  EXPECT_EQ(state.report.substr(0, state.report.find("\r\n")),
            "At 0 min a bomber/recon aircraft , #1 from flight '2' was observed to crash  at St Die");
}

// Shots by object 0 count as strikes on targets: hitOnPlayer(0) and hit(0, 1, 0, 0) make 2.
// Strikes on the player are both hitOnPlayer records and playerHit(0), which make 3.
TEST_F(DebriefLoadFixture, StrikeCounters) {
  DebriefFileBuilder b;
  b.hitOnPlayer(0)   // the player hits himself: counts on both sides
      .hitOnPlayer(5)
      .hit(0, 1, 0, 0).hit(3, 1, 0, 0)
      .playerHit(0).playerHit(4);  // only object 0 counts
  ASSERT_TRUE(load(b.bytes()));
  EXPECT_EQ(state.result.strikesOnTargets, 2);
  EXPECT_EQ(state.result.strikesOnPlayer, 3);
  // The hit list is not the sum of the two counters, which would be 5.
  EXPECT_EQ(state.result.hits.size(), 4u);
}

TEST_F(DebriefLoadFixture, GraphGeometry) {
  DebriefFileBuilder b;
  // The first crash stands before any track and so lands at x = 0; the player's crash follows one
  // of three tracks and lands at one third of the width.
  b.crash(6, 0, 0, 0, 0).track(0, 0, 0).crash(0, 0, 0, 0, 0).track(0, 0, 150000).track(0, 0, 300000);
  ASSERT_TRUE(load(b.bytes()));
  const Drawing& d = state.result.graph;
  // The plot itself spans 583 by 143 inside this picture. Row 143 is altitude 0 and an altitude of
  // 150000 reaches row 0, so 300000 comes out at -143; the stroke keeps that negative row.
  EXPECT_EQ(d.width, 585);
  EXPECT_EQ(d.height, 145);
  EXPECT_EQ(d.background, kGraphGrey);
  const double third = 583.0 / 3;
  // Strokes are compared in sequence, so the order in which they are added matters as well as
  // their geometry. Three tracks give two altitude lines, since a line needs two points.
  EXPECT_EQ(d.strokes, (std::vector<Stroke>{
                           {Stroke::Shape::Line, 0, 143, 0, 0, kRed, 1},            // left edge
                           {Stroke::Shape::Line, third, 143, third, 0, kWhite, 1},  // the player's crash
                           {Stroke::Shape::Line, 0, 143, third, 0, kBlack, 1},
                           {Stroke::Shape::Line, third, 0, 2 * third, -143, kBlack, 1},  // above the top: clipped
                       }));
}

// Counters and hits build up while records are read, so a load that did not start from zero would
// double them on the second run over the same state.
TEST_F(DebriefLoadFixture, TwoLoadsOfOneFileAgree) {
  DebriefFileBuilder b;
  b.tracks(30, 100, 100, 4000000, 4000000, 9000).hit(0, 2, 1, 1).hitOnPlayer(2).crash(6, 5, 5, 1, 1);
  ASSERT_TRUE(load(b.bytes()));
  // Copies, because the next load writes into the same state.
  DebriefAnalysis first = state.result;
  std::string report = state.report;
  ASSERT_TRUE(loadDebrief(g.session, state, campaignState));
  EXPECT_EQ(state.result.hits, first.hits);
  EXPECT_EQ(state.result.graph, first.graph);
  EXPECT_EQ(state.result.strikesOnTargets, first.strikesOnTargets);
  EXPECT_EQ(state.result.strikesOnPlayer, first.strikesOnPlayer);
  EXPECT_EQ(state.report, report);
}

TEST_F(DebriefLoadFixture, AnyBytesLoadAsRecords) {
  std::string text = "This is not a debrief file at all, just some text.\r\n";
  Bytes junk;
  // 40 copies of 52 bytes make 2080 bytes, that is 69 whole records and 10 bytes left over.
  // Nothing in the content makes the load refuse them.
  for (int i = 0; i < 40; ++i) junk.insert(junk.end(), text.begin(), text.end());
  ASSERT_TRUE(load(junk));
  EXPECT_NE(state.report.find("Total mission time : 0 min"), std::string::npos);
}

TEST_F(DebriefLoadFixture, PositionsBeyondTheMapStillNameAPlace) {
  DebriefFileBuilder b;
  // 0xffffff is about 400 miles east on a map 100 miles wide. The nearest town is still named,
  // however far away it is.
  b.track(0xffffff, 0xffffff, 0).crash(6, 0xffffff, 0, 0, 0);
  ASSERT_TRUE(load(b.bytes()));
  EXPECT_NE(state.report.find("was observed to crash 303 miles E of Basel\r\n"), std::string::npos) << state.report;
}

// Geography keeps its last result when a region is unknown, so a load that phrased that leftover
// would report St Die here.
TEST_F(DebriefLoadFixture, UnknownRegionNamesNoPlace) {
  g.session.region = "";
  state.geography.lookup("Alsace", kDieX, kDieY);  // an earlier read-out must not leak into the report
  ASSERT_TRUE(load(DebriefFileBuilder().crash(6, 0, 0, 0, 0).bytes()));
  EXPECT_EQ(state.report.substr(0, state.report.find("\r\n")),
            "At 0 min a scout , #1 from flight '0' was observed to crash ");
}

TEST_F(DebriefLoadFixture, HugeFileIsReadUpToTheBound) {
  // The file must exist before resize_file can extend it.
  g.write("..\\debrief.dat", Bytes{});
  std::filesystem::resize_file(g.real("..\\debrief.dat"), 100u * 1000 * 1000);  // 100 MB of zeros
  ASSERT_TRUE(loadDebrief(g.session, state, campaignState));
  // 100,000,000 / 30 gives 3333333 whole records. Passing the bound of 50000 brings a message but
  // does not fail the load.
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{g.fs.nativePath("..\\debrief.dat") +
                                     " holds 3333333 records; only the first 50000 were read."});
  EXPECT_EQ(state.report, kSummaryZero);
}

TEST_F(DebriefLoadFixture, FlightPathRebuildsTheAnalysis) {
  DebriefFileBuilder b;
  // The crash position is the first point of the path: it maps to pixel 0, 0, the tracks to 460, 0
  // and 460, 460. Three points give two lines, while trackCount stays at 2.
  b.crash(6, 0, kWorldSpan, 0, 0).track(kWorldSpan, kWorldSpan, 0).track(kWorldSpan, 0, 0);
  g.write("..\\debrief.dat", b.bytes());
  // Called without a load before it: flightPathOf reads the log named by state.dataPath itself and
  // fills state.result.
  auto path = flightPathOf(g.session, state, campaignState);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->strokes, (std::vector<Stroke>{{Stroke::Shape::Line, 0, 0, 460, 0, kYellow, 1},
                                                {Stroke::Shape::Line, 460, 0, 460, 460, kYellow, 1}}));
  EXPECT_EQ(state.result.trackCount, 2u);
  EXPECT_TRUE(state.report.empty());  // the report is the load's, not the path's

  state.dataPath = "..\\nothing.dat";
  EXPECT_FALSE(flightPathOf(g.session, state, campaignState));
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{"..\\nothing.dat not found."});
  EXPECT_FALSE(g.exists("..\\nothing.dat"));
}

// World y grows to the north and pixel rows grow downwards, so row 0 is y = 4194303. Fractions are
// cut after the subtraction: one pixel is 9118.05 units, and 4194303 - 9118.05 = 4185184.95 gives
// 4185184.
TEST(DebriefMap, PixelsAndWorldUnits) {
  EXPECT_EQ(worldPointOf(0, 0), (WorldPoint{0, 4194303}));
  EXPECT_EQ(worldPointOf(460, 460), (WorldPoint{4194303, 0}));
  EXPECT_EQ(worldPointOf(1, 1), (WorldPoint{9118, 4185184}));
  MapPoint p = mapPointOf(kWorldSpan / 2, kWorldSpan);
  EXPECT_DOUBLE_EQ(p.y, 0);
  EXPECT_NEAR(p.x, 230, 0.001);
  // The player's crash, type 0, is a white dot and the other one red; world 0, 0 is the bottom
  // left corner.
  Drawing dots = crashDots(debriefDataOf(DebriefFileBuilder().crash(0, 0, 0, 0, 0).crash(7, 0, 0, 0, 0).bytes()));
  EXPECT_EQ(dots.strokes, (std::vector<Stroke>{{Stroke::Shape::Dot, 0, 460, 0, 460, kWhite, 5},
                                               {Stroke::Shape::Dot, 0, 460, 0, 460, kRed, 5}}));
}

}  // namespace
}  // namespace bv
