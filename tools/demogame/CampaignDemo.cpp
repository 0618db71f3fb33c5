// The Campaigns screen's part of the demo game: pilot photographs, a squadron
// background with its caption, journals, victory notes and a recorded patch list.
// Runs after the core step that wrote slots 00..03 (slot 00 flies with Jasta 2).

#include <cmath>
#include <functional>
#include <string>

#include "core/Bytes.h"
#include "demogame/Bitmap.h"
#include "demogame/Demo.h"

namespace {

using bvtools::Rgb;

Rgb sepia(double v) { return {v * 1.07 + 12, v * 0.93 + 6, v * 0.72}; }

// A studio portrait in sepia: head, peaked cap and tunic, `tone` varying the light.
bv::Bytes portrait(int variant) {
  constexpr int w = 95, h = 103;
  return bvtools::bitmap24(w, h, [variant](int x, int y) {
    double v = 150 + 60.0 * y / h - 20.0 * std::abs(x - w / 2.0) / w;  // backdrop
    double hx = (x - 47.5) / 17.0, hy = (y - 46.0) / 21.0;
    bool head = hx * hx + hy * hy < 1;
    bool cap = y > 18 && y < 33 && std::abs(x - 47.5) < 21 - (y - 18) * 0.25;
    bool peak = y >= 31 && y < 35 && std::abs(x - 47.5) < 22;
    double sx = (x - 47.5) / 44.0, sy = (y - 103.0) / 36.0;
    bool tunic = sx * sx + sy * sy < 1;
    bool collar = tunic && y < 76 && std::abs(x - 47.5) < 12;
    if (cap || peak)
      v = 40 + 10 * variant;
    else if (collar)
      v = 70;
    else if (tunic)
      v = 55 + 14 * variant + ((x / 3 + y / 5) % 2) * 4;
    else if (head)
      v = 190 - 30 * (hx * 0.6 + 0.4) - 8 * variant;
    bool eyes = head && y > 42 && y < 45 && (std::abs(x - 40) < 3 || std::abs(x - 55) < 3);
    if (eyes) v = 50;
    return sepia(v);
  });
}

// The squadron's airfield: canvas hangars under a cloudy sky, a hedge, a windsock.
bv::Bytes airfield() {
  constexpr int w = 639, h = 459;
  return bvtools::bitmap24(w, h, [](int x, int y) {
    double cloud = 18 * std::sin(x / 37.0 + std::sin(y / 23.0)) * std::sin(y / 29.0);
    double v = 120 + 70.0 * y / 300 + cloud;  // sky
    double ground = 330 + 8 * std::sin(x / 90.0);
    if (y > ground) v = 70 + 25 * std::sin(x / 11.0 + y / 7.0) * 0.2 + (y - ground) * 0.15;
    double hedge = ground - 10 - 5 * std::fabs(std::sin(x / 6.0)) - 3 * std::sin(x / 41.0);
    if (y > hedge && y <= ground && (x < 360 || x > 560))
      v = 48 + 6 * std::sin(x / 3.0 + y);  // hedge
    for (int hx : {380, 470}) {            // hangars: a pitched canvas roof over a dark opening
      double top = ground - 64 + std::abs(x - (hx + 40)) * 0.55;
      if (x > hx && x < hx + 80 && y > top && y <= ground)
        v = (x > hx + 22 && x < hx + 58 && y > ground - 38) ? 35 : 165;
    }
    if (x == 590 && y > ground - 60 && y <= ground) v = 30;  // windsock mast
    if (x > 590 && x < 612 && y > ground - 60 + (x - 590) * 0.1 && y < ground - 52) v = 200;
    return sepia(v);
  });
}

void campaignDemo(const bvtools::DemoGame& demo) {
  for (int i = 1; i <= 4; ++i)
    demo.write("data/shellpat/pilot" + std::to_string(i) + ".bmp", portrait(i - 1));

  demo.write("bv11/squads/squad02/backgrnd.bmp", airfield());
  demo.write(
      "bv11/squads/squad02/caption.txt",
      std::string("Jasta 2 at its airfield near Bertincourt, autumn 1916: the new Albatros D.I "
                  "fighters stand ready in front of the canvas hangars."));

  // The mission flown before the last save started at 06:45 (u32 ms at offset 41).
  bv::Bytes mission = bv::toBytes("demo mission file\r\n");
  mission.resize(64, 0);
  bv::putU32(mission, 41, (6 * 60 + 45) * 60000);
  demo.write("campaign/backup00.mis", mission);

  demo.write(
      "bv11/pilots/campgn00/journal.txt",
      std::string(
          "3 September 1916\r\n"
          "Arrived at the Jasta today. The Staffelfuehrer showed us the new machines.\r\n"
          "\r\n"
          "12 September 1916\r\n"
          "Fifth victory this morning over Bapaume. The Iron Cross came with the post.\r\n"));
  demo.write(
      "bv11/pilots/campgn00/vic1.txt",
      std::string(
          "My first: a two-seater that would not turn. I followed it down to 800 metres.\r\n"));
  demo.write("bv11/pilots/campgn00/vic5.txt",
             std::string("Confirmed by the balloon section at Bapaume.\r\n"));
  demo.write("bv11/pilots/campgn00/ptchlist.txt", std::string("JASTACOL\r\n"));
  // Written by an older version in Windows-1252: it must load with its accents.
  demo.write("bv11/pilots/campgn01/journal.txt",
             std::string("20 juillet 1916\r\nPremi\xe8re victoire au-dessus de Verdun. "
                         "On parle de la M\xe9"
                         "daille Militaire.\r\n"));
  demo.write("bv11/pilots/campgn01/vic1.txt", std::string("Abattu pr\xe8s de Douaumont.\r\n"));
}

}  // namespace

BV_DEMO_STEP(30, campaign, campaignDemo);
