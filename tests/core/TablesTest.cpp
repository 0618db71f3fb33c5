/*
 * Checks the fixed lookup tables of the core: aircraft, parts, medals, ranks, nation, squadron,
 * skill and status words, regions and special squadrons. Each test calls the lookups directly with
 * no shared state, so the tests can run in any order. Most lookups answer a code outside their
 * table with an empty result, and the tests probe the last valid code and the first one past it.
 */
#include "core/Tables.h"

#include <gtest/gtest.h>

namespace bv {
namespace {

TEST(Tables, Aircraft) {
  EXPECT_EQ(builtInAircraftName(36)->name, "Sopwith Camel");
  EXPECT_EQ(builtInAircraftName(36)->side, 1);
  EXPECT_EQ(builtInAircraftName(0)->name, "Fokker EIII");
  EXPECT_EQ(builtInAircraftName(42)->name, "Bristol Fighter");
  EXPECT_FALSE(builtInAircraftName(43));
  EXPECT_FALSE(builtInAircraftName(-1));
  // Keys are two hex digits of the same code that the numeric lookup takes: 2a is 42, the last
  // aircraft, and 2b is 43, just past the end.
  EXPECT_EQ(aircraftNameByHex("2a")->name, "Bristol Fighter");
  EXPECT_EQ(aircraftNameByHex("0a")->name, "Fokker Dr1");
  EXPECT_FALSE(aircraftNameByHex("2b"));
  EXPECT_FALSE(aircraftNameByHex("0A"));  // lower-case keys only
  int flyable = 0;
  for (int c = 0; c < kAircraftCodes; ++c) flyable += isFlyableAircraft(c);
  EXPECT_EQ(flyable, 38);
}

TEST(Tables, PartsAndMedals) {
  EXPECT_EQ(*aircraftPartName("0"), "Fuselage  ");
  EXPECT_EQ(*aircraftPartName("e"), "Upper Wing, bottom (damaged, from cockpit)");
  EXPECT_FALSE(aircraftPartName("f"));
  // The literal is split because a hex escape takes in every hex digit after it, and the d and a
  // of "daille" would join a9.
  EXPECT_EQ(*medalName(7), "M\xc3\xa9" "daille Militaire");
  EXPECT_EQ(*medalName(14), "Eisernes Kreuz II Klasse");
  EXPECT_FALSE(medalName(15));
}

struct RankCase {
  int nation, rank;
  RankSet set;
  const char* word;  // nullptr: no entry
};

TEST(Tables, Ranks) {
  const RankCase cases[] = {
      {0, 2, RankSet::Campaign, "Ltn."}, {0, 2, RankSet::Backup, "Lt."},    {0, 4, RankSet::Campaign, "Hptm."},
      {0, 4, RankSet::Backup, "Haup."},  {0, 3, RankSet::Backup, "OLt."},   {1, 4, RankSet::Campaign, "Cap."},
      {2, 2, RankSet::Campaign, "Capt."}, {3, 0, RankSet::Backup, "2Lt."},  {2, 4, RankSet::Campaign, nullptr},
      {3, 4, RankSet::Campaign, nullptr}, {4, 0, RankSet::Campaign, nullptr}, {1, 5, RankSet::Campaign, nullptr},
  };
  for (const auto& c : cases) {
    auto r = rankAbbreviation(c.nation, c.rank, c.set);
    if (c.word)
      EXPECT_EQ(r.value_or("?"), c.word) << c.nation << "/" << c.rank;
    else
      EXPECT_FALSE(r) << c.nation << "/" << c.rank;
  }
}

TEST(Tables, Words) {
  EXPECT_EQ(*nationWord(3), "American ");
  EXPECT_EQ(*squadronTypeWord(3), "Bomber/Recon ");
  EXPECT_EQ(*skillWord(1), "fair   ");
  // Trailing spaces are part of these words: each table pads to one width, 9, 13 and 7 characters.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(nationWord(i)->size(), 9u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(squadronTypeWord(i)->size(), 13u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(skillWord(i)->size(), 7u);
  const std::pair<int, const char*> status[] = {{5, "Maimed"}, {6, "KIA"}, {7, "Maimed"}, {8, "POW"},
                                                {9, "Imprisoned"}, {0, ""}, {4, ""}, {10, ""}};
  // A status without a word gives an empty string here, not an empty result.
  for (auto [s, w] : status) EXPECT_EQ(statusWord(s), w) << s;
}

TEST(Tables, RegionsAndSpecialSquadrons) {
  // The pairs sit on both sides of each border, so a limit off by one fails: 85 is still Marne, 86
  // is Flanders.
  const std::pair<int, const char*> regions[] = {{0, "Marne"},    {85, "Marne"},   {86, "Flanders"},
                                                 {362, "Flanders"}, {363, "Verdun"}, {463, "Verdun"},
                                                 {464, "Alsace"},  {65535, "Alsace"}};
  for (auto [loc, r] : regions) EXPECT_EQ(regionOf(loc), r) << loc;
  EXPECT_EQ(*specialSquadronName(141), "In Hospital");
  EXPECT_EQ(*specialSquadronName(190), "On Leave");
  EXPECT_EQ(*specialSquadronName(191), "Player's Pilot");
  EXPECT_EQ(*specialSquadronName(255), "End of War");
  EXPECT_FALSE(specialSquadronName(2));
  // Two digits with a leading zero, in upper case: 123 is 7 * 16 + 11, so 7B. The aircraft keys
  // above are lower case.
  EXPECT_EQ(hex2(5), "05");
  EXPECT_EQ(hex2(41), "29");
  EXPECT_EQ(hex2(123), "7B");
}

}  // namespace
}  // namespace bv
