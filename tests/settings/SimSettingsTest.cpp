#include "settings/SimSettings.h"

#include <gtest/gtest.h>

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
        SimRow{"UpperCaseKeyOthersDropped", "[Graphics]\r\nDetail=3\r\nGROUNDGUNNERBASE=950\r\n",
               simIni("groundGunnerBase=950\r\n")},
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
        SimRow{"BlankBeforeEqualsIsNoKey", "groundGunnerBase =950\r\n", simIni("")},
        SimRow{"RudderAndBunny", "[Controls]\r\nrudderisthirdaxis=1\r\nBUNNY=1\r\n", simIni("bunny=1\r\n", "1")},
        SimRow{"RudderLastValueWins", "RudderIsThirdAxis=1\r\nRudderIsThirdAxis=0\r\n", simIni("")},
        SimRow{"BunnyOtherValue", "bunny=yes\r\n", simIni("")},
        SimRow{"LastLineWithoutCrIgnored", "groundGunnerBase=950", simIni("")},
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

TEST(SettingsCampaignIni, WritesTheTextAsTyped) {
  test::GameFolder g;
  g.write("..\\campaign.ini", "[other]\r\nkept=no\r\n");
  ASSERT_TRUE(writeCampaignIni(g.fs, ""));
  EXPECT_EQ(g.readText("..\\campaign.ini"), "\r\n[campaign]\r\nmissions=\r\n\r\n");
  ASSERT_TRUE(writeCampaignIni(g.fs, "1x "));
  EXPECT_EQ(g.readText("..\\campaign.ini"), "\r\n[campaign]\r\nmissions=1x \r\n\r\n");
}

}  // namespace
}  // namespace bv
