// The screens at a device pixel ratio of 2 (this binary sets QT_SCALE_FACTOR=2):
// pictures come from their 2x bitmaps, what is drawn on the debrief map lies where it
// lies on the 1x map, the read-out counts in map pixels and a saved map keeps its size.

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "campaign/qt/CampaignsScreen.h"
#include "campaign/qt/ModifyCampaignScreen.h"
#include "core/Slots.h"
#include "debrief/DebriefOpening.h"
#include "debrief/Geography.h"
#include "debrief/MapOverlay.h"
#include "debrief/qt/DebriefScreen.h"
#include "ui/qt/AppContext.h"
#include "shell/qt/MainWindow.h"
#include "ui/qt/Pictures.h"
#include "ui/qt/QtPrompter.h"
#include "support/DebriefFileBuilder.h"
#include "support/GameFolder.h"
#include "support/qt/Widgets.h"

namespace bv {
namespace {

// Before main() makes the QApplication, which reads it.
const bool kScaledByTwo = setenv("QT_SCALE_FACTOR", "2", 1) == 0;

using test::need;
namespace fs = std::filesystem;

// Puts both sides of a comparison into one format. RGB32 pixels read back with alpha 0xff, which
// is why the colour constants below begin with ff.
QImage rgb(const QImage& img) { return img.convertToFormat(QImage::Format_RGB32); }

// Pixels of `region` where a and b differ by more than `tolerance` in a channel.
int differing(const QImage& a, const QImage& b, QRect region, int tolerance = 2) {
  // The region must lie inside both images. QRect's bottom() and right() are the last row and
  // column within it, hence <=: QRect(0, 840, 280, 120) covers rows 840 to 959.
  int n = 0;
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x) {
      QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      // The whole condition adds 0 or 1, so a pixel counts once however many of its channels
      // differ.
      n += std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
           std::abs(qBlue(p) - qBlue(q)) > tolerance;
    }
  return n;
}

struct ScaledScreens : ::testing::Test {
  // A picture as assetgen drew it, with its 2x variant, put into the program folder.
  void installShipped(const std::string& name) {
    // Without overwrite_existing, copy_file would throw if the folder already had a picture of
    // that name.
    for (const std::string& f : {name, sharpPicturePath(name)})
      fs::copy_file(fs::path(BV_PROGRAM_DIR) / f, g.programDir() / f, fs::copy_options::overwrite_existing);
  }
  static QImage shipped(const std::string& name) {
    // Read straight from the build's folder, not through loadPicture, so the expected pixels do
    // not depend on the code under test.
    return rgb(QImage(QString::fromStdString((fs::path(BV_PROGRAM_DIR) / name).string())));
  }

  // The order of these members matters: app is built from g.session and qtPrompter, so both must
  // be constructed before it and destroyed after it.
  test::GameFolder g;
  QtPrompter qtPrompter;
  AppContext app{g.session, qtPrompter};
};

TEST_F(ScaledScreens, MainWindowDrawsItsPictureFromThe2xBitmap) {
  installShipped("main.bmp");
  MainWindow window{app};
  window.show();
  ASSERT_TRUE(kScaledByTwo);
  // What follows counts in device pixels. A wrong ratio stops the test here instead of showing up
  // as thousands of differing pixels.
  ASSERT_EQ(window.devicePixelRatioF(), 2.0);
  QImage shot = rgb(window.grab().toImage());
  ASSERT_EQ(shot.size(), QSize(1280, 960));
  QImage sharp = shipped("main@2x.bmp");
  QImage enlarged = shipped("main.bmp").scaled(1280, 960, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // The lower left corner (hills, a biplane, no control over it), in device pixels.
  const QRect corner(0, 840, 280, 120);
  // The match alone would prove little if the 2x file were a mere enlargement, so the shot must
  // also be far from the 1x picture scaled up to the same size.
  EXPECT_EQ(differing(shot, sharp, corner), 0);
  EXPECT_GT(differing(shot, enlarged, corner), 1000);  // the 1x picture enlarged would not pass
}

TEST_F(ScaledScreens, CampaignsScreenShowsThe2xBackgroundAndBinding) {
  installShipped("campaign.bmp");
  installShipped("binding.bmp");
  CampaignsScreen screen(app);
  bool programEnded = false;
  screen.endProgram = [&programEnded] { programEnded = true; };
  screen.openFromMainMenu();
  // The screen's background and binding, by their objectNames.
  const std::pair<const char*, const char*> pictures[] = {{"Image1", "campaign@2x.bmp"},
                                                          {"Picture2", "binding@2x.bmp"}};
  for (auto [label, file] : pictures) {
    SCOPED_TRACE(label);
    // The label's own pixmap is compared, not a grab of the screen, so controls lying over it do
    // not matter and the whole picture can be held to tolerance 0.
    QPixmap shown = need<QLabel>(&screen, label)->pixmap();
    EXPECT_EQ(shown.devicePixelRatio(), 2.0);
    QImage expected = shipped(file);
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_EQ(differing(rgb(shown.toImage()), expected, expected.rect(), 0), 0);
  }
}

TEST_F(ScaledScreens, ModifyCampaignDrawsItsPictureFromThe2xBitmap) {
  installShipped("modify.bmp");
  QWidget campaigns;
  auto* summary = new QLabel(&campaigns);
  ModifyCampaignScreen screen(app, &campaigns, summary);
  // The screen lives on the stack; with this attribute set, closing it would delete an object that
  // was not made with new.
  screen.setAttribute(Qt::WA_DeleteOnClose, false);
  screen.endProgram = [] {};
  // grab() renders the widget without its being shown.
  QImage shot = rgb(screen.grab().toImage());
  QImage sharp = shipped("modify@2x.bmp");
  ASSERT_EQ(shot.size(), sharp.size());
  QImage enlarged = shipped("modify.bmp").scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // The orders on the wall, clear of every control, in device pixels.
  const QRect orders(904, 452, 312, 300);
  EXPECT_EQ(differing(shot, sharp, orders), 0);
  EXPECT_GT(differing(shot, enlarged, orders), 1000);
}

TEST_F(ScaledScreens, WindowIconComesAtTwiceThePixels) {
  fs::copy(fs::path(BV_PROGRAM_DIR) / "icons", g.programDir() / "icons", fs::copy_options::recursive);
  QIcon icon = programIcon(g.fs);
  ASSERT_FALSE(icon.isNull());
  // The size asked for is in device-independent pixels, so 32 by 32 at ratio 2 comes as 64 by 64.
  QPixmap small = icon.pixmap(QSize(32, 32));
  EXPECT_EQ(small.devicePixelRatio(), 2.0);
  EXPECT_EQ(small.size(), QSize(64, 64));
  QImage drawn(QString::fromStdString((fs::path(BV_PROGRAM_DIR) / "icons/hicolor/32x32@2/apps/bv11.png").string()));
  // ARGB32 on both sides, since rgb() would drop the transparency and QImage's == needs equal
  // formats to compare pixels.
  EXPECT_EQ(small.toImage().convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32));
  EXPECT_TRUE(programIcon(test::GameFolder().fs).isNull());  // a program folder without icons
}

// A picture of its own, and which one a screen at ratio 2 takes.
struct PictureCase {
  const char* name;
  std::vector<std::pair<const char*, QSize>> files;  // written into the program folder
  std::optional<QSize> shown;                          // pixels of what is loaded
  // Not looked at when shown is empty, as the loop moves on after the null check.
  qreal ratio;
  // Kept apart from files because those are written as real images, and this one must fail to
  // load.
  bool brokenSharp = false;  // pic@2x.bmp holds no picture
};

TEST_F(ScaledScreens, PicturesTakeThe2xVariantWhereThereIsOne) {
  // The third case needs a lookup that ignores letter case. In the fourth the 2x file exists but
  // cannot be read, so the 1x picture is expected at ratio 1.
  const PictureCase cases[] = {
      {"both", {{"pic.bmp", {10, 8}}, {"pic@2x.bmp", {20, 16}}}, QSize(20, 16), 2},
      {"only 1x (a squadron's own picture)", {{"pic.bmp", {10, 8}}}, QSize(10, 8), 1},
      {"2x in other letter case", {{"pic.bmp", {10, 8}}, {"PIC@2X.BMP", {20, 16}}}, QSize(20, 16), 2},
      {"2x that does not load", {{"pic.bmp", {10, 8}}}, QSize(10, 8), 1, true},
      {"none", {}, std::nullopt, 0},
  };
  QWidget on;
  ASSERT_EQ(on.devicePixelRatioF(), 2.0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case, so a 2x picture written for one cannot be found by the next.
    test::GameFolder game;
    for (auto [file, size] : c.files) {
      QImage img(size, QImage::Format_RGB32);
      img.fill(Qt::darkGreen);
      ASSERT_TRUE(img.save(QString::fromStdString((game.programDir() / file).string()), "BMP"));
    }
    if (c.brokenSharp) game.write("pic@2x.bmp", std::string("not a picture"));
    QPixmap pix = loadPicture(game.fs, "pic.bmp", &on);
    if (!c.shown) {
      EXPECT_TRUE(pix.isNull());
      continue;
    }
    EXPECT_EQ(pix.size(), *c.shown);
    EXPECT_EQ(pix.devicePixelRatio(), c.ratio);
    // 20 by 16 pixels at ratio 2 and 10 by 8 at ratio 1 take the same room, so a layout does not
    // depend on which file was found.
    EXPECT_EQ(pix.deviceIndependentSize(), QSizeF(10, 8));  // the room the 1x picture takes
  }
}

constexpr QRgb kPlain = 0xff304050;                     // every 1x region map
constexpr QRgb kSharpA = 0xff506070, kSharpB = 0xff607080;  // the 2x maps: a one-pixel checker
// The drawings are found by exact colour. None of these may equal a map colour above, or map
// pixels would be counted as strokes.
constexpr QRgb kYellow = 0xffffff00, kRed = 0xffff0000, kWhite = 0xffffffff;

struct Centroid {
  double x = 0, y = 0;
  int count = 0;
};
Centroid centroidOf(const QImage& img, const std::vector<QRgb>& colours) {
  Centroid c;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (std::find(colours.begin(), colours.end(), img.pixel(x, y)) != colours.end()) {
        // Half is added to measure from pixel centres, which keeps both scales comparable. Pixel
        // 10 on the 1x map has its centre at 10.5; on the 2x map it becomes pixels 20 and 21,
        // whose centres average 21, and half of that is 10.5 again.
        c.x += x + 0.5;
        c.y += y + 0.5;
        ++c.count;
      }
  // With no matching pixel the position stays 0, 0, so count has to be checked before the position
  // means anything.
  if (c.count) c.x /= c.count, c.y /= c.count;
  return c;
}

struct ScaledDebrief : ScaledScreens {
  // The maps and the debrief file are written before openDebrief is called, and the main window is
  // handed to app before that as well.
  ScaledDebrief() {
    for (const char* region : kRegionNames) {
      QImage plain(kMapSize, kMapSize, QImage::Format_RGB32);
      plain.fill(kPlain);
      QImage sharp(2 * kMapSize, 2 * kMapSize, QImage::Format_RGB32);
      // An even x + y gives kSharpB, an odd one kSharpA. Neighbours differ, so smoothing or
      // rescaling would blend them into a third colour.
      for (int y = 0; y < sharp.height(); ++y)
        for (int x = 0; x < sharp.width(); ++x) sharp.setPixel(x, y, (x + y) % 2 ? kSharpA : kSharpB);
      std::string file = regionMapFile(region);
      plain.save(QString::fromStdString((g.programDir() / file).string()), "BMP");
      sharp.save(QString::fromStdString((g.programDir() / sharpPicturePath(file)).string()), "BMP");
    }
    g.fs.makeDir("maps");
    test::DebriefFileBuilder b;
    b.tracks(24, 1000000, 1000000, 3000000, 3000000, 60000).hit(0, 6, 1, 2).crash(6, 2000000, 2000000, 1, 2);
    g.write("..\\debrief.dat", b.bytes());
    main = std::make_unique<MainWindow>(app);
    app.mainWindow = main.get();
    wireDebrief(app);
    g.session.currentSlot = kNoSlot;
    app.openDebrief(nullptr, true);
    // An assertion here could not stop the test, so the tests of this fixture begin with
    // ASSERT_TRUE(screen).
    screen = static_cast<DebriefScreen*>(test::visibleTopLevel("bv::DebriefScreen"));
  }
  ~ScaledDebrief() override {
    if (screen) screen->close();
    // Carries out deletions that closing has put off, while main, app and the game folder still
    // exist. No event loop runs here that would do it later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QImage shownMap() const { return rgb(need<QLabel>(screen, "map")->pixmap().toImage()); }
  void click(const char* name) { QTest::mouseClick(need<QPushButton>(screen, name), Qt::LeftButton); }

  // Declared in the derived fixture, so the window is destroyed before the app it was built on.
  std::unique_ptr<MainWindow> main;
  DebriefScreen* screen = nullptr;
};

TEST_F(ScaledDebrief, MapIsShownFromThe2xMapAndDrawnOnInMapPixels) {
  ASSERT_TRUE(screen);
  QPixmap shown = need<QLabel>(screen, "map")->pixmap();
  EXPECT_EQ(shown.devicePixelRatio(), 2.0);
  ASSERT_EQ(shown.size(), QSize(2 * kMapSize, 2 * kMapSize));
  EXPECT_EQ(shownMap().pixel(0, 0), kSharpB);
  EXPECT_EQ(shownMap().pixel(1, 0), kSharpA);

  click("displayFlightPath");
  click("displayCrashes");
  // The same drawings at both scales: mapImage() is the 1x map, the label's pixmap the 2x one.
  QImage plain = rgb(screen->mapImage()), sharp = shownMap();
  const std::pair<const char*, std::vector<QRgb>> drawings[] = {{"flight path", {kYellow}},
                                                                 {"crash dots", {kRed, kWhite}}};
  for (const auto& [what, colours] : drawings) {
    SCOPED_TRACE(what);
    Centroid one = centroidOf(plain, colours), two = centroidOf(sharp, colours);
    ASSERT_GT(one.count, 0);
    // Positions on the 2x map are halved to map pixels; the centres may then lie three quarters of
    // a map pixel apart.
    EXPECT_NEAR(two.x / 2, one.x, 0.75);
    EXPECT_NEAR(two.y / 2, one.y, 0.75);
    // Twice the size both ways means about four times the pixels. For 100 pixels on the 1x map, a
    // quarter of the 2x count may lie between 48 and 152, which leaves room for rounding of thin
    // strokes.
    EXPECT_NEAR(two.count / 4.0, one.count, one.count * 0.5 + 2);  // the same strokes, at twice the size
  }
}

TEST_F(ScaledDebrief, ReadOutCountsInMapPixels) {
  ASSERT_TRUE(screen);
  QLabel* map = need<QLabel>(screen, "map");
  for (QPoint p : {QPoint(0, 0), QPoint(230, 115), QPoint(kMapSize - 1, kMapSize - 1)}) {
    // The event's position is in device-independent pixels, which are map pixels here. Point (230,
    // 115) lies at device pixel (460, 230), and a read-out counting in those would show another
    // place.
    QMouseEvent e(QEvent::MouseMove, p, map->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(map, &e);
    WorldPoint w = worldPointOf(p.x(), p.y());
    EXPECT_EQ(need<QLabel>(screen, "xLabel")->text(), "x=" + QString::number(w.x));
    EXPECT_EQ(need<QLabel>(screen, "yLabel")->text(), "y=" + QString::number(w.y));
  }
}

TEST_F(ScaledDebrief, SavedMapKeepsItsSizeAndFormat) {
  ASSERT_TRUE(screen);
  click("displayFlightPath");
  // Has to be set up before the click: the save dialog is modal, so click() does not return until
  // the dialog has been answered.
  test::onNextModal([](QWidget* d) {
    QTest::keyClicks(need<QLineEdit>(d, test::saveAs::kName), "path.bmp");
    QTest::mouseClick(need<QPushButton>(d, test::saveAs::kOk), Qt::LeftButton);
  });
  click("saveMapImage");
  Bytes saved = g.read("maps\\path.bmp");
  // Guards begin() + 2 below when nothing was saved.
  ASSERT_GT(saved.size(), 2u);
  EXPECT_EQ(std::string(saved.begin(), saved.begin() + 2), "BM");
  QImage image = rgb(QImage::fromData(saved.data(), static_cast<int>(saved.size()), "BMP"));
  ASSERT_EQ(image.size(), QSize(kMapSize, kMapSize));
  // The file holds the 1x map with the flight path drawn in, not the 2x pixmap on the label. BMP
  // loses nothing, so tolerance 0 is fair.
  EXPECT_EQ(differing(image, rgb(screen->mapImage()), image.rect(), 0), 0);
}

}  // namespace
}  // namespace bv
