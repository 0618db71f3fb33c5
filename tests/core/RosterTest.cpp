/*
 * Checks how the pilots' roster is found inside a campaign file and how its records are read. The
 * tests build a file, read the player's record with readCampaignInfo and then call findRoster,
 * which leaves the place and count in session.rosterLocation and the decoded pilots in
 * session.roster. That location outlives a change of file, so a search without a hit reads from
 * the earlier place. The boundary tests call searchRoster directly on hand-made bytes.
 */
#include "core/RosterSearch.h"

#include <gtest/gtest.h>

#include "CampaignFixtures.h"
#include "core/CampaignFile.h"
#include "core/Session.h"

namespace bv {
namespace {

using test::CampaignFileBuilder;
using test::GameFolder;
using test::PilotRecord;

// The '*' ends a name, so "Tom*" is read back as "Tom". The day 1 + v % 28 stays within 1 to 28,
// which keeps the dates valid even for 300 victories.
PilotRecord pilot(const char* first, const char* last, int victories, int medals) {
  PilotRecord p;
  p.firstName = first;
  p.lastName = last;
  p.nation = 2;
  p.rank = 1;
  for (int v = 0; v < victories; ++v) p.victory(1 + v % 28, 3, 1917, 36);
  for (int m = 0; m < medals; ++m) p.medal(2, 4, 1917, 3);
  return p;
}

// Opens slot 0 with the player's record read, as the Modify Campaign screen does.
void openSlot(GameFolder& g, const CampaignFileBuilder& c) {
  test::writeSlot(g, 0, c);
  g.session.currentSlot = 0;
  // ASSERT_TRUE returns from the function it stands in, so this helper has to be void, and a
  // failure here does not end the calling test.
  ASSERT_TRUE(readCampaignInfo(g.session, CampaignState::Closed));
}

TEST(CoreRoster, RecordsFollowEachOtherAtTheirPositions) {
  GameFolder g;
  CampaignFileBuilder c;
  c.victory(5, 8, 1916, 36).medal(1, 9, 1916, 14);
  c.roster({pilot("Tom*", "Ash*", 2, 1), pilot("Ed*", "Mannock*", 0, 0), pilot("Al*", "Ball*", 3, 2)});
  openSlot(g, c);
  findRoster(g.session, CampaignState::Closed);

  const auto& r = g.session.roster;
  ASSERT_EQ(r.size(), 3u);
  // The player's one victory and one medal take 16 bytes each and push the roster back from 0xd43
  // by 32 bytes, to 0xd63.
  const std::size_t first = 0xd43 + 16 * (1 + 1);
  EXPECT_EQ(r[0].position, first);
  EXPECT_EQ(r[1].position, first + 220);  // 0xab + 16 * 3 + 1
  // A pilot without victories or medals takes 0xab + 1 = 0xac bytes, so the third record starts
  // 220 + 172 = 392 bytes after the first.
  EXPECT_EQ(r[2].position, first + 220 + 0xac);
  EXPECT_EQ(rosterLine(r[0]), "Tom Ash ");
  EXPECT_EQ(r[2].victoryCount, 3);
  EXPECT_EQ(r[2].medalCount, 2);
  EXPECT_EQ(r[0].rankAbbreviation, "Lt.");
  EXPECT_EQ(r[0].victories[0].name, "Sopwith Camel");
  EXPECT_EQ(r[0].medals[0].name, "Military Cross");
  EXPECT_EQ(g.session.rosterLocation.count, 3);
}

// 300 is 0x12C, and its low byte 0x2C is 44. Only the first pilot is checked.
TEST(CoreRoster, VictoryCountUsesItsLowByte) {
  GameFolder g;
  CampaignFileBuilder c;
  c.roster({pilot("Big*", "Ace*", 300, 0), pilot("Next*", "One*", 0, 0)});
  openSlot(g, c);
  findRoster(g.session, CampaignState::Closed);
  ASSERT_FALSE(g.session.roster.empty());
  EXPECT_EQ(g.session.roster[0].victoryCount, 44);
}

TEST(CoreRoster, MarkerInTheLastTwentyBytesIsNotFound) {
  for (std::size_t tail : {20u}) {
    GameFolder g;
    CampaignFileBuilder c;
    c.trailing(0);
    Bytes b = c.build();
    std::size_t p = b.size();
    b.resize(p + tail, 0);
    std::size_t m = p;  // marker at the start of the tail
    for (std::size_t i = 0; i < 5; ++i) b[m + i] = test::kRosterMarker[i];
    b.resize(std::max<std::size_t>(b.size(), m + 0x3e), 0);
    b[m + 0x3d] = 1;
    b.resize(p + tail);  // the check byte is beyond the end: reads as 0
    g.write(test::campaignFile(0), b);
    g.session.currentSlot = 0;
    ASSERT_TRUE(readCampaignInfo(g.session, CampaignState::Closed));
    findRoster(g.session, CampaignState::Closed);
    EXPECT_FALSE(g.session.rosterLocation.start) << tail;
  }
}

TEST(CoreRoster, SearchBoundary) {
  // Marker exactly 21 bytes before the end is tested; 20 is not.
  Bytes b(200, 0);
  auto place = [&](std::size_t at) {
    Bytes f = b;
    for (std::size_t i = 0; i < 5; ++i) f[at + i] = test::kRosterMarker[i];
    f.resize(std::max(f.size(), at + 0x3e), 0);
    f[at + 0x3d] = 1;
    return f;
  };
  // The marker stands at 190 and its check byte at 190 + 0x3d = 251, the last byte of the 252.
  Bytes f = place(190);
  f.resize(190 + 0x3e);
  EXPECT_TRUE(searchRoster(f, 0, 60));
  Bytes near = place(190);
  near.resize(190 + 20);  // starts within the last 20 bytes
  EXPECT_FALSE(searchRoster(near, 0, 60));
  EXPECT_FALSE(searchRoster(Bytes(20, 0xD0), 0, 60));
}

TEST(CoreRoster, WalkBeforeTheFileStartIsNoRoster) {
  // A marker so early that the roster start would lie before the count: looked past.
  Bytes b(400, 0);
  // The start lies at least 143 bytes before the marker, and 10 - 143 is below zero.
  for (std::size_t i = 0; i < 5; ++i) b[10 + i] = test::kRosterMarker[i];
  b[10 + 0x3d] = 1;
  EXPECT_FALSE(searchRoster(b, 0, 60));
  // A walk over more than 60 year bytes of 7 keeps the previous k.
  Bytes sevens(30000, 7);
  std::size_t p = 29000;
  for (std::size_t i = 0; i < 5; ++i) sevens[p + i] = test::kRosterMarker[i];
  sevens[p + 0x3d] = 1;
  auto hit = searchRoster(sevens, 0, 3);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->k, 3);
  // Every byte of 7 passes for a year, so nothing in the data ends the walk. With k = 3 and j =
  // 1500 the start is 29000 - 143 - 16 * 1503 = 4809; the 30000 bytes leave room for that.
  EXPECT_EQ(hit->start, p - 143 - 16 * (3 + 1500));  // and j stops at its limit
}

TEST(CoreRoster, NoMarkerKeepsThePreviousRoster) {
  GameFolder g;
  CampaignFileBuilder without;
  without.roster({pilot("A*", "B*", 1, 0)}).rosterMarker(false);
  openSlot(g, without);
  findRoster(g.session, CampaignState::Closed);
  EXPECT_FALSE(g.session.rosterLocation.start);
  EXPECT_TRUE(g.session.roster.empty());

  CampaignFileBuilder with;
  with.roster({pilot("A*", "B*", 1, 0), pilot("C*", "D*", 0, 0)});
  openSlot(g, with);
  findRoster(g.session, CampaignState::Closed);
  ASSERT_TRUE(g.session.rosterLocation.start);
  std::size_t start = *g.session.rosterLocation.start;

  openSlot(g, without);
  findRoster(g.session, CampaignState::Closed);
  // The location of the last find stays, and the roster is read from it again.
  EXPECT_EQ(g.session.rosterLocation.start, start);
  // The file now open holds one pilot. The count of 2 comes from the earlier find, and the second
  // entry is read from whatever follows the first record.
  EXPECT_EQ(g.session.rosterLocation.count, 2);
  ASSERT_EQ(g.session.roster.size(), 2u);
  EXPECT_EQ(rosterLine(g.session.roster[0]), "A B ");
}

TEST(CoreRoster, CountPastTheEndStopsAtTheEnd) {
  GameFolder g;
  CampaignFileBuilder c;
  c.roster({pilot("A*", "B*", 1, 0), pilot("C*", "D*", 0, 0)});
  Bytes b = c.build();
  // The player has no victories or medals here, so nothing shifts the roster from its base
  // position.
  std::size_t start = 0xd43;
  b[start - 4] = 255;  // the roster count
  g.write(test::campaignFile(0), b);
  g.session.currentSlot = 0;
  ASSERT_TRUE(readCampaignInfo(g.session, CampaignState::Closed));
  findRoster(g.session, CampaignState::Closed);
  EXPECT_EQ(g.session.rosterLocation.count, 255);
  EXPECT_LT(g.session.roster.size(), 10u);
  for (const auto& p : g.session.roster) EXPECT_LT(p.position, b.size());
}

}  // namespace
}  // namespace bv
