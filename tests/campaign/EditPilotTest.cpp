/*
 * Checks the step from a pilot's roster record to the texts and lists the edit screen shows. Each
 * test fills a RosterPilot in memory, passes it to editPilotView and compares the view's fields,
 * so neither a game folder nor a window is needed. The table covers the texts that depend on
 * nation, rank and status, and the single test after it the labels, dates and fixed lists.
 */
#include <gtest/gtest.h>

#include "campaign/EditPilot.h"
#include "core/Roster.h"

namespace bv {
namespace {

struct PilotRow {
  int nation, rank, status;
  const char *country, *rank_, *statusText;
  std::size_t rankItems;
  friend void PrintTo(const PilotRow& c, std::ostream* os) {
    *os << "nation " << c.nation << " rank " << c.rank << " status " << c.status;
  }
};

class EditPilotTexts : public ::testing::TestWithParam<PilotRow> {};

TEST_P(EditPilotTexts, ByNationRankAndStatus) {
  const PilotRow& r = GetParam();
  RosterPilot p;
  p.nation = r.nation;
  p.rank = r.rank;
  p.status = r.status;
  EditPilotView v = editPilotView(p);
  EXPECT_EQ(v.country, r.country);
  EXPECT_EQ(v.rank, r.rank_);
  EXPECT_EQ(v.status, r.statusText);
  EXPECT_EQ(v.rankItems.size(), r.rankItems);
}

// The rank list depends on the nation: five entries for 0 and 1, four for 2 and 3. Rank 4 is
// therefore a rank in Germany but gives no text in Britain, and an unknown nation such as 6 gives
// no texts and no list. Different status numbers may share a text, as 5 and 7 do.
INSTANTIATE_TEST_SUITE_P(EditPilotRows, EditPilotTexts,
                         ::testing::Values(PilotRow{0, 4, 6, "Germany", "Hptm.", "KIA", 5},
                                           PilotRow{1, 0, 8, "France", "Cpl.", "POW", 5},
                                           PilotRow{2, 4, 5, "Britain", "", "Maimed", 4},
                                           PilotRow{3, 2, 0, "United States", "Capt.", "OK", 4},
                                           PilotRow{3, 1, 7, "United States", "Lt.", "Maimed", 4},
                                           PilotRow{2, 0, 9, "Britain", "2Lt.", "Imprisoned", 4},
                                           PilotRow{1, 3, 1, "France", "Lt.", "OK", 5},
                                           PilotRow{6, 0, 0, "", "", "OK", 0}));

TEST(EditPilotView, FieldsCountsAndLists) {
  RosterPilot p;
  p.firstName = "Hans ";
  p.lastName = "Weber ";
  p.photo = "weber.bmp";
  p.secondFile = "dossier.txt";
  p.thirdFile = "history.txt";
  p.attributes[1] = 250;
  p.attributes[4] = -3;
  p.victoryCount = 2;
  // The record holds month before day, the line shows day first: {3, 5, 1917} becomes 05/03/1917.
  p.victories = {{3, 5, 1917, 36, "Sopwith Camel"}, {4, 6, 1917, 4, "Albatros DII"}};
  p.medalCount = 1;
  p.medals = {{4, 10, 1917, 14, "Iron Cross"}};
  EditPilotView v = editPilotView(p);
  EXPECT_EQ(v.victoriesLabel, " Aerial Victories: 2");
  EXPECT_EQ(v.medalsLabel, " Medals Awarded 1");
  EXPECT_EQ(v.victoryLines,
            (std::vector<std::string>{"05/03/1917: Sopwith Camel", "06/04/1917: Albatros DII"}));
  EXPECT_EQ(v.medalLines, std::vector<std::string>{"10/04/1917: Iron Cross"});
  EXPECT_EQ(v.attributes[0], "0");
  EXPECT_EQ(v.attributes[1], "250");
  EXPECT_EQ(v.attributes[4], "-3");
  EXPECT_EQ(v.dossier, "dossier.txt");
  EXPECT_EQ(v.history, "history.txt");
  EXPECT_EQ(v.aceItems, (std::vector<std::string>{"No", "Yes"}));
  EXPECT_EQ(v.countryItems,
            (std::vector<std::string>{"Germany", "France", "Britain", "United States"}));
}

}  // namespace
}  // namespace bv
