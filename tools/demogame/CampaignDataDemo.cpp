// The campaigns' rosters, an aircraft code change list, and dated and seasonal file
// sets in the program folder. Runs after the core step that wrote slots 00..03 and
// adds a roster of a dozen squadron mates to each of them.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/CampaignLayout.h"
#include "core/Slots.h"
#include "demogame/Demo.h"
#include "support/CampaignFileBuilder.h"

using bv::test::CampaignFileBuilder;
using bv::test::PilotRecord;

namespace {

// A file that cannot be opened gives empty bytes, which addRosters takes as a sign to skip it.
bv::Bytes readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return bv::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One line of a roster table. victories and medals are counts, from which roster() makes up the
// dated entries; rank and status are copied as they are.
struct Mate {
  const char* first;
  const char* last;
  int rank, victories, medals, status;
};

// Turns a table into pilot records that depend only on the arguments, so repeated calls give the
// same roster. The array size is part of the parameter type, so a table of another length does not
// compile. All twelve entries must be filled in: one left out would have null names.
std::vector<PilotRecord> roster(int nation, int squadron, int year, const Mate (&mates)[12]) {
  std::vector<PilotRecord> out;
  // v % 6 is added below, giving codes 20..25 for nation 0 and 4..9 for the others.
  int code = nation == 0 ? 20 : 4;  // victories over the other side's aircraft
  for (const Mate& m : mates) {
    PilotRecord p;
    p.nation = nation;
    p.squadron = squadron;
    p.rank = m.rank;
    p.firstName = std::string(m.first) + "*";
    p.lastName = std::string(m.last) + "*";
    p.status = m.status;
    // Rank shifts the whole row: rank 2 gives 40, 47, 54, 61, 68.
    for (int i = 0; i < 5; ++i) p.attributes[i] = static_cast<std::uint32_t>(30 + 7 * i + 5 * m.rank);
    // Days stay within 1..28, so they are valid in every month. Odd entries fall in the year
    // before: for nation 0 and 1916, v = 1 gives 4 February 1915 with code 21.
    for (int v = 0; v < m.victories; ++v) p.victory(1 + (3 * v) % 28, 1 + v % 12, year - (v % 2), code + v % 6);
    // Medals are dated 10 June onwards, one day apart, with codes counting down: three medals for
    // a nation other than 0 get 8, 7 and 6.
    for (int k = 0; k < m.medals; ++k) p.medal(10 + k, 6, year, nation == 0 ? 14 - k : 8 - k);
    out.push_back(p);
  }
  return out;
}

// Cuts the file after the player's record and appends the roster the builder lays out
// (its gap bytes, the roster count, the records with their end marker, trailing bytes).
bv::Bytes withRoster(const bv::Bytes& file, const std::vector<PilotRecord>& pilots) {
  using namespace bv::campaign;
  // The offsets depend on each other: the medal count lies behind the victories, and the status
  // behind both lists. The counts must therefore be read in this order, from a file that holds a
  // full player record.
  std::size_t nV = bv::u16At(file, kPlayerVictoryCount);
  std::size_t nM = bv::u8At(file, playerMedalCount(nV));
  // The + 1 keeps the status byte itself, the last byte taken from the old file.
  bv::Bytes out(file.begin(), file.begin() + static_cast<long>(playerStatus(nV, nM) + 1));
  bv::Bytes tail = CampaignFileBuilder().roster(pilots).build();
  // The builder's own player has no victories or medals, hence playerStatus(0, 0) finds where its
  // record ends. Giving that player any would shift the cut and copy part of the player record
  // into the tail.
  out.insert(out.end(), tail.begin() + static_cast<long>(playerStatus(0, 0) + 1), tail.end());
  return out;
}

// Rewrites the campaign files in place. As withRoster drops what follows the player, a second run
// replaces the roster instead of adding another.
void addRosters(const bvtools::DemoGame& demo) {
  const Mate german[12] = {{"Hans", "Weber", 2, 8, 2, 0},     {"Fritz", "Kessler", 1, 3, 1, 0},
                           {"Otto", "Lindner", 0, 0, 0, 0},   {"Paul", "Brandt", 3, 14, 2, 0},
                           {"Max", "Hoffmann", 1, 2, 1, 6},   {"Ernst", "Vogel", 0, 1, 1, 0},
                           {"Walter", "Krause", 2, 5, 1, 8},  {"Heinrich", "Wolf", 1, 0, 0, 0},
                           {"Erich", "Neumann", 0, 4, 1, 0},  {"Kurt", "Schulz", 2, 6, 2, 5},
                           {"Rudolf", "Frank", 1, 1, 0, 0},   {"Ludwig", "Berger", 0, 0, 0, 0}};
  // Accented letters are single Windows-1252 bytes. A hex escape takes in every hex digit after
  // it, so a name with a letter a to f right behind the accent needs its literal split in two.
  const Mate french[12] = {{"Jean", "Moreau", 2, 6, 1, 0},     {"Pierre", "Laurent", 1, 2, 1, 0},
                           {"Louis", "Girard", 0, 0, 0, 0},    {"Marcel", "Bonnet", 3, 11, 2, 0},
                           {"Andr\xE9", "Lef\xE8vre", 1, 3, 1, 0}, {"Paul", "Mercier", 0, 1, 0, 6},
                           {"Henri", "Dupuis", 2, 4, 1, 0},    {"Georges", "Fontaine", 1, 0, 0, 8},
                           {"Ren\xE9", "Chevalier", 0, 2, 1, 0}, {"Albert", "Rousseau", 1, 1, 0, 0},
                           {"Lucien", "Blanc", 2, 5, 2, 0},    {"Charles", "Guerin", 0, 0, 0, 0}};
  const Mate british[12] = {{"Arthur", "Hale", 1, 7, 2, 0},     {"William", "Pryce", 0, 2, 1, 0},
                            {"George", "Denholm", 2, 12, 3, 0}, {"Edward", "Colby", 0, 0, 0, 6},
                            {"Henry", "Marsh", 1, 3, 1, 0},     {"Frederick", "Lowe", 0, 1, 0, 0},
                            {"Charles", "Whitby", 1, 5, 1, 8},  {"Albert", "Ince", 0, 0, 0, 0},
                            {"Robert", "Tanner", 2, 9, 2, 0},   {"John", "Penrose", 0, 1, 1, 5},
                            {"Harold", "Frost", 1, 2, 0, 0},    {"Thomas", "Gill", 0, 0, 0, 0}};
  const Mate american[12] = {{"Frank", "Lowell", 1, 4, 1, 0},   {"Harry", "Doyle", 0, 1, 0, 0},
                             {"Walter", "Burke", 2, 6, 2, 0},   {"Joseph", "Reilly", 0, 0, 0, 0},
                             {"Samuel", "Price", 1, 2, 1, 6},   {"Edward", "Nash", 0, 0, 0, 0},
                             {"Raymond", "Cole", 1, 3, 1, 0},   {"Charles", "Hunt", 0, 1, 0, 8},
                             {"George", "Fuller", 2, 5, 2, 0},  {"Louis", "Grant", 0, 0, 0, 0},
                             {"Henry", "Wells", 1, 2, 0, 0},    {"Arthur", "Stone", 0, 1, 1, 0}};
  struct Slot {
    int nation, squadron, year;
    const Mate (&mates)[12];
  };
  // The position in this table is the slot number. Nation, squadron and year must agree with the
  // slots in CoreDemo.cpp, or the mates would belong to another unit than the player.
  const Slot slots[] = {{0, 2, 1916, german}, {1, 40, 1916, french}, {2, 70, 1917, british}, {3, 94, 1918, american}};
  for (int i = 0; i < 4; ++i) {
    // The save and its backup start out identical, and both get the same roster so that they stay
    // so.
    for (const char* kind : {"campgn", "backup"}) {
      std::string name = std::string("campaign/") + kind + bv::slotDigits(i) + ".dat";
      bv::Bytes file = readFile(demo.game / name);
      if (file.empty()) continue;
      demo.write(name, withRoster(file, roster(slots[i].nation, slots[i].squadron, slots[i].year, slots[i].mates)));
    }
  }
}

void addFileSets(const bvtools::DemoGame& demo) {
  // Victories over a Nieuport 17 (0x15) in August 1916 become SPAD VII (0x17).
  demo.write("data/simpatch/pnamechg.txt", std::string("15 160801 160831 17\r\n"));
  // The date serves as folder name and as part of the file name: 161201 gives
  // bv11/date/161201/dated161201.txt. delfile.txt below refers to that name, so the two must
  // change together.
  const char* dated[][2] = {{"160101", "Aircraft skins for the winter of 1916."},
                            {"160701", "Summer 1916: new markings for the Somme."},
                            {"161201", "Winter 1916/17 camouflage."},
                            {"170401", "Spring 1917: Bloody April markings."},
                            {"180301", "Spring 1918 offensive markings."}};
  for (const auto& d : dated)
    demo.write(std::string("bv11/date/") + d[0] + "/dated" + d[0] + ".txt", std::string(d[1]) + "\r\n");
  // The April 1917 set retires the winter camouflage note of the December 1916 set.
  demo.write("bv11/date/170401/delfile.txt", std::string("dated161201.txt\r\n"));
  // Keys are month and day without a year. Unlike the dated sets, the seasons share one file name,
  // season.txt.
  const char* seasons[][2] = {{"0301", "Spring"}, {"0601", "Summer"}, {"0901", "Autumn"}, {"1201", "Winter"}};
  for (const auto& s : seasons)
    demo.write(std::string("bv11/seasons/") + s[0] + "/season.txt", std::string(s[1]) + " terrain colours.\r\n");
}

// The two halves touch different files, so their order is free.
void campaignDataDemo(const bvtools::DemoGame& demo) {
  addRosters(demo);
  addFileSets(demo);
}

}  // namespace

// The step has to come after core (10): with no campaign files yet, addRosters would skip all
// slots without a message.
BV_DEMO_STEP(15, campaigndata, campaignDataDemo);
