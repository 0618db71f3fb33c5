/*
 * Drives the logbook window with real widgets, through buttons, keys and dialogs, over a test game
 * folder. The fixture writes maps, campaigns and logs and wires the debrief and logbook screens to
 * the app context, so a log met by looking for a mission or by opening the debrief is kept and
 * then listed by the window. From there the tests follow a mission to its pilot, its debrief
 * screen and the exported HTML or PDF. The tests after the fixture's need no window: they build
 * charts and pictures straight from victory records and load the chart module by path.
 */
#include "logbook/qt/LogbookWindow.h"
#include "logbook/qt/ReportPictures.h"

#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QBarCategoryAxis>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "core/CampaignFile.h"
#include "core/Session.h"
#include "core/SlotHistory.h"
#include "logbook/StoreArchive.h"
#include "core/Slots.h"
#include "debrief/DebriefLoad.h"
#include "debrief/qt/DebriefScreen.h"
#include "shell/qt/MainWindow.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/QtPrompter.h"
#include "support/CampaignFileBuilder.h"
#include "support/DebriefFileBuilder.h"
#include "support/GameFolder.h"
#include "support/qt/Widgets.h"

namespace bv {
namespace {

using test::CampaignFileBuilder;
using test::DebriefFileBuilder;
using test::need;

// The slot goes into the seventh and eighth bytes as two digits: slot 3 gives '0' and '3', slot 12
// would give '1' and '2'.
Bytes lastSave(int slot) { return {0, 0, 0, 0, 0, 0, std::uint8_t('0' + slot / 10), std::uint8_t('0' + slot % 10)}; }

// A mission over Alsace: a hit on a scout that then crashes, and the pilot wounded.
Bytes mission(int minutes) {
  // Each of the two legs has six tracks a minute, twelve together, so mission(2) writes 24 tracks
  // and is listed as "2 min". The second leg starts where the first one ended, at the place of the
  // first crash.
  DebriefFileBuilder b;
  b.tracks(minutes * 6, 2498345, 2334220, 3373678, 1768901, 60000)
      .hit(0, 36, 1, 2)
      .crash(6, 3373678, 1768901, 1, 2)
      .status(2)
      .tracks(minutes * 6, 3373678, 1768901, 3556039, 2270394, 90000)
      .crash(0, 3556039, 2270394, 0, 0);
  return b.bytes();
}

// Gives each test a game folder, a main window and a context through which the debrief and the
// logbook are opened. The helpers put files where the game would leave them and find the windows
// that appear.
struct LogbookFixture : ::testing::Test {
  LogbookFixture() {
    // Plain green bitmaps under the four map names, so the debrief screen has a map to draw on
    // without the game's own pictures.
    const char* maps[] = {"alsace.bmp", "flanders.bmp", "marne.bmp", "verdun.bmp"};
    for (const char* m : maps) {
      QImage img(460, 460, QImage::Format_RGB32);
      img.fill(QColor(40, 80, 40));
      img.save(QString::fromStdString(g.real(m).string()), "BMP");
    }
    test::installShipped(g, kLogbookHelpFile);
    // The fixture owns the main window, and the context gets only a bare pointer to it.
    main = std::make_unique<MainWindow>(app);
    app.mainWindow = main.get();
    wireDebrief(app);
    wireLogbook(app);
  }
  ~LogbookFixture() override {
    // Closes what a test left open while the session those windows use still exists, since the
    // members are destroyed only after this body. The main window is left out because its
    // unique_ptr deletes it.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != main.get() && w->isVisible()) w->close();
    // A closed window may only be marked for later deletion, and no event loop runs here to carry
    // that out. Sending the deferred deletes by hand keeps such windows from outliving the game
    // folder.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Each campaign gets the same three victories and one medal, so a pilot's row shows 3 and 1
  // whatever the slot. The squadron name holds a tag that the list and the export must show as
  // text.
  void campaign(int slot, const char* last, int day, int month, int year) {
    CampaignFileBuilder b;
    b.player.lastName = last;
    b.location(500).squadronName("Jasta <b>11").date(day, month, year).hour(9, 15);  // 500: Alsace
    b.victory(5, 8, 1916, 36).victory(7, 8, 1916, 36).victory(2, 9, 1916, 4).medal(9, 1, 1917, 1);
    g.write(slotNames(slot).campaignFile, b.build());
  }
  // Also asks the app to look at once, so the mission is kept under the campaign as it stands at
  // this call; campaign() has to come first.
  void fly(int slot, const Bytes& log) {
    g.write(kLastSaveFile, lastSave(slot));
    g.write(kGameDebriefFile, log);
    app.lookForMission();
  }
  // Looks by class name among the visible windows, which is what makes the cast right. It gives
  // null when none is visible, and the Escape test relies on that.
  LogbookWindow* window() const { return static_cast<LogbookWindow*>(test::visibleTopLevel("bv::LogbookWindow")); }
  DebriefScreen* debrief() const { return static_cast<DebriefScreen*>(test::visibleTopLevel("bv::DebriefScreen")); }

  // The order of these members matters: the context refers to the session and the prompter, and
  // the main window to the context. They are destroyed in reverse, the window first and the folder
  // last.
  test::GameFolder g;
  QtPrompter qtPrompter;
  AppContext app{g.session, qtPrompter};
  std::unique_ptr<MainWindow> main;
};

TEST_F(LogbookFixture, MainMenuOpensThePilotsTheirChartsAndMissions) {
  campaign(0, "<b>x*", 1, 3, 1917);
  campaign(1, "Carter*", 1, 4, 1918);
  fly(0, mission(2));
  fly(0, mission(3));
  fly(1, mission(4));

  QPushButton* button = main->logbookButton();
  ASSERT_TRUE(button->isEnabled());
  EXPECT_EQ(button->text().remove('&'), "Logbook");
  QTest::mouseClick(button, Qt::LeftButton);
  LogbookWindow* w = window();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "Red Baron II Brevant - Logbook");

  QTreeWidget* pilots = w->pilotList();
  EXPECT_EQ(test::accessibleName(pilots), "Pilots");
  EXPECT_EQ(test::accessibleName(w->missionList()), "Missions");
  ASSERT_EQ(pilots->topLevelItemCount(), 2);
  // The numbers near the end of the row are missions, victories and medals: two flights for slot
  // 0, and the three victories and one medal that campaign() writes.
  QStringList first;
  for (int c = 0; c < pilots->columnCount(); ++c) first << pilots->topLevelItem(0)->text(c);
  EXPECT_EQ(first, (QStringList{"Otto <b>x", "UOf.", "German", "Jasta <b>11", "01/03/1917", "01/03/1917", "2", "3",
                                "1", "Active"}));

  // The first pilot is selected: two missions, newest last.
  QTreeWidget* missions = w->missionList();
  ASSERT_EQ(missions->topLevelItemCount(), 2);
  EXPECT_EQ(missions->topLevelItem(0)->text(0), "01/03/1917");
  EXPECT_EQ(missions->topLevelItem(0)->text(1), "09:15");
  EXPECT_EQ(missions->topLevelItem(0)->text(2), "2 min");
  // mission() has two crashes, hence the count of 2 and the two towns in the next column.
  EXPECT_EQ(missions->topLevelItem(0)->text(3), "2");
  EXPECT_EQ(missions->topLevelItem(0)->text(4), "Colmar, Selestat");
  EXPECT_EQ(missions->topLevelItem(1)->text(2), "3 min");

  // Every chart is named after its title and has labelled axes.
  for (int i = 0; i < 3; ++i) {
    QChartView* v = w->chartView(i);
    EXPECT_FALSE(v->chart()->title().isEmpty());
    EXPECT_EQ(test::accessibleName(v), v->chart()->title());
    // Two axes are required first, because the loop below would pass without checking anything on
    // a chart that has none.
    ASSERT_EQ(v->chart()->axes().size(), 2);
    for (QAbstractAxis* a : v->chart()->axes()) EXPECT_FALSE(a->titleText().isEmpty());
  }
  EXPECT_EQ(test::accessibleName(w->chartTabs()), "Charts");

  // Choosing the other pilot shows his missions.
  pilots->setCurrentItem(pilots->topLevelItem(1));
  ASSERT_EQ(missions->topLevelItemCount(), 1);
  EXPECT_EQ(missions->topLevelItem(0)->text(0), "01/04/1918");
}

TEST_F(LogbookFixture, TheLogIsKeptWhenTheDebriefScreenLoads) {
  campaign(0, "Baker*", 1, 3, 1917);
  g.write(kLastSaveFile, lastSave(0));
  // Both flights use the same file, so the first has to be kept before the second overwrites it.
  // Opening the debrief is the only chance for that, as fly() is not used here.
  for (int minutes : {2, 3}) {
    g.write(kGameDebriefFile, mission(minutes));
    app.openDebrief(nullptr, false);
    ASSERT_TRUE(debrief());
    debrief()->close();
  }
  // With the game's file gone, opening the logbook cannot pick up the last log by itself: both
  // rows must come from what was kept.
  g.fs.remove(kGameDebriefFile);

  app.openLogbook(0);
  ASSERT_TRUE(window());
  QTreeWidget* missions = window()->missionList();
  ASSERT_EQ(missions->topLevelItemCount(), 2);
  EXPECT_EQ(missions->topLevelItem(0)->text(2), "2 min");
  EXPECT_EQ(missions->topLevelItem(1)->text(2), "3 min");
}

TEST_F(LogbookFixture, WithTheStoreOpenMissionsAreKeptInIt) {
  SlotHistory history(g.session);
  history.open();
  ASSERT_TRUE(history.store());
  // The session gets a bare pointer to this local object, so it has to be set before the flight
  // and taken back before the test ends.
  g.session.history = &history;
  campaign(0, "Baker*", 1, 3, 1917);
  fly(0, mission(2));
  app.openLogbook(0);
  ASSERT_TRUE(window());
  EXPECT_EQ(window()->missionList()->topLevelItemCount(), 1);
  window()->close();
  // A second archive over the same store finds the log by its content, so the mission is in the
  // store itself and not just in the window's list. Building mission(2) anew gives the same bytes.
  StoreArchive stored(*history.store());
  EXPECT_TRUE(stored.holds(mission(2)));
  // The fixture's session lives on after the local history is destroyed, so the pointer must not
  // stay in it.
  g.session.history = nullptr;
}

TEST_F(LogbookFixture, OpeningForACampaignSelectsItsPilot) {
  campaign(0, "Baker*", 1, 3, 1917);
  campaign(1, "Carter*", 1, 4, 1918);
  // Baker is in slot 0 and listed first, so a window that merely selected its first row would fail
  // here.
  app.openLogbook(1);
  LogbookWindow* w = window();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->selectedPilotId(), pilotKey(1, "Otto ", "Carter "));
  EXPECT_EQ(w->pilotList()->currentItem()->text(0), "Otto Carter");
}

TEST_F(LogbookFixture, EscapeClosesAndEveryButtonHasAnAccessKey) {
  campaign(0, "Baker*", 1, 3, 1917);
  app.openLogbook(-1);
  LogbookWindow* w = window();
  ASSERT_TRUE(w);
  // In Qt an ampersand in a button's text marks the letter that becomes its access key.
  for (QPushButton* b : {w->showDebriefButton(), w->exportButton(), w->helpButton(), w->closeButton()})
    EXPECT_TRUE(b->text().contains('&')) << b->text().toStdString();
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_FALSE(window());
}

TEST_F(LogbookFixture, ShowDebriefShowsAKeptMissionAsTheLastMission) {
  campaign(0, "Baker*", 1, 3, 1917);
  // The same log is shown twice, first from the game's file and then from the archive, and map,
  // graph and report must be equal. In between, the file, the pilot and the region of the session
  // change, so the kept mission has to bring its own.
  const Bytes log = mission(5);
  g.write(kLastSaveFile, lastSave(0));
  g.write(kGameDebriefFile, log);
  // The mission as the game left it, from the main menu (Alsace), with that pilot read.
  g.session.campaign.lastName = "Baker ";
  app.openDebrief(nullptr, false);
  DebriefScreen* last = debrief();
  ASSERT_TRUE(last);
  // The same two buttons are pressed on the kept debrief below, so that both maps are compared
  // with flight path and crashes drawn.
  QTest::mouseClick(need<QPushButton>(last, "displayFlightPath"), Qt::LeftButton);
  QTest::mouseClick(need<QPushButton>(last, "displayCrashes"), Qt::LeftButton);
  const QImage lastMap = last->mapImage();
  const QImage lastGraph = last->graphImage();
  const QString lastReport = last->reportWindow()->report();
  last->close();

  // The game exits and deletes its log; another pilot is read meanwhile.
  g.fs.remove(kGameDebriefFile);
  // Were the kept debrief to take its pilot or region from the session, "Other" and Verdun would
  // show up in the report and the map.
  g.session.campaign.lastName = "Other ";
  g.session.region = "Verdun";
  app.openLogbook(0);
  LogbookWindow* w = window();
  ASSERT_TRUE(w);
  ASSERT_EQ(w->missionList()->topLevelItemCount(), 1);
  // The test chooses no row: with one mission listed, Enter alone must be enough to open it.
  w->missionList()->setFocus();
  QTest::keyClick(w->missionList(), Qt::Key_Return);  // Enter does what "Show Debrief" does
  DebriefScreen* kept = debrief();
  ASSERT_TRUE(kept);
  QTest::mouseClick(need<QPushButton>(kept, "displayFlightPath"), Qt::LeftButton);
  QTest::mouseClick(need<QPushButton>(kept, "displayCrashes"), Qt::LeftButton);
  EXPECT_EQ(kept->mapImage(), lastMap);
  EXPECT_EQ(kept->graphImage(), lastGraph);
  EXPECT_EQ(kept->reportWindow()->report(), lastReport);
  // The comparisons above would also hold for two blank results. This and the next check make sure
  // that the report names the wounded pilot and that a map was drawn.
  EXPECT_NE(lastReport.indexOf("Baker  Wounded"), -1);
  EXPECT_NE(lastMap, QImage());
  EXPECT_FALSE(g.exists(kGameDebriefFile));  // the game's file is not brought back
  EXPECT_TRUE(g.prompter.informs().empty());
}

TEST_F(LogbookFixture, ExportedHtmlParsesEmbedsDecodablePicturesAndKeepsMarkupAsText) {
  campaign(0, "<b>x*", 1, 3, 1917);
  // The notes carry tags and a bare ampersand, which would change the page if they were written
  // into the HTML unescaped.
  g.write("pilots\\campgn00\\vic1.txt", "<i>first</i> & only\r\n");
  g.write("pilots\\campgn00\\journal.txt", "Off we go <script>\r\n\r\n        COMBATS IN THE AIR\r\nNo. Jasta\r\n");
  fly(0, mission(2));
  fly(0, mission(3));
  app.openLogbook(0);
  LogbookWindow* w = window();
  ASSERT_TRUE(w);

  // Through the button and the save-as dialog.
  test::onNextModal([](QWidget* dialog) {
    need<QLineEdit>(dialog, test::saveAs::kName)->setText("career.html");
    QTest::mouseClick(need<QPushButton>(dialog, test::saveAs::kOk), Qt::LeftButton);
  });
  // The dialog is modal and runs inside this click, so what to do in it had to be registered
  // beforehand.
  QTest::mouseClick(w->exportButton(), Qt::LeftButton);
  // A bare file name typed into the dialog lands in the campaign's folder, beside its notes.
  const std::string html = g.readText("pilots\\campgn00\\career.html");
  ASSERT_FALSE(html.empty());
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // message begins with these words.
  EXPECT_EQ(g.prompter.informs()[0].rfind("Saved to ", 0), 0u);
  EXPECT_NE(html.find("COMBATS IN THE AIR"), std::string::npos);
  EXPECT_NE(html.find("05/08/1916: Sopwith Camel"), std::string::npos);

  // A Python script reads the exported page. It is told to expect seven pictures, to find the
  // given strings as text, and to find no b or i tag, which would mean that a name or note had
  // become markup.
  QProcess check;
  check.start("python3", {BV_REPORT_CHECK, QString::fromStdString(g.real("pilots\\campgn00\\career.html").string()),
                          "--images", "7", "--text", "Otto <b>x", "--text", "<i>first</i> & only", "--text",
                          "Off we go <script>", "--text", "Jasta <b>11", "--no-tag", "b", "--no-tag", "i"});
  ASSERT_TRUE(check.waitForFinished(60000));
  EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();

  // The same report as PDF.
  EXPECT_EQ(w->exportTo(QString::fromStdString(g.real("pilots\\campgn00\\career.PDF").string())), "");
  Bytes pdf = g.read("pilots\\campgn00\\career.PDF");
  ASSERT_GT(pdf.size(), 1000u);
  // PDF files begin with this mark.
  EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 5), "%PDF-");
}

}  // namespace
}  // namespace bv

namespace bv {
namespace {

// Qt Charts draws axis labels as rich text: a type name from a file is escaped.
TEST(VictoryChartViews, TypeNamesFromFilesAreNoMarkup) {
  VictoryCharts c = victoryCharts({{8, 5, 1916, 36, "<b>x"}});
  std::unique_ptr<QChart> chart(makeChart(ChartKind::ByType, c));
  // The type names are the categories of the vertical axis in this chart.
  auto* axis = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Vertical).front());
  ASSERT_TRUE(axis);
  EXPECT_EQ(axis->categories(), QStringList{"&lt;b&gt;x"});
}

// The charts come from their module, loaded from the first place that holds it; a
// place without it, or a file that is no module, says why nothing was loaded.
TEST(ChartKit, TheModuleIsLoadedFromTheFirstPlaceThatHoldsIt) {
  QString why;
  // The module must load from its usual place first; the last check compares its kit with this
  // one.
  ASSERT_NE(chartKit(&why), nullptr) << why.toStdString();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString absent = dir.filePath("bv11-charts.so"), junk = dir.filePath("junk.so");
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a module");
  f.close();

  EXPECT_EQ(loadChartKit({absent}, &why), nullptr);
  EXPECT_EQ(why, "bv11-charts.so is not in the program folder");
  EXPECT_EQ(loadChartKit({junk}, &why), nullptr);
  // The junk file exists, so its reason has to differ from the one for an absent file.
  EXPECT_FALSE(why.isEmpty());
  EXPECT_NE(why, "bv11-charts.so is not in the program folder");
  // Places are tried in order: the absent and the junk file are passed over and the third one
  // loads. It gives the same kit that chartKit() already holds.
  EXPECT_EQ(loadChartKit({absent, junk, QString::fromUtf8(BV_CHARTS_MODULE)}, &why), chartKit());
}

// A chart drawn off screen fills its picture: axes, labels and the bars, not a
// corner of it.
TEST(ReportPictures, ChartsAreDrawnAtTheSizeAsked) {
  VictoryCharts c = victoryCharts({{8, 5, 1916, 36, "Sopwith Camel"}, {8, 9, 1916, 36, "Sopwith Camel"},
                                   {9, 2, 1916, 4, "Albatros DII"}});
  for (ChartKind k : kChartKinds) {
    QImage img = chartPicture(k, c, QSize(720, 400));
    ASSERT_EQ(img.size(), QSize(720, 400));
    // Counts the pixels darker than grey 200, in the whole picture and again right of x = 540, the
    // last quarter of the 720 columns. At least one pixel in a hundred must be dark, so more than
    // 2880 of 288000.
    int inked = 0, right = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 200) {
          ++inked;
          right += x > 540;
        }
    EXPECT_GT(inked, 720 * 400 / 100) << chartTitle(k).toStdString();
    EXPECT_GT(right, 0) << chartTitle(k).toStdString();  // drawn across the whole width
  }
}

}  // namespace
}  // namespace bv
