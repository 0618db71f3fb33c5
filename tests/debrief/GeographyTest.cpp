/*
 * Checks how a world position becomes a phrase such as "3 miles NE of Lille". Geography::lookup
 * measures whole miles to the towns of a region and remembers the nearest one, and phrase() then
 * words that stored result in report or read-out form. compassWord and sectorWord, which supply
 * the direction, are tested directly on offsets and angles, mostly at the sector boundaries.
 */
#include "debrief/Geography.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

namespace bv {
namespace {

TEST(Geography, EveryTownsOwnPositionIsAtThatTown) {
  for (const char* region : kRegionNames) {
    auto towns = regionTowns(region);
    for (std::size_t i = 0; i < towns.size(); ++i) {
      // A fresh object for each town, so that no earlier result can stand in for a failed lookup.
      Geography g;
      ASSERT_TRUE(g.lookup(region, towns[i].x, towns[i].y));
      // Names are compared rather than indices, because Verdun lists Montmedy twice and the first
      // row wins for both.
      EXPECT_EQ(g.phrase(PhraseForm::Report), std::string(" at ") + towns[i].name) << region << " " << i;
      EXPECT_EQ(g.phrase(PhraseForm::ReadOut), std::string(" At ") + towns[i].name);
      EXPECT_EQ(g.miles()[g.nearest()], 0);
    }
  }
}

TEST(Geography, TablesHaveTheirTownCounts) {
  EXPECT_EQ(regionTowns("Alsace").size(), 17u);
  EXPECT_EQ(regionTowns("Flanders").size(), 26u);
  EXPECT_EQ(regionTowns("Marne").size(), 17u);
  EXPECT_EQ(regionTowns("Verdun").size(), 12u);
  // Region names are matched with their case.
  EXPECT_TRUE(regionTowns("alsace").empty());
}

TEST(Geography, FirstOfTheTwoMontmedyRowsWins) {
  Geography g;
  g.lookup("Verdun", 1641249, 3902525);
  // The index is checked because both rows carry the same name and the phrase could not tell them
  // apart.
  EXPECT_EQ(g.nearest(), 0);
  g.lookup("Verdun", 1641249 + 3 * kUnitsPerMile, 3902525);
  EXPECT_EQ(g.nearest(), 0);
  EXPECT_EQ(g.phrase(PhraseForm::Report), "3 miles E of Montmedy");
}

// One unit short of 41943 is still 0 miles and reads "at"; exactly 41943 is 1, in the singular. In
// the last case 125828 units are just under 3 miles and read as 2.
TEST(Geography, WholeMilesRoundDown) {
  Geography g;  // St Die, Alsace's first town, at 2498345, 2334220
  g.lookup("Alsace", 2498345 + 41942, 2334220);
  EXPECT_EQ(g.phrase(PhraseForm::Report), " at St Die");
  g.lookup("Alsace", 2498345 + 41943, 2334220);
  EXPECT_EQ(g.phrase(PhraseForm::ReadOut), "1 mile E of St Die");
  g.lookup("Alsace", 2498345, 2334220 - 2 * 41943 - 41942);
  EXPECT_EQ(g.phrase(PhraseForm::ReadOut), "2 miles S of St Die");
}

TEST(Geography, LowerIndexWinsAmongEqualWholeMiles) {
  // On the line from Lille (index 11) to Roubaix (12), 3.9 miles from Lille and so
  // about 3.2 from Roubaix: both count as 3 miles and Lille is named.
  const double lx = 2507463, ly = 2543935, rx = 2762769, ry = 2698942;
  const double len = std::hypot(rx - lx, ry - ly);
  const double along = 3.9 * kUnitsPerMile;
  auto x = static_cast<std::int64_t>(lx + (rx - lx) / len * along);
  auto y = static_cast<std::int64_t>(ly + (ry - ly) / len * along);
  Geography g;
  g.lookup("Flanders", x, y);
  // miles() counts from 0, so Lille, row 11, is entry 10.
  EXPECT_EQ(g.miles()[10], 3);
  EXPECT_EQ(g.miles()[11], 3);
  // By exact distance Roubaix is the nearer town, so comparing unrounded distances would name it
  // instead.
  EXPECT_LT(std::hypot(x - rx, y - ry), std::hypot(x - lx, y - ly));
  EXPECT_EQ(g.phrase(PhraseForm::Report), "3 miles NE of Lille");
}

// A failed lookup returns false and leaves the stored town alone. Callers that must not show an
// old place have to check the return value.
TEST(Geography, UnknownRegionKeepsThePreviousResult) {
  Geography g;
  EXPECT_EQ(g.phrase(PhraseForm::Report), "");
  g.lookup("Marne", 2799241, 2279512);
  EXPECT_FALSE(g.lookup("Somme", 0, 0));
  EXPECT_EQ(g.phrase(PhraseForm::Report), " at Reims");
}

// dx is the offset to the east and dy to the north, seen from the town.
struct CompassCase {
  std::int64_t dx, dy;
  const char* word;
  friend void PrintTo(const CompassCase& c, std::ostream* os) { *os << c.dx << "," << c.dy; }
};

class GeographyCompass : public ::testing::TestWithParam<CompassCase> {};

TEST_P(GeographyCompass, Offsets) {
  EXPECT_EQ(compassWord(GetParam().dx, GetParam().dy), GetParam().word) << GetParam().dx << "," << GetParam().dy;
}

// A zero offset has no direction and yields E. The last four cases sit on either side of a
// boundary: 241421 / 100000 is just below tan 67.5 and stays NE, while 241422 is just above it and
// becomes N.
INSTANTIATE_TEST_SUITE_P(Geography, GeographyCompass,
                         ::testing::Values(CompassCase{0, -5, "S"}, CompassCase{0, 5, "N"}, CompassCase{-5, 0, "W"},
                                           CompassCase{5, 0, "E"}, CompassCase{0, 0, "E"}, CompassCase{10, 10, "NE"},
                                           CompassCase{10, -10, "SE"}, CompassCase{-10, -10, "SW"},
                                           CompassCase{-10, 10, "NW"},
                                           // tan 67.5 = 2.41421..., tan 22.5 = 0.41421...
                                           CompassCase{100000, 241421, "NE"}, CompassCase{100000, 241422, "N"},
                                           CompassCase{-100000, -41421, "W"}, CompassCase{-100000, -41422, "SW"}));

// Quadrants 0 to 3 are NE, SE, SW and NW, and degrees are measured from the east-west line towards
// north or south.
struct SectorCase {
  int quadrant;
  double degrees;
  const char* word;
  // At the default six digits 67.50001 would print as 67.5 and two cases would look alike.
  friend void PrintTo(const SectorCase& c, std::ostream* os) {
    *os << c.quadrant << "@" << std::setprecision(10) << c.degrees;
  }
};

class GeographySector : public ::testing::TestWithParam<SectorCase> {};

TEST_P(GeographySector, BoundariesBelongToTheSectorNearerTheEastWestLine) {
  EXPECT_EQ(sectorWord(GetParam().quadrant, GetParam().degrees), GetParam().word);
}

// Exactly 67.5 still belongs to the diagonal and exactly 22.5 to E or W; the slightest excess
// moves on to the next sector.
INSTANTIATE_TEST_SUITE_P(Geography, GeographySector,
                         ::testing::Values(SectorCase{0, 67.5, "NE"}, SectorCase{1, 67.5, "SE"},
                                           SectorCase{2, 67.5, "SW"}, SectorCase{3, 67.5, "NW"},
                                           SectorCase{0, 67.50001, "N"}, SectorCase{1, 90, "S"},
                                           SectorCase{0, 22.5, "E"}, SectorCase{1, 22.5, "E"},
                                           SectorCase{2, 22.5, "W"}, SectorCase{3, 22.5, "W"},
                                           SectorCase{3, 22.50001, "NW"}, SectorCase{2, 0, "W"}));

}  // namespace
}  // namespace bv
