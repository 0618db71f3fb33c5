// The demo game's campaigns, squadron file and game folders.

#include <string>

#include "assetgen/Wave.h"
#include "demogame/Demo.h"
#include "support/CampaignFileBuilder.h"
#include "support/SquadronFileBuilder.h"

using bv::test::CampaignFileBuilder;
using bv::test::SquadronFileBuilder;
using bv::test::SquadronRecord;

namespace {

// Squadrons of all four nations with bases in all four regions (Marne <= 85,
// Flanders 86..362, Verdun 363..463, Alsace above) and aircraft dates that give
// "Next Event" something to stop at.
SquadronFileBuilder demoSquadrons() {
  // Squadrons flown in the campaigns must have the slot's location as their base on the slot's
  // date. Jasta 2 is at 200 from 1 August 1916 until it moves to 120 in March 1917, which fits
  // slot 00 on 12 September 1916.
  SquadronFileBuilder b;
  b.add(SquadronRecord{"Jasta 2*", 2, 1, 0, 4, {}, {}}
            .base(200, 1, 8, 1916).base(120, 1, 3, 1917)
            .plane(6, 1, 9, 1916).plane(10, 1, 10, 1917).plane(15, 1, 5, 1918));
  // Moves from 420 (Verdun) to 250 (Flanders), so the squadron changes region with the date.
  b.add(SquadronRecord{"Jasta 11*", 17, 1, 0, 4, {}, {}}
            .base(420, 1, 1, 1916).base(250, 15, 1, 1917)
            .plane(6, 1, 1, 1917).plane(10, 1, 9, 1917));
  b.add(SquadronRecord{"Escadrille N.3*", 40, 1, 1, 3, {}, {}}
            .base(400, 1, 6, 1916).base(60, 20, 3, 1918)
            .plane(21, 1, 6, 1916).plane(23, 1, 11, 1916).plane(27, 1, 8, 1917));
  b.add(SquadronRecord{"Escadrille SPA.124*", 41, 1, 1, 2, {}, {}}
            .base(500, 1, 4, 1916).base(430, 1, 9, 1917)
            .plane(20, 1, 4, 1916).plane(23, 1, 1, 1917));
  // Slot 02 and its roster refer to this squadron by the number 70, not by the 56 in its name.
  b.add(SquadronRecord{"No. 56 Squadron RFC*", 70, 1, 2, 4, {}, {}}
            .base(180, 7, 4, 1917).base(30, 1, 4, 1918)
            .plane(37, 7, 4, 1917).plane(40, 1, 9, 1918));
  b.add(SquadronRecord{"No. 70 Squadron RFC*", 71, 1, 2, 2, {}, {}}
            .base(150, 1, 7, 1916).base(210, 1, 7, 1917)
            .plane(32, 1, 7, 1916).plane(36, 1, 7, 1917));
  b.add(SquadronRecord{"No. 5 Squadron RNAS*", 5, 0, 2, 3, {}, {}}
            .base(300, 1, 1, 1916).plane(38, 1, 3, 1917));
  // Entries are in date order, not code order: 28 comes before 27.
  b.add(SquadronRecord{"94th Aero Squadron*", 94, 1, 3, 3, {}, {}}
            .base(70, 5, 3, 1918).base(390, 1, 9, 1918)
            .plane(24, 5, 3, 1918).plane(28, 1, 4, 1918).plane(27, 1, 7, 1918));
  b.add(SquadronRecord{"1st Aero Squadron*", 95, 2, 3, 2, {}, {}}
            .base(480, 1, 3, 1918).plane(25, 1, 3, 1918));
  return b;
}

void writeCampaigns(const bvtools::DemoGame& demo) {
  struct Slot {
    int nation, squadron, location, rank;
    const char* last;
    const char* first;
    const char* squadName;
    int day, month, year;
  };
  // The index is the slot number, and CampaignDataDemo.cpp repeats nation, squadron and year for
  // its rosters.
  const Slot slots[] = {
      {0, 2, 200, 2, "Richter*", "Karl*", "Jasta 2", 12, 9, 1916},
      {1, 40, 400, 1, "Dumont*", "Henri*", "Escadrille N.3", 20, 7, 1916},
      {2, 70, 180, 0, "Ashford*", "Thomas*", "No. 56 Squadron RFC", 25, 4, 1917},
      {3, 94, 70, 1, "Callahan*", "James*", "94th Aero Squadron", 1, 4, 1918},
  };
  for (int i = 0; i < 4; ++i) {
    const Slot& s = slots[i];
    CampaignFileBuilder c;
    c.location(s.location).squadronName(s.squadName).ownName("campgn0" + std::to_string(i) + ".dat");
    c.date(s.day, s.month, s.year).hour(9, 30);
    c.player.nation = s.nation;
    c.player.squadron = s.squadron;
    c.player.rank = s.rank;
    c.player.lastName = s.last;
    c.player.firstName = s.first;
    // Slots 0..3 use pilot1.bmp to pilot4.bmp, which CampaignDemo.cpp draws.
    c.player.photo = "pilot" + std::to_string(i + 1) + ".bmp";
    // Slots 0..3 get 5, 1, 2 and 0 victories. The notes vic1.txt and vic5.txt for slot 00 and
    // vic1.txt for slot 01 rely on these counts.
    int victories = i == 0 ? 5 : i == 2 ? 2 : i == 1 ? 1 : 0;
    // Victories fall in the month before the campaign date, or in January itself. In slot 00, v =
    // 1 is 5 August 1916 with code 21 (0x15), which the change list in CampaignDataDemo.cpp
    // covers.
    for (int v = 0; v < victories; ++v)
      c.victory(2 + 3 * v, s.month > 1 ? s.month - 1 : 1, s.year, s.nation == 0 ? 20 + v : 4 + v);
    if (i == 0) c.medal(1, 9, 1916, 14);
    if (i == 1) c.medal(10, 7, 1916, 8);
    std::string nn = "0" + std::to_string(i);
    bv::Bytes file = c.build();
    demo.write("campaign/campgn" + nn + ".dat", file);
    demo.write("campaign/campgn" + nn + ".mis", std::string("demo mission file\r\n"));
    demo.write("campaign/backup" + nn + ".dat", file);
    // For slot 00 the later campaign step replaces this with a longer file that holds a start
    // time.
    demo.write("campaign/backup" + nn + ".mis", std::string("demo mission file\r\n"));
  }
}

void writeMusic(const bvtools::DemoGame& demo) {
  const char* names[] = {"menu1.wav", "menu2.wav", "menu3.wav", "brief1.wav", "brief2.wav", "debrief.wav"};
  double base = 220.0;
  for (const char* n : names) {
    auto s = bvtools::tone(base, 1.5, 1.0, 0.4);
    // The second tone, half as high again, enters at sample 3000 (about 0.27 s) and ends at 14025,
    // inside the first tone's 16537, so the length stays the same. The volumes add up to at most
    // 0.65, so nothing is clipped.
    bvtools::mixInto(s, bvtools::tone(base * 1.5, 1.0, 1.5, 0.25), 3000);
    // writeWave8 only opens the file and does not create folders.
    std::filesystem::create_directories(demo.game / "shellsnd");
    bvtools::writeWave8(demo.game / "shellsnd" / n, s);
    // Each tune starts 12 percent higher, from 220 Hz to about 388 Hz for the sixth, so they can
    // be told apart by ear.
    base *= 1.12;
  }
}

void coreDemo(const bvtools::DemoGame& demo) {
  demo.write("data/squadron.dat", demoSquadrons().build());
  demo.write("data/lastsave.dat", bv::test::lastSaveFile(0));
  demo.write("data/simpatch/readme.txt", std::string("Files here are read by the game in flight.\r\n"));
  demo.write("data/shellpat/readme.txt", std::string("Files here are read by the game's menus.\r\n"));
  writeCampaigns(demo);
  writeMusic(demo);
}

}  // namespace

// Later steps build on these files: campaigndata (15) reads the campaign saves, and campaign (30)
// overwrites backup00.mis.
BV_DEMO_STEP(10, core, coreDemo);
