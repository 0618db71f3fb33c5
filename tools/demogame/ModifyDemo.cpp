// A campaign for the Modify Campaign screen: a German pilot of Jasta 11 (which first
// appears at the front on 1 January 1916) in March 1917, with a mission file, a
// backup pair saved before the last mission, and a roster of squadron mates, most
// of them with a photograph in data/shellpat.
//
// It takes the first free campaign slot, so it comes after the other demo campaigns.

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/Bytes.h"
#include "core/Slots.h"
#include "demogame/Bitmap.h"
#include "demogame/Demo.h"
#include "support/CampaignFileBuilder.h"

using bv::test::CampaignFileBuilder;
using bv::test::PilotRecord;

namespace {

// A head-and-shoulders portrait in sepia, tinted per pilot.
bv::Bytes portrait(int width, int height, bvtools::Rgb tint, unsigned seed) {
  const double cx = width / 2.0, headY = height * 0.38, headR = width * 0.2;
  unsigned noise = seed;
  return bvtools::bitmap24(width, height, [=](int x, int row) mutable {
    double dx = x - cx, dy = row - headY;
    bool head = dx * dx + dy * dy * 0.75 < headR * headR;
    bool cap = row < headY - headR * 0.35 && row > headY - headR * 1.3 && dx * dx < headR * headR * 1.3;
    double shoulders = height * 0.72 + (dx * dx) / (width * 0.9);
    bool coat = row > shoulders;
    double light = 0.78 - 0.35 * row / height;  // studio light from above
    if (coat) light = 0.22 + 0.05 * (x % 9 == 0);
    if (head) light = 0.70 - 0.2 * (dx / headR);
    if (cap) light = 0.15;
    noise = noise * 1103515245u + 12345u;
    light += ((noise >> 16) % 7) / 100.0;
    return bvtools::Rgb{std::min(255.0, tint.r * light + 20), std::min(255.0, tint.g * light + 20),
                        std::min(255.0, tint.b * light + 20)};
  });
}

PilotRecord mate(const char* first, const char* last, int rank, const char* photo) {
  PilotRecord p;
  p.nation = 0;
  p.squadron = 17;
  p.rank = rank;
  p.firstName = std::string(first) + "*";
  p.lastName = std::string(last) + "*";
  if (photo) p.photo = photo;
  p.secondFile = std::string(last).substr(0, 6) + ".txt";
  p.thirdFile = std::string(last).substr(0, 6) + "h.txt";
  for (int i = 0; i < 5; ++i) p.attributes[i] = static_cast<std::uint32_t>(40 + 9 * i + rank * 7);
  return p;
}

CampaignFileBuilder vogtCampaign(const std::string& ownName) {
  PilotRecord wessel = mate("Konrad", "Wessel", 2, "wessel.bmp");
  wessel.victory(6, 3, 1917, 29)
      .victory(5, 3, 1917, 36)
      .victory(17, 3, 1917, 33)
      .medal(12, 2, 1917, 14);
  PilotRecord lindemann = mate("Arno", "Lindemann", 1, "lindem.bmp");
  lindemann.victory(16, 2, 1917, 31).medal(1, 3, 1917, 14);
  PilotRecord falkner = mate("Simon", "Falkner", 0, "falkner.bmp");
  falkner.victory(23, 1, 1917, 29);
  PilotRecord brenner = mate("Oskar", "Brenner", 1, "brenner.bmp");  // photograph lost
  PilotRecord ewald = mate("Ewald", "Scholz", 2, nullptr);
  ewald.status = 6;
  ewald.victory(22, 1, 1917, 31).victory(14, 2, 1917, 29);

  CampaignFileBuilder c;
  c.location(250).squadronName("Jasta 11").ownName(ownName).date(20, 3, 1917).hour(7, 0);
  c.player.nation = 0;
  c.player.squadron = 17;
  c.player.rank = 2;
  c.player.firstName = "Werner*";
  c.player.lastName = "Vogt*";
  c.player.photo = "pilot5.bmp";
  c.player.enlistment = 61202 - 365 + 243 + 2;  // 2 September 1914
  c.victory(24, 1, 1917, 29).victory(4, 3, 1917, 33).victory(11, 3, 1917, 36);
  c.medal(1, 3, 1917, 14);
  c.roster({wessel, lindemann, falkner, brenner, ewald});
  return c;
}

void modifyDemo(const bvtools::DemoGame& demo) {
  int slot = 0;
  while (
      slot < bv::kSlotCount &&
      std::filesystem::exists(demo.game / "campaign" / ("campgn" + bv::slotDigits(slot) + ".dat")))
    ++slot;
  if (slot == bv::kSlotCount) return;
  const std::string nn = bv::slotDigits(slot);
  CampaignFileBuilder now = vogtCampaign("campgn" + nn + ".dat");
  demo.write("campaign/campgn" + nn + ".dat", now.build());
  demo.write("campaign/campgn" + nn + ".mis",
             std::string("assigned mission: patrol over Douai\r\n"));
  // Saved before the last mission: a week earlier, one victory fewer.
  CampaignFileBuilder before = vogtCampaign("campgn" + nn + ".dat");
  before.date(13, 3, 1917).hour(15, 0);
  before.player.victories.pop_back();
  demo.write("campaign/backup" + nn + ".dat", before.build());
  demo.write("campaign/backup" + nn + ".mis", std::string("mission flown on 13 March 1917\r\n"));

  const std::pair<const char*, bvtools::Rgb> photos[] = {{"wessel.bmp", {196, 160, 112}},
                                                {"lindem.bmp", {184, 168, 136}},
                                                {"falkner.bmp", {200, 150, 104}},
                                                {"pilot5.bmp", {190, 156, 120}}};
  unsigned seed = 5;
  for (const auto& [name, tint] : photos)
    demo.write(std::string("data/shellpat/") + name, portrait(97, 105, tint, seed++));
}

}  // namespace

BV_DEMO_STEP(40, modify, modifyDemo);
