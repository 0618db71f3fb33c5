// The demo game's log of its last mission: a patrol over Alsace from near Luneville
// towards Strasbourg and back, with strikes both ways, crashes of scouts and
// bombers (named by a strike and not) and the pilot wounded on the way home.

#include <cmath>

#include "demogame/Demo.h"
#include "support/DebriefFileBuilder.h"

using bv::test::DebriefFileBuilder;

namespace {

// One leg of n track records from (x0, y0) to (x1, y1), climbing from a0 to a1
// with a gentle weave so the path and the graph look flown.
void leg(DebriefFileBuilder& b, int n, double x0, double y0, double x1, double y1, double a0, double a1) {
  for (int i = 0; i < n; ++i) {
    double f = double(i) / n;
    double weave = std::sin(f * 12) * 18000;
    b.track(static_cast<std::uint32_t>(x0 + f * (x1 - x0) + weave), static_cast<std::uint32_t>(y0 + f * (y1 - y0) - weave),
            static_cast<std::uint32_t>(a0 + f * (a1 - a0) + std::sin(f * 30) * 1500));
  }
}

// A turning fight around a point.
void melee(DebriefFileBuilder& b, int n, double cx, double cy, double alt) {
  for (int i = 0; i < n; ++i) {
    double t = i * 0.35;
    b.track(static_cast<std::uint32_t>(cx + std::cos(t) * 60000), static_cast<std::uint32_t>(cy + std::sin(t) * 45000),
            static_cast<std::uint32_t>(alt - i * 350 + std::sin(t) * 4000));
  }
}

void writeDebrief(const bvtools::DemoGame& demo) {
  DebriefFileBuilder b;
  leg(b, 90, 1600000, 3080000, 2600000, 3300000, 8000, 95000);   // climb out past Luneville
  b.hit(3, 0, 0, 0);                                              // ground fire at a stray scout
  leg(b, 60, 2600000, 3300000, 3400000, 3250000, 95000, 105000);
  melee(b, 30, 3450000, 3200000, 105000);
  b.hit(0, 6, 1, 2).hit(0, 6, 1, 2).hitOnPlayer(4).hitOnPlayer(4).playerHit(0);
  melee(b, 20, 3450000, 3200000, 95000);
  b.crash(6, 3470000, 3180000, 1, 2);   // the scout the player hit: named by its type
  b.hit(0, 12, 0, 5);
  melee(b, 25, 3500000, 3150000, 88000);
  b.crash(7, 3520000, 3120000, 0, 5);   // a bomber the player hit: named by its type
  b.crash(6, 3380000, 3260000, 2, 10);  // a scout of flight A that nobody logged a hit on
  b.crash(7, 3300000, 3050000, 3, 11);  // a reconnaissance two-seater of flight B, unmatched
  b.hitOnPlayer(5).playerHit(0).playerHit(0);
  leg(b, 40, 3500000, 3150000, 2700000, 2700000, 80000, 60000);
  b.status(2);                          // wounded on the way home
  leg(b, 60, 2700000, 2700000, 1700000, 3000000, 60000, 3000);
  demo.write("debrief.dat", b.bytes());
}

}  // namespace

BV_DEMO_STEP(60, debrief, writeDebrief);
