#include "ui/qt/Pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "ui/qt/QtPrompter.h"
#include "support/GameFolder.h"

namespace bv {
namespace {

TEST(Pictures, The2xNameGoesBeforeTheExtensionOfTheFileName) {
  const std::pair<const char*, const char*> cases[] = {
      {"main.bmp", "main@2x.bmp"},
      {"squads\\squad05\\backgrnd.bmp", "squads\\squad05\\backgrnd@2x.bmp"},
      {"maps\\old.maps\\flanders", "maps\\old.maps\\flanders@2x"},  // a dot in a folder only
      {"/home/me/Maps/Path.BMP", "/home/me/Maps/Path@2x.BMP"},
  };
  for (auto [path, sharp] : cases) EXPECT_EQ(sharpPicturePath(path), sharp) << path;
}

// The widget tests run at a device pixel ratio of 1 (the 2x ones: tests/hidpi).
TEST(Pictures, AtRatioOneThe1xPictureIsShownThoughA2xIsThere) {
  test::GameFolder g;
  for (auto [file, w] : {std::pair{"pic.bmp", 10}, std::pair{"pic@2x.bmp", 20}}) {
    QImage img(w, w, QImage::Format_RGB32);
    img.fill(Qt::darkRed);
    ASSERT_TRUE(img.save(qs((g.programDir() / file).string()), "BMP"));
  }
  QWidget on;
  ASSERT_EQ(on.devicePixelRatioF(), 1.0);
  QPixmap pix = loadPicture(g.fs, "pic.bmp", &on);
  EXPECT_EQ(pix.size(), QSize(10, 10));
  EXPECT_EQ(pix.devicePixelRatio(), 1.0);
}

// Read ahead on a thread, a picture is what loadPicture gives; a missing one is null.
TEST(Pictures, APictureReadAheadIsTheOneLoadPictureGives) {
  test::GameFolder g;
  for (auto [file, w, color] : {std::tuple{"pic.bmp", 10, Qt::darkRed}, std::tuple{"pic@2x.bmp", 20, Qt::blue}}) {
    QImage img(w, w, QImage::Format_RGB32);
    img.fill(color);
    ASSERT_TRUE(img.save(qs((g.programDir() / file).string()), "BMP"));
  }
  QWidget on;
  PictureReadAhead ahead(g.fs, "pic.bmp", &on);
  QPixmap pix = ahead.take(g.fs, "pic.bmp", &on);
  QPixmap loaded = loadPicture(g.fs, "pic.bmp", &on);
  EXPECT_EQ(pix.size(), QSize(10, 10));
  EXPECT_EQ(pix.devicePixelRatio(), loaded.devicePixelRatio());
  EXPECT_EQ(pix.toImage().convertToFormat(QImage::Format_RGB32), loaded.toImage().convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(pix.toImage().pixelColor(3, 3), QColor(Qt::darkRed));

  PictureReadAhead missing(g.fs, "none.bmp", &on);
  EXPECT_TRUE(missing.take(g.fs, "none.bmp", &on).isNull());
  PictureReadAhead untaken(g.fs, "pic.bmp", &on);  // going away unread waits for its thread
}

// A screen holds its picture only while it shows: loaded on every show, dropped on
// every hide, and loaded at once for a screen already showing.
TEST(Pictures, PicturesAreHeldOnlyWhileTheScreenShows) {
  QWidget screen;
  QLabel picture(&screen);
  auto load = [&] {
    QPixmap pix(8, 8);
    pix.fill(Qt::darkRed);
    picture.setPixmap(pix);
  };
  holdPicturesWhileShown(&screen, load, [&] { picture.clear(); });
  EXPECT_TRUE(picture.pixmap().isNull()) << "loaded before it was shown";
  for (int round = 0; round < 2; ++round) {
    screen.show();
    EXPECT_EQ(picture.pixmap().size(), QSize(8, 8));
    screen.hide();
    EXPECT_TRUE(picture.pixmap().isNull()) << "a hidden screen kept its picture";
  }
  QWidget shown;
  QLabel now(&shown);
  shown.show();
  holdPicturesWhileShown(&shown, [&] { now.setText("loaded"); }, [] {});
  EXPECT_EQ(now.text(), "loaded");
}

// Each size of the icon is its own file, read when that size is asked for; the
// window system is offered the small ones only.
TEST(Pictures, ProgramIconTakesEachSizeFromItsOwnFile) {
  test::GameFolder g;
  auto theme = g.programDir() / "icons" / "hicolor";
  const std::pair<const char*, Qt::GlobalColor> sizes[] = {
      {"16x16", Qt::red}, {"24x24", Qt::green}, {"16x16@2", Qt::blue}, {"256x256@2", Qt::yellow}};
  for (auto [folder, color] : sizes) {
    std::filesystem::create_directories(theme / folder / "apps");
    QString name = folder;
    int px = name.section('x', 0, 0).toInt() * (name.endsWith("@2") ? 2 : 1);
    QImage img(px, px, QImage::Format_ARGB32);
    img.fill(color);
    ASSERT_TRUE(img.save(qs((theme / folder / "apps" / "bv11.png").string())));
  }
  // Not a size: left alone.
  std::filesystem::create_directories(theme / "scalable" / "apps");
  std::ofstream(theme / "scalable" / "apps" / "bv11.png") << "not a picture";

  QIcon icon = programIcon(g.fs);
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {24, 24}, {32, 32}}));
  struct Ask {
    int size;
    QSize got;
    QRgb color;
  };
  for (Ask a : {Ask{16, {16, 16}, qRgb(255, 0, 0)}, Ask{20, {20, 20}, qRgb(0, 255, 0)},
                Ask{32, {32, 32}, qRgb(0, 0, 255)}, Ask{600, {512, 512}, qRgb(255, 255, 0)}}) {
    QImage got = icon.pixmap(QSize(a.size, a.size), 1.0).toImage();
    EXPECT_EQ(got.size(), a.got) << a.size;
    EXPECT_EQ(got.pixel(got.width() / 2, got.height() / 2) & 0xFFFFFF, a.color & 0xFFFFFF) << a.size;
  }
}

}  // namespace
}  // namespace bv

namespace bv {
namespace {

bool anImageFormatPluginIsLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("/imageformats/") != std::string::npos) return true;
  return false;
}

// Written by hand: the toolkit's own writers would load the plugins this test looks for.
// A 6 x 4 picture in dark red (0x800000), as a 24-bit BMP and as a PNG.
std::string darkRedBmp() {
  const int w = 6, h = 4, row = (w * 3 + 3) / 4 * 4, size = 54 + row * h;
  auto le = [](std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  std::string b = "BM";
  le(b, size, 4), le(b, 0, 4), le(b, 54, 4);
  le(b, 40, 4), le(b, w, 4), le(b, h, 4), le(b, 1, 2), le(b, 24, 2), le(b, 0, 4), le(b, row * h, 4);
  le(b, 2835, 4), le(b, 2835, 4), le(b, 0, 4), le(b, 0, 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) b += std::string("\x00\x00\x80", 3);  // blue, green, red
    b += std::string(static_cast<std::size_t>(row - w * 3), '\0');
  }
  return b;
}
const std::string kDarkRedPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x06\x00\x00\x00\x04\x08\x02"
    "\x00\x00\x00\x22\x66\xd9\x14\x00\x00\x00\x11\x49\x44\x41\x54\x78\xda\x63\x68\x60\x60\x40\x43\x0c\xe4\x0a"
    "\x01\x00\xd4\x5b\x0c\x01\x66\x4b\xa9\x7c\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    74);

// The game's pictures are read by the toolkit's own readers, without loading the image
// format plugins (a start reads the menu's picture before its first paint); a file
// whose name does not say what it holds still loads, and one that is no picture does not.
TEST(Pictures, PicturesAreReadWhateverTheirNameSaysAndWithoutTheFormatPlugins) {
  test::GameFolder g;
  const std::pair<const char*, std::string> files[] = {{"pic.bmp", darkRedBmp()},
                                                       {"PIC2.BMP", darkRedBmp()},
                                                       {"icon.png", kDarkRedPng},
                                                       {"png-inside.bmp", kDarkRedPng},
                                                       {"bmp-inside.png", darkRedBmp()},
                                                       {"broken.bmp", "BM but no picture"}};
  for (const auto& [name, bytes] : files) std::ofstream(g.programDir() / name, std::ios::binary) << bytes;
  auto read = [&](const char* name, QImage& image) { return readImageFile(qs((g.programDir() / name).string()), image); };

  // Each test runs in a process of its own, so nothing before this one loaded them.
  ASSERT_FALSE(anImageFormatPluginIsLoaded());
  for (const char* name : {"pic.bmp", "PIC2.BMP", "icon.png"}) {
    QImage image;
    ASSERT_TRUE(read(name, image)) << name;
    EXPECT_EQ(image.size(), QSize(6, 4)) << name;
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::darkRed)) << name;
  }
  EXPECT_FALSE(anImageFormatPluginIsLoaded());

  for (const char* name : {"png-inside.bmp", "bmp-inside.png"}) {
    QImage image;
    ASSERT_TRUE(read(name, image)) << name;
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::darkRed)) << name;
  }
  QImage none;
  EXPECT_FALSE(read("broken.bmp", none));
  EXPECT_TRUE(none.isNull());
}

}  // namespace
}  // namespace bv
