// The demo game's patches: two skin packs that share pictures (the later one
// wins while both are in use), one with a dated set and one with a seasonal set,
// the game's own skins they replace, and a squadron names file that names the
// skins' owners in the file viewer.

#include <cstdint>
#include <string>

#include "assetgen/Wave.h"
#include "core/Bytes.h"
#include "demogame/Bitmap.h"
#include "demogame/Demo.h"

namespace {

struct Rgb8 {
  std::uint8_t r, g, b;
};

// A wing or fuselage panel: a base colour with a band and roundel-like marks,
// enough to tell two packs apart at a glance.
bv::Bytes skinBitmap(int w, int h, Rgb8 base, Rgb8 band) {
  return bvtools::bitmap24(w, h, [=](int x, int y) {
    int dx = x - w / 4, dy = y - h / 2, r2 = dx * dx + dy * dy, rr = h * h / 9;
    bool mark = r2 < rr && r2 > rr / 3;
    bool stripe = x > w / 2 && x < w / 2 + w / 8;
    Rgb8 c = mark || stripe ? band : base;
    double shade = (x + y) % 7 == 0 ? 7.0 / 8 : 1.0;
    return bvtools::Rgb{c.r * shade, c.g * shade, c.b * shade};
  });
}

// The game's squadron names file: 100-byte header, 256 records of 41 bytes
// (+0 squadron number, +4 name of 36 bytes, NUL padded).
bv::Bytes squadronNames() {
  struct Name {
    int id;
    const char* name;
  };
  const Name names[] = {{0x02, "Jasta 2"},          {0x11, "Jasta 11"},           {0x28, "Escadrille N.3"},
                        {0x29, "Escadrille SPA.124"}, {0x46, "No. 56 Squadron RFC"}, {0x47, "No. 70 Squadron RFC"},
                        {0x05, "No. 5 Squadron RNAS"}, {0x5E, "94th Aero Squadron"},  {0x5F, "1st Aero Squadron"}};
  bv::Bytes b(100 + 256 * 41, 0);
  std::size_t r = 0;
  for (const Name& n : names) {
    bv::putU8(b, 100 + r * 41, static_cast<std::uint8_t>(n.id));
    bv::putText(b, 100 + r * 41 + 4, n.name);
    ++r;
  }
  return b;
}

void patchesDemo(const bvtools::DemoGame& demo) {
  const Rgb8 olive{110, 120, 70}, red{170, 30, 30}, blue{40, 60, 150}, cream{230, 220, 190}, white{245, 245, 245},
      grey{150, 150, 155}, black{30, 30, 30};

  // The game's own skins: Albatros DIII of Jasta 2 and SPAD XIII of Escadrille N.3.
  demo.write("data/shellpat/03060002.bmp", skinBitmap(64, 32, olive, black));
  demo.write("data/shellpat/03060202.bmp", skinBitmap(64, 32, olive, black));
  demo.write("data/shellpat/031B0028.bmp", skinBitmap(64, 32, cream, blue));
  demo.write("data/shellpat/snames.dat", squadronNames());

  // JASTACOL: Jasta colours, with an autumn 1916 set staged under date.
  demo.write("bv11/patches/JASTACOL/shellpat/03060002.bmp", skinBitmap(64, 32, red, white));
  demo.write("bv11/patches/JASTACOL/shellpat/03060202.bmp", skinBitmap(64, 32, red, white));
  demo.write("bv11/patches/JASTACOL/shellpat/030A0011.bmp", skinBitmap(64, 32, red, black));
  demo.write("bv11/patches/JASTACOL/shellpat/03061000.bmp", skinBitmap(64, 32, grey, black));
  demo.write("bv11/patches/JASTACOL/date/161001/03060002.bmp", skinBitmap(64, 32, red, black));

  // WINTER: winter finish that shares the Albatros fuselage with JASTACOL, and a
  // seasonal set for November, with a sound of its own.
  demo.write("bv11/patches/WINTER/shellpat/03060002.bmp", skinBitmap(64, 32, white, grey));
  demo.write("bv11/patches/WINTER/shellpat/031B0028.bmp", skinBitmap(64, 32, white, blue));
  demo.write("bv11/patches/WINTER/seasons/1101/03060202.bmp", skinBitmap(64, 32, white, red));
  std::filesystem::create_directories(demo.program / "patches" / "WINTER" / "simpatch");
  bvtools::writeWave8(demo.program / "patches" / "WINTER" / "simpatch" / "wind0001.wav",
                      bvtools::noiseBurst(1.2, 2.0, 0.3, 7));
}

}  // namespace

BV_DEMO_STEP(50, patches, patchesDemo);
