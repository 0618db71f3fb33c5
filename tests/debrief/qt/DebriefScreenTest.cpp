/*
 * Runs the debrief screen inside a real main window and checks its buttons, map picture, read-out
 * and dialogs. The fixture prepares a GameFolder with one plain-coloured picture per region, wires
 * the application context and opens the screen the way the program does. Tests then click buttons
 * by name, answer modal dialogs through handlers queued beforehand, and look at pixels, labels,
 * files and the messages recorded by g.prompter. Opening and closing go through the same context,
 * so windows have to be disposed of between tests.
 */
#include "debrief/qt/DebriefScreen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/Session.h"
#include "debrief/DebriefOpening.h"
#include "ui/SaveAsRules.h"
#include "ui/qt/AppContext.h"
#include "shell/qt/MainWindow.h"
#include "ui/qt/QtPrompter.h"
#include "support/DebriefFileBuilder.h"
#include "support/GameFolder.h"
#include "support/qt/Widgets.h"

namespace bv {
namespace {

using test::DebriefFileBuilder;
using test::need;

struct MapColour {
  const char* file;
  QRgb colour;
};
// Each region's picture in one colour, so a pixel tells which map is shown.
constexpr MapColour kMaps[] = {{"alsace.bmp", 0xff0a141e}, {"flanders.bmp", 0xff142832},
                               {"marne.bmp", 0xff1e3c46}, {"verdun.bmp", 0xff28505a}};
// Differs from all four map colours, so a loaded picture cannot be mistaken for a region's own
// map.
constexpr QRgb kLoadedPicture = 0xff46505a;
constexpr QRgb kYellowPixel = 0xffffff00;

// Compares whole QRgb values including alpha, which is why the colours above are written with 0xff
// in front.
int countPixels(const QImage& img, QRgb c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == c;
  return n;
}

void moveOver(QWidget* w, QPoint p) {
  QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// A click that opens a modal dialog returns only when that dialog has closed, so its answer has to
// be queued with onNextModal first.
void click(QWidget* parent, const char* name) { QTest::mouseClick(need<QPushButton>(parent, name), Qt::LeftButton); }

// A mission over the middle of the map with a scout's crash.
Bytes mission() {
  // 24 tracks make 2 minutes. The path runs diagonally from about column 110 to column 329 of the
  // 460-pixel map, which is why tests expect more than 100 yellow pixels, and the crash lies at
  // its middle.
  DebriefFileBuilder b;
  b.tracks(24, 1000000, 1000000, 3000000, 3000000, 60000).hit(0, 6, 1, 2).crash(6, 2000000, 2000000, 1, 2);
  return b.bytes();
}

// Map pictures are written before any screen is opened, so that the screen finds them. The main
// window is built from the context first, then entered into it, and only then is the debrief wired
// up.
struct DebriefScreenFixture : ::testing::Test {
  DebriefScreenFixture() {
    for (const auto& m : kMaps) {
      QImage img(460, 460, QImage::Format_RGB32);
      img.fill(m.colour);
      img.save(QString::fromStdString(g.real(m.file).string()), "BMP");
    }
    g.fs.makeDir("maps");
    main = std::make_unique<MainWindow>(app);
    app.mainWindow = main.get();
    wireDebrief(app);
  }
  // Deferred deletions normally wait for an event loop, and none runs between tests. Without the
  // flush a closed screen could outlive its test and the session it refers to.
  ~DebriefScreenFixture() override {
    if (screen()) screen()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Looks the window up anew on every call and yields null when no debrief screen is visible, so
  // pointers taken earlier must not be used after a close.
  DebriefScreen* screen() const {
    return static_cast<DebriefScreen*>(test::visibleTopLevel("bv::DebriefScreen"));
  }
  // The slot has to be set first, because opening decides from it which log is read and whether a
  // campaign copy is made.
  DebriefScreen* openFromCampaign(int slot) {
    g.session.currentSlot = slot;
    app.openDebrief(nullptr, true);
    return screen();
  }
  // The order of these members matters: app refers to g.session and qtPrompter, and main is built
  // on app. Destruction runs in reverse, so the window goes first and the folder last.
  test::GameFolder g;
  QtPrompter qtPrompter;
  AppContext app{g.session, qtPrompter};
  std::unique_ptr<MainWindow> main;
};

TEST_F(DebriefScreenFixture, FlyNowDebriefShowsAlsaceAndTheGamesLog) {
  g.write("..\\debrief.dat", mission());
  // Region and slot start with other values, so the checks below show that Fly Now really resets
  // them to Alsace and no slot.
  g.session.region = "Verdun";
  g.session.currentSlot = 4;
  QPushButton* flyNow = main->flyNowDebriefButton();
  ASSERT_TRUE(flyNow->isEnabled());
  QTest::mouseClick(flyNow, Qt::LeftButton);
  DebriefScreen* w = screen();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "Mission Debrief");
  EXPECT_EQ(g.session.currentSlot, kNoSlot);
  EXPECT_EQ(g.session.region, "Alsace");
  EXPECT_EQ(w->mapImage().pixel(5, 5), kMaps[0].colour);
  for (const char* b : {"displayFlightPath", "displayCrashes", "showReport", "showAltitudes", "saveData"})
    EXPECT_TRUE(need<QPushButton>(w, b)->isEnabled()) << b;
  EXPECT_TRUE(g.prompter.informs().empty());
  EXPECT_NE(w->reportWindow()->report().indexOf("Total mission time : 2 min"), -1);
  // With the slot reset there is no campaign to copy to, so slot 4 gets no file.
  EXPECT_FALSE(g.exists("pilots\\campgn04\\debrief.dat"));
}

// Loading stays possible without a log, since it brings its own file. Looking for the missing log
// must not create one either.
TEST_F(DebriefScreenFixture, WithoutDataTheDataButtonsStayOff) {
  DebriefScreen* w = openFromCampaign(kNoSlot);
  ASSERT_TRUE(w);
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{kNoDataMessage});
  for (const char* b : {"displayFlightPath", "displayCrashes", "showReport", "showAltitudes", "saveData"})
    EXPECT_FALSE(need<QPushButton>(w, b)->isEnabled()) << b;
  EXPECT_TRUE(need<QPushButton>(w, "loadData")->isEnabled());
  EXPECT_FALSE(g.exists("..\\debrief.dat"));
}

TEST_F(DebriefScreenFixture, CampaignKeepsItsCopyAfterTheGameDeletedItsLog) {
  g.session.region = "Marne";
  // No game log is written here. The 36 tracks give 3 minutes, which can come only from the
  // campaign's copy.
  g.write("pilots\\campgn03\\debrief.dat", DebriefFileBuilder().tracks(36, 0, 0, 9, 9, 100).bytes());
  DebriefScreen* w = openFromCampaign(3);
  ASSERT_TRUE(w);
  EXPECT_EQ(g.session.region, "Marne");
  EXPECT_EQ(w->mapImage().pixel(5, 5), kMaps[2].colour);
  EXPECT_TRUE(g.prompter.informs().empty());
  EXPECT_NE(w->reportWindow()->report().indexOf("Total mission time : 3 min"), -1);
  EXPECT_TRUE(g.exists("pilots\\campgn03\\debrief.dat"));
}

// The copy is brought into line with the game's log in both directions: a log with data overwrites
// it and an empty one removes it. A missing log, as in the test above, leaves it alone.
TEST_F(DebriefScreenFixture, CampaignCopyFollowsTheGamesLog) {
  g.write("..\\debrief.dat", mission());
  g.write("pilots\\campgn02\\debrief.dat", "old");
  ASSERT_TRUE(openFromCampaign(2));
  EXPECT_EQ(g.read("pilots\\campgn02\\debrief.dat"), mission());

  // An empty game log removes the campaign's copy.
  screen()->close();
  g.write("..\\debrief.dat", Bytes{});
  ASSERT_TRUE(openFromCampaign(2));
  EXPECT_FALSE(g.exists("pilots\\campgn02\\debrief.dat"));
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{kNoDataMessage});
}

TEST_F(DebriefScreenFixture, ReadOutNamesThePlaceUnderThePointer) {
  DebriefScreen* w = openFromCampaign(kNoSlot);
  auto* map = need<QLabel>(w, "map");
  // Pixel 0, 0 is the north-west corner, hence x = 0 and the largest y.
  moveOver(map, QPoint(0, 0));
  EXPECT_EQ(need<QLabel>(w, "xLabel")->text(), "x=0");
  EXPECT_EQ(need<QLabel>(w, "yLabel")->text(), "y=4194303");
  EXPECT_EQ(need<QLabel>(w, "distanceLabel")->text(), "19 miles N of Toul");
  EXPECT_EQ(map->cursor().shape(), Qt::CrossCursor);
  // St Die's own pixel: 460 * 2498345 / 4194303 = 274.0, 460 * (1 - 2334220 / 4194303) = 204.0
  moveOver(map, QPoint(274, 204));
  EXPECT_EQ(need<QLabel>(w, "distanceLabel")->text(), " At St Die");
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(map, &leave);
  EXPECT_EQ(need<QLabel>(w, "xLabel")->text(), "x=");
  EXPECT_EQ(need<QLabel>(w, "yLabel")->text(), "y=");
  // Leaving the map clears the coordinates but keeps the last place name.
  EXPECT_EQ(need<QLabel>(w, "distanceLabel")->text(), " At St Die");
}

TEST_F(DebriefScreenFixture, RegionButtonErasesTheDrawingAndSaysSo) {
  g.write("..\\debrief.dat", mission());
  DebriefScreen* w = openFromCampaign(kNoSlot);
  click(w, "displayFlightPath");
  EXPECT_GT(countPixels(w->mapImage(), kYellowPixel), 100);
  click(w, "displayCrashes");
  EXPECT_GT(countPixels(w->mapImage(), 0xffff0000), 5);
  click(w, "Verdun");
  EXPECT_EQ(countPixels(w->mapImage(), kYellowPixel), 0);
  // Every one of the 460 * 460 pixels has the map's colour, so neither path nor crash dots survive
  // the change of region.
  EXPECT_EQ(countPixels(w->mapImage(), kMaps[3].colour), 460 * 460);
  EXPECT_EQ(g.session.region, "Verdun");
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{regionShownMessage("Verdun")});
  EXPECT_EQ(regionShownMessage("Verdun"),
            "The Verdun map is now displayed. When prompted, after Loading Data, please select Verdun so that the "
            "correct town references are used.");
}

TEST_F(DebriefScreenFixture, FlightPathOfAMissingLogSaysNotFound) {
  g.write("..\\debrief.dat", mission());
  DebriefScreen* w = openFromCampaign(kNoSlot);
  // Removed after opening: the button reads the log from disk again instead of drawing from what
  // was loaded, so the loss shows up here.
  std::filesystem::remove(g.real("..\\debrief.dat"));
  click(w, "displayFlightPath");
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{"..\\debrief.dat not found."});
  EXPECT_EQ(countPixels(w->mapImage(), kYellowPixel), 0);
}

// Choosing a region after loading a picture changes the town names but not the map. The read-out
// over Verdun's own pixel shows that the new region is in use while the loaded colour stays.
TEST_F(DebriefScreenFixture, LoadedMapImageKeepsItsPictureForVerdun) {
  QImage saved(460, 460, QImage::Format_RGB32);
  saved.fill(kLoadedPicture);
  saved.save(QString::fromStdString(g.real("maps\\career.bmp").string()), "BMP");
  g.write("..\\debrief.dat", mission());
  DebriefScreen* w = openFromCampaign(kNoSlot);
  test::onNextModal([this](QWidget* d) {
    EXPECT_EQ(need<QGroupBox>(d, test::saveAs::kFrame)->title(), "Load Map Image");
    EXPECT_EQ(need<QLabel>(d, test::saveAs::kFolder)->text(), QString::fromStdString(g.real("maps").string()) + "/");
    QTest::keyClicks(need<QLineEdit>(d, test::saveAs::kName), "career.bmp");
    QTest::mouseClick(need<QPushButton>(d, test::saveAs::kOk), Qt::LeftButton);
    // Queued while the first dialog's handler is still running, so it is in place before the
    // region chooser opens.
    test::onNextModal([](QWidget* chooser) {
      EXPECT_EQ(chooser->windowTitle(), "Region");
      // Confirming without a choice must leave the chooser open; the second OK, after the option
      // is set, closes it.
      QTest::mouseClick(need<QPushButton>(chooser, "ok"), Qt::LeftButton);  // nothing chosen yet
      EXPECT_TRUE(chooser->isVisible());
      need<QRadioButton>(chooser, "optionVerdun")->click();
      QTest::mouseClick(need<QPushButton>(chooser, "ok"), Qt::LeftButton);
    });
  });
  click(w, "loadMapImage");
  EXPECT_EQ(w->mapImage().pixel(100, 100), kLoadedPicture);
  EXPECT_EQ(g.session.region, "Verdun");
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{kChooseRegionMessage});
  // Verdun's own town at its pixel: 460 * 1841846 / 4194303 = 202.0, 460 * (1 - 2790123 / 4194303) = 154.0
  moveOver(need<QLabel>(w, "map"), QPoint(202, 154));
  EXPECT_EQ(need<QLabel>(w, "distanceLabel")->text(), " At Verdun");
}

TEST_F(DebriefScreenFixture, SaveDataAndMapImageWriteTheChosenFiles) {
  g.write("..\\debrief.dat", mission());
  DebriefScreen* w = openFromCampaign(kNoSlot);
  // Queues the reply to the next file dialog. The name is captured by value because the handler
  // runs after this lambda has returned.
  auto answer = [](const char* name) {
    test::onNextModal([name](QWidget* d) {
      QTest::keyClicks(need<QLineEdit>(d, test::saveAs::kName), name);
      QTest::mouseClick(need<QPushButton>(d, test::saveAs::kOk), Qt::LeftButton);
    });
  };
  answer("mission1.dat");
  click(w, "saveData");
  // Without a campaign slot the dialogs start in the maps folder, so both files land there. The
  // data is compared byte for byte with the log.
  EXPECT_EQ(g.read("maps\\mission1.dat"), mission());
  click(w, "displayFlightPath");
  answer("path.bmp");
  click(w, "saveMapImage");
  QImage saved(QString::fromStdString(g.real("maps\\path.bmp").string()));
  ASSERT_EQ(saved.size(), QSize(460, 460));
  // The saved picture contains the drawn path, not just the map beneath it.
  EXPECT_GT(countPixels(saved.convertToFormat(QImage::Format_RGB32), kYellowPixel), 100);
}

TEST_F(DebriefScreenFixture, FailedSaveIsReported) {
  DebriefScreen* w = openFromCampaign(kNoSlot);
  // Opening without a log has already recorded a message; it is dropped so that only the failed
  // save is left to compare.
  g.prompter.clear();
  g.fs.makeDir("maps\\taken.bmp");  // a folder of that name: the picture cannot be written
  test::onNextModal([](QWidget* d) {
    QTest::keyClicks(need<QLineEdit>(d, test::saveAs::kName), "taken.bmp");
    QTest::mouseClick(need<QPushButton>(d, test::saveAs::kOk), Qt::LeftButton);
  });
  click(w, "saveMapImage");
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{(g.real("maps").string() + "/taken.bmp could not be written.")});
}

TEST_F(DebriefScreenFixture, LoadDataRunsTheLoadForTheChosenRegion) {
  // The crash lies on Ypres's own position, so the report says "at Ypres" only if the towns of
  // Flanders are used.
  g.write("maps\\flanders1.dat", DebriefFileBuilder().tracks(12, 0, 0, 0, 0, 0).crash(7, 2160977, 3173081, 0, 1).bytes());
  DebriefScreen* w = openFromCampaign(kNoSlot);  // no game log: data buttons off
  test::onNextModal([](QWidget* d) {
    EXPECT_EQ(need<QGroupBox>(d, test::saveAs::kFrame)->title(), "Load Data");
    QTest::keyClicks(need<QLineEdit>(d, test::saveAs::kName), "flanders1.dat");
    QTest::mouseClick(need<QPushButton>(d, test::saveAs::kOk), Qt::LeftButton);
    test::onNextModal([](QWidget* chooser) {
      need<QRadioButton>(chooser, "optionFlanders")->click();
      QTest::mouseClick(need<QPushButton>(chooser, "ok"), Qt::LeftButton);
    });
  });
  click(w, "loadData");
  EXPECT_EQ(g.session.region, "Flanders");
  // The pixel still has Alsace's colour: loading data switches the region for the town names and
  // leaves the picture as it was.
  EXPECT_EQ(w->mapImage().pixel(5, 5), kMaps[0].colour);  // the map is not changed
  EXPECT_TRUE(need<QPushButton>(w, "showReport")->isEnabled());
  EXPECT_NE(w->reportWindow()->report().indexOf("#1 from flight '1' was observed to crash  at Ypres"), -1);
}

TEST_F(DebriefScreenFixture, CloseTakesItsWindowsAlong) {
  g.write("..\\debrief.dat", mission());
  DebriefScreen* w = openFromCampaign(kNoSlot);
  click(w, "showAltitudes");
  click(w, "showReport");
  ASSERT_TRUE(w->altitudeWindow()->isVisible());
  ASSERT_TRUE(w->reportWindow()->isVisible());
  // QPointer turns null when its widget is deleted, so the checks below accept a window that is
  // gone as well as one that is merely hidden.
  QPointer<QWidget> altitude = w->altitudeWindow(), report = w->reportWindow();
  click(w, "close");
  // Carries out deletions that closing has only scheduled, before the pointers are examined.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(screen());
  EXPECT_TRUE(!altitude || !altitude->isVisible());
  EXPECT_TRUE(!report || !report->isVisible());
}

TEST_F(DebriefScreenFixture, HelpShowsTheScreensText) {
  test::installShipped(g, kDebriefHelpFile);
  DebriefScreen* w = openFromCampaign(kNoSlot);
  QString shown;
  // Has to be arranged before the click, and the text arrives in shown, which must stay alive
  // until then.
  test::readNextHelp(shown);
  click(w, "help");
  EXPECT_TRUE(shown.startsWith("Mission Debrief\n\nThis screen allows you to view"));
  EXPECT_TRUE(shown.contains("then Brevant will exit with an error. This screen (and the Report"));
  // The trailing blank lines belong to the file's text and are shown untrimmed.
  EXPECT_TRUE(shown.endsWith("the region this mission was flown in.\n\n\n\n"));
}

// The help file is not installed here. The message names it, and asking for help must not leave an
// empty file behind.
TEST_F(DebriefScreenFixture, HelpWithoutItsFileSaysWhichFileIsMissing) {
  DebriefScreen* w = openFromCampaign(kNoSlot);
  QString shown;
  test::readNextHelp(shown);
  click(w, "help");
  EXPECT_TRUE(shown.startsWith("No debrief-help.txt file found.")) << shown.toStdString();
  EXPECT_FALSE(g.exists(kDebriefHelpFile));
}

}  // namespace
}  // namespace bv
