#include "settings/SimSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/FaultyFs.h"
#include "support/GameFolder.h"

namespace bv {
namespace {

// The lines every rewrite of rb2sim.ini has around the gunnery keys.
std::string simIni(const std::string& baronKeys, const char* rudder = "0") {
  return "\r\n[Baron]\r\n" + baronKeys + "\r\n[Controls]\r\nRudderIsThirdAxis=" + rudder + "\r\n\r\n";
}

struct SimRow {
  const char* name;
  const char* file;      // rb2sim.ini as found
  std::string written;   // rb2sim.ini as rewritten after reading it
};

void PrintTo(const SimRow& row, std::ostream* os) { *os << row.name; }

class SimSettingsRoundTrip : public ::testing::TestWithParam<SimRow> {};

TEST_P(SimSettingsRoundTrip, RewritesOnlyTheManagedKeys) {
  test::GameFolder g;
  g.write("..\\rb2sim.ini", GetParam().file);
  ASSERT_TRUE(writeSimIni(g.fs, readSimIni(g.fs)));
  EXPECT_EQ(g.readText("..\\rb2sim.ini"), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsSimIni, SimSettingsRoundTrip,
    ::testing::Values(
        // The player's own lines stay; the managed key is written in place.
        SimRow{"UpperCaseKeyReplacedInPlace", "[Graphics]\r\nDetail=3\r\nGROUNDGUNNERBASE=950\r\n",
               "[Graphics]\r\nDetail=3\r\ngroundGunnerBase=950\r\n\r\n[Controls]\r\nRudderIsThirdAxis=0\r\n\r\n"},
        SimRow{"CommentsAndSectionsStayInOrder",
               "; tweaks by hand\r\n[Baron]\r\nviewDistance=4\r\nGroundGunnerBase=950\r\n; end of baron\r\n\r\n"
               "[Graphics]\r\nDetail=3\r\n",
               "; tweaks by hand\r\n[Baron]\r\nviewDistance=4\r\ngroundGunnerBase=950\r\n; end of baron\r\n\r\n"
               "[Graphics]\r\nDetail=3\r\n\r\n[Controls]\r\nRudderIsThirdAxis=0\r\n\r\n"},
        SimRow{"DuplicateKeyKeepsItsFirstPlace", "[Baron]\r\ntailGunnerNoise=300\r\nx=1\r\nTAILGUNNERNOISE=400\r\n",
               "[Baron]\r\ntailGunnerNoise=400\r\nx=1\r\n\r\n[Controls]\r\nRudderIsThirdAxis=0\r\n\r\n"},
        // Lines the readers do not take are the player's all the same.
        // They are written back byte for byte, so they stay lines the readers do not
        // take; nothing goes after a last line without an end.
        SimRow{"LfLinesAndAnUnendedLastLineAreKept", "a=1\nb=2", "[Controls]\r\nRudderIsThirdAxis=0\r\n\r\na=1\nb=2"},
        // A key on a line the reader did not take was never shown, so it is not
        // dropped as unset; the screen's own value goes at the end of its section.
        SimRow{"KeysOnLfLinesAreNotDropped", "[Baron]\ngroundGunnerBase=950\nmyKey=1\n\n[Controls]\nRudderIsThirdAxis=1\n",
               "[Baron]\ngroundGunnerBase=950\nmyKey=1\n\n[Controls]\nRudderIsThirdAxis=1\n"
               "RudderIsThirdAxis=0\r\n"},
        // Nothing but managed keys, headers and blank lines: the program's own layout.
        SimRow{"OnlyManagedKeysInAnyLayout", "[controls]\r\nRudderIsThirdAxis=1\r\n[BARON]\r\n  \r\nbunny=1\r\n",
               simIni("bunny=1\r\n", "1")},
        SimRow{"OutOfRangeMarksSetKeepsValue", "bulletMassFactor=5000\r\n", simIni("bulletMassFactor=180\r\n")},
        SimRow{"ZeroIsBelowTheRange", "tailGunnerBase=0\r\n", simIni("tailGunnerBase=800\r\n")},
        SimRow{"NotANumber", "groundGunnerNoise=lots\r\n", simIni("groundGunnerNoise=180\r\n")},
        SimRow{"LastValueWins", "groundGunnerNoise=300\r\nGroundGunnerNoise=400\r\n",
               simIni("groundGunnerNoise=400\r\n")},
        SimRow{"BadLastValueKeepsEarlierOne", "tailGunnerNoise=300\r\ntailGunnerNoise=x\r\n",
               simIni("tailGunnerNoise=300\r\n")},
        SimRow{"AllKeysInFileOrder",
               "tailGunnerConvergence=7\r\ntailGunnerBase=6\r\ntailGunnerNoise=5\r\ngroundGunnerConvergence=4\r\n"
               "groundGunnerBase=3\r\ngroundGunnerNoise=2\r\nbulletMassFactor=1\r\n",
               simIni("bulletMassFactor=1\r\ngroundGunnerNoise=2\r\ngroundGunnerBase=3\r\n"
                      "groundGunnerConvergence=4\r\ntailGunnerNoise=5\r\ntailGunnerBase=6\r\n"
                      "tailGunnerConvergence=7\r\n")},
        SimRow{"BlankBeforeEqualsIsNoKey", "groundGunnerBase =950\r\n",
               "groundGunnerBase =950\r\n\r\n[Controls]\r\nRudderIsThirdAxis=0\r\n\r\n"},
        SimRow{"RudderAndBunny", "[Controls]\r\nrudderisthirdaxis=1\r\nBUNNY=1\r\n", simIni("bunny=1\r\n", "1")},
        SimRow{"RudderLastValueWins", "RudderIsThirdAxis=1\r\nRudderIsThirdAxis=0\r\n", simIni("")},
        SimRow{"BunnyOtherValue", "bunny=yes\r\n", simIni("")},
        // Not read, so not the screen's: it stays, as it was.
        SimRow{"LastLineWithoutCrIgnored", "groundGunnerBase=950",
               "[Controls]\r\nRudderIsThirdAxis=0\r\n\r\ngroundGunnerBase=950"},
        SimRow{"Empty", "", simIni("")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsSimIni, MissingFilesAreCreatedEmpty) {
  test::GameFolder g;
  SimSettings s = readSimIni(g.fs);
  EXPECT_EQ(readMissions(g.fs), "");
  for (const auto& k : gunneryKeys()) {
    EXPECT_FALSE(s[k.which].set) << k.key;
    EXPECT_EQ(s[k.which].value, k.initial) << k.key;
  }
  EXPECT_TRUE(g.exists("..\\rb2sim.ini"));
  EXPECT_TRUE(g.exists("..\\campaign.ini"));
  EXPECT_EQ(g.fs.length("..\\rb2sim.ini"), 0u);
}

struct MissionsRow {
  const char* name;
  const char* file;
  const char* missions;
};

void PrintTo(const MissionsRow& row, std::ostream* os) { *os << row.name; }

class SettingsCampaignIni : public ::testing::TestWithParam<MissionsRow> {};

TEST_P(SettingsCampaignIni, TakesTheLastMissionsLine) {
  test::GameFolder g;
  g.write("..\\campaign.ini", GetParam().file);
  EXPECT_EQ(readMissions(g.fs), GetParam().missions);
}

INSTANTIATE_TEST_SUITE_P(SettingsCampaignIni, SettingsCampaignIni,
                         ::testing::Values(MissionsRow{"AsWritten", "\r\n[campaign]\r\nmissions=120\r\n\r\n", "120"},
                                           MissionsRow{"NoMissionsLine", "[campaign]\r\nlength=3\r\n", ""},
                                           MissionsRow{"LastOfTwoAnyCase", "MISSIONS=7\r\nMissions=250\r\n", "250"},
                                           MissionsRow{"EmptyValue", "missions=\r\n", ""},
                                           MissionsRow{"LastLineWithoutCr", "missions=99", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsCampaignIni, WritesTheTextAsTypedAndKeepsOtherLines) {
  test::GameFolder g;
  g.write("..\\campaign.ini", "[other]\r\nkept=no\r\n");
  ASSERT_TRUE(writeCampaignIni(g.fs, ""));
  EXPECT_EQ(g.readText("..\\campaign.ini"), "[other]\r\nkept=no\r\n\r\n[campaign]\r\nmissions=\r\n\r\n");
  ASSERT_TRUE(writeCampaignIni(g.fs, "1x "));
  EXPECT_EQ(g.readText("..\\campaign.ini"), "[other]\r\nkept=no\r\n\r\n[campaign]\r\nmissions=1x \r\n\r\n");
  // A file of only the managed key comes out in the program's own layout.
  g.write("..\\campaign.ini", "MISSIONS=7\r\n[Campaign]\r\n");
  ASSERT_TRUE(writeCampaignIni(g.fs, "120"));
  EXPECT_EQ(g.readText("..\\campaign.ini"), "\r\n[campaign]\r\nmissions=120\r\n\r\n");
}

TEST(SettingsSimIni, ChangedAndResetSettingsReplaceOnlyTheirLines) {
  SimSettings s;
  s[Gunnery::GroundBase] = {1200, true};  // changed
  s[Gunnery::MassFactor] = {500, true};   // new
  s.rudderIsThirdAxis = true;             // tail noise reset, bunny cleared
  const std::vector<std::string> file = {"; my tweaks", "[Baron]", "viewDistance=4", "groundGunnerBase=950",
                                         "tailGunnerNoise=300", "bunny=1", "", "[Controls]", "joystickDeadZone=5",
                                         "RudderIsThirdAxis=0", "", "[Sound]", "volume=7"};
  EXPECT_EQ(rewrittenSimIni(file, s),
            (std::vector<std::string>{"; my tweaks", "[Baron]", "viewDistance=4", "groundGunnerBase=1200",
                                      "bulletMassFactor=500", "", "[Controls]", "joystickDeadZone=5",
                                      "RudderIsThirdAxis=1", "", "[Sound]", "volume=7"}));
  // No section for a new key: one is added at the end, in the program's layout.
  SimSettings noise;
  noise[Gunnery::GroundNoise] = {200, true};
  EXPECT_EQ(rewrittenSimIni({"viewDistance=4"}, noise),
            (std::vector<std::string>{"viewDistance=4", "", "[Baron]", "groundGunnerNoise=200", "", "[Controls]",
                                      "RudderIsThirdAxis=0", ""}));
}

// A line the screens' reader does not take (a last line without an end, a line ended
// by a lone LF) is never shown, so a save writes it back byte for byte: it stays a
// line the reader does not take, in the section that held it.
TEST(SettingsIniFiles, LinesTheReaderDoesNotTakeAreWrittenBackByteForByte) {
  struct Row {
    const char* what;
    const char* file;
    const char* saved;  // nullptr: as it was
  };
  const Row rows[] = {
      {"last line without an end", "[Controls]\r\nRudderIsThirdAxis=0\r\n\r\n[Baron]\r\ntailGunnerBase=1200", nullptr},
      {"lone LF", "[Baron]\r\ntailGunnerBase=1200\n[Controls]\r\nRudderIsThirdAxis=0\r\n", nullptr},
      {"lone LF at the end", "[Controls]\r\nRudderIsThirdAxis=0\r\n[Baron]\r\ntailGunnerBase=1200\n", nullptr},
      // The rudder key is always written: its new section goes before the section
      // of the open last line.
      {"a section to add", "[Baron]\r\ntailGunnerBase=1200",
       "[Controls]\r\nRudderIsThirdAxis=0\r\n\r\n[Baron]\r\ntailGunnerBase=1200"},
      {"only that line", "tailGunnerBase=1200", "[Controls]\r\nRudderIsThirdAxis=0\r\n\r\ntailGunnerBase=1200"},
  };
  for (const auto& row : rows) {
    test::GameFolder g;
    g.write("..\\rb2sim.ini", row.file);
    SimSettings shown = readSimIni(g.fs);
    EXPECT_FALSE(shown[Gunnery::TailBase].set) << row.what;
    ASSERT_TRUE(writeSimIni(g.fs, shown)) << row.what;
    EXPECT_EQ(g.readText("..\\rb2sim.ini"), row.saved ? row.saved : row.file) << row.what;
    EXPECT_FALSE(readSimIni(g.fs)[Gunnery::TailBase].set) << row.what;
    // A second save changes nothing more.
    std::string once = g.readText("..\\rb2sim.ini");
    ASSERT_TRUE(writeSimIni(g.fs, readSimIni(g.fs))) << row.what;
    EXPECT_EQ(g.readText("..\\rb2sim.ini"), once) << row.what;
  }

  // A setting added to the section of the open last line goes before it.
  test::GameFolder g;
  g.write("..\\rb2sim.ini", "[Controls]\r\nRudderIsThirdAxis=0\r\n\r\n[Baron]\r\ntailGunnerBase=1200");
  SimSettings s;
  s[Gunnery::GroundBase] = {900, true};
  ASSERT_TRUE(writeSimIni(g.fs, s));
  EXPECT_EQ(g.readText("..\\rb2sim.ini"),
            "[Controls]\r\nRudderIsThirdAxis=0\r\n\r\n[Baron]\r\ngroundGunnerBase=900\r\ntailGunnerBase=1200");

  // campaign.ini alike: only the line the reader took is the screen's.
  g.write("..\\campaign.ini", "[campaign]\r\nmissions=5\r\nmissions=9");
  EXPECT_EQ(readMissions(g.fs), "5");
  ASSERT_TRUE(writeCampaignIni(g.fs, "7"));
  EXPECT_EQ(g.readText("..\\campaign.ini"), "[campaign]\r\nmissions=7\r\nmissions=9");
}

// Through the file layer's own check: the tests run as root, who could write it.
TEST(SettingsIniFiles, ReadOnlyFilesAreNeverReplaced) {
  namespace fs = std::filesystem;
  test::GameFolder g;
  g.write("..\\rb2sim.ini", "bunny=1\r\n");
  g.write("..\\campaign.ini", "missions=120\r\n");
  for (const char* f : {"..\\rb2sim.ini", "..\\campaign.ini"})
    fs::permissions(g.real(f), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  EXPECT_FALSE(writeSimIni(g.fs, SimSettings{}));
  EXPECT_FALSE(writeCampaignIni(g.fs, "7"));
  EXPECT_EQ(g.readText("..\\rb2sim.ini"), "bunny=1\r\n");
  EXPECT_EQ(g.readText("..\\campaign.ini"), "missions=120\r\n");
}

TEST(SettingsIniFiles, AnUnreadableFileIsNeitherShownEmptyNorReplaced) {
  test::GameFolder g;
  g.write("..\\rb2sim.ini", "groundGunnerBase=950\r\n");
  g.write("..\\campaign.ini", "missions=120\r\n");
  test::FaultyFs broken(g.programDir());
  broken.fail(test::FsOp::Read, "rb2sim.ini").fail(test::FsOp::Read, "campaign.ini");
  EXPECT_FALSE(loadSimIni(broken).problem.empty());
  EXPECT_FALSE(loadCampaignIni(broken).problem.empty());
  EXPECT_FALSE(writeSimIni(broken, SimSettings{}));
  EXPECT_FALSE(writeCampaignIni(broken, ""));
  EXPECT_EQ(g.readText("..\\rb2sim.ini"), "groundGunnerBase=950\r\n");
  EXPECT_EQ(g.readText("..\\campaign.ini"), "missions=120\r\n");
  EXPECT_TRUE(loadSimIni(g.fs).problem.empty());
}

}  // namespace
}  // namespace bv
