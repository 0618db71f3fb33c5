// The demo game's settings files and the alternative menu music of two nations.

#include <string>

#include "assetgen/Wave.h"
#include "core/Preferences.h"
#include "core/Text.h"
#include "demogame/Demo.h"

namespace {

// A short phrase per file: a march-like figure for one nation, a slower one for the other.
void writeMusicSet(const bvtools::DemoGame& demo, const char* folder, double root, double step, double noteSeconds) {
  const char* names[] = {"menu1.wav", "menu2.wav", "menu3.wav", "brief1.wav", "brief2.wav", "debrief.wav"};
  const double intervals[] = {1.0, 1.25, 1.5, 2.0, 1.5, 1.25};
  std::filesystem::create_directories(demo.program / folder);
  for (const char* n : names) {
    std::vector<float> s;
    std::size_t at = 0;
    for (double f : intervals) {
      auto note = bvtools::tone(root * f, noteSeconds, 2.0, 0.35);
      bvtools::mixInto(s, note, at);
      at += note.size() * 3 / 4;
    }
    bvtools::writeWave8(demo.program / folder / n, s);
    root *= step;
  }
}

void settingsDemo(const bvtools::DemoGame& demo) {
  demo.write("rb2sim.ini", std::string("\r\n[Baron]\r\ngroundGunnerBase=950\r\ngroundGunnerNoise=220\r\n"
                                       "tailGunnerConvergence=140\r\n\r\n[Controls]\r\nRudderIsThirdAxis=0\r\n"
                                       "\r\n"));
  demo.write("campaign.ini", std::string("\r\n[campaign]\r\nmissions=120\r\n\r\n"));
  // Time steps that pass the Preferences screen's check, so "OK" works at once, and
  // the settings that make "Next Event" and the dated sets do something in the demo.
  bv::Preferences prefs;
  prefs.minStep = "1";
  prefs.maxStep = "7";
  prefs.stepTime = true;
  prefs.awardDecorations = true;
  prefs.dateChecks = true;
  demo.write("bv11/bvprefs.txt", bv::crlfLines(bv::preferenceLines(prefs)));
  writeMusicSet(demo, "german", 196.0, 1.06, 0.35);
  writeMusicSet(demo, "british", 261.6, 1.09, 0.5);
}

}  // namespace

BV_DEMO_STEP(70, settings, settingsDemo);
