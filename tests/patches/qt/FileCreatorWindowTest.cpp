/*
 * Drives the file creator window and the main menu button that opens it by mouse clicks, then
 * compares list rows, written files and messages with fixed expectations. A GameFolder holds the
 * session that the window works on, so data set up in its files and squadrons before the window
 * opens comes back in the log and on disk. Messages land in that folder's own prompter, where the
 * tests read them back.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "patches/FileCreator.h"
#include "patches/qt/FileCreatorWindow.h"
#include "ui/qt/AppContext.h"
#include "shell/qt/MainWindow.h"
#include "ui/qt/QtPrompter.h"
#include "support/GameFolder.h"
#include "support/qt/Widgets.h"

namespace bv::test {
namespace {

// The window's controls by what they are: their objectNames, the window's own names.
constexpr const char* kReadList = "Command1";
constexpr const char* kCreate = "Command2";
constexpr const char* kSaveAsText = "Command3";
constexpr const char* kExit = "Command4";
constexpr const char* kReadLines = "List1";
constexpr const char* kLog = "List2";

QStringList items(QWidget* w, const char* list) {
  QStringList out;
  auto* l = need<QListWidget>(w, list);
  for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
  return out;
}

TEST(FileCreatorWindowTest, ReadCreateSaveAndExit) {
  GameFolder g;
  g.write("rbaero.txt", "Albatros\r\nSPAD\r\n");
  auto& sq = g.session.squadrons.squadrons[5];
  sq.name = "Escadrille 5";
  // Aircraft 27 in squadron slot 5 shows up in the log as hexadecimal: 27 is 1B, so the first row
  // starts 1B0005 and the fourth, 05021B03, has 05 first and 1B third.
  sq.aircraft.push_back({27, 1, 1, 1917});

  FileCreatorWindow w(g.session);
  w.open();
  EXPECT_EQ(w.windowTitle(), "UOP File Creator");
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{kFileCreatorWelcome});

  // Reading twice must append rather than replace: two names in rbaero.txt become four rows.
  for (int i = 0; i < 2; ++i) QTest::mouseClick(need<QPushButton>(&w, kReadList), Qt::LeftButton);
  EXPECT_EQ(items(&w, kReadLines), (QStringList{"Albatros", "SPAD", "Albatros", "SPAD"}));

  for (int i = 0; i < 2; ++i) QTest::mouseClick(need<QPushButton>(&w, kCreate), Qt::LeftButton);
  QStringList log = items(&w, kLog);
  ASSERT_EQ(log.size(), 10);
  EXPECT_EQ(log[0], "1B0005    Escadrille 5 SPAD XIII");
  EXPECT_EQ(log[3], "05021B03");
  EXPECT_EQ(g.read("filelist.dat").size(), 100u + 9 * 4);

  QTest::mouseClick(need<QPushButton>(&w, kSaveAsText), Qt::LeftButton);
  // The saved text has four names where rbaero.txt has two, so it must come from the rows shown
  // and not from the source file.
  EXPECT_EQ(g.readText("datfiles.txt"), "Albatros\r\nSPAD\r\nAlbatros\r\nSPAD\r\n");
  EXPECT_EQ(g.prompter.informs().back(), readListSavedMessage(g.fs));

  QTest::mouseClick(need<QPushButton>(&w, kExit), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
}

TEST(FileCreatorWindowTest, ViewSquadronsOpensOneWindow) {
  GameFolder g;
  QtPrompter qtPrompter;
  AppContext app{g.session, qtPrompter};
  MainWindow menu(app);
  app.mainWindow = &menu;
  wirePatches(app);
  ASSERT_TRUE(menu.viewSquadronsButton()->isEnabled());
  QTest::mouseClick(menu.viewSquadronsButton(), Qt::LeftButton);
  QTest::mouseClick(menu.viewSquadronsButton(), Qt::LeftButton);
  int shown = 0;
  // The second click must neither open another window nor repeat the welcome. The class is matched
  // by its meta-object name, which includes the namespace.
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->inherits("bv::FileCreatorWindow")) ++shown;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{kFileCreatorWelcome});
  if (QWidget* w = visibleTopLevel("bv::FileCreatorWindow")) w->close();
}

}  // namespace
}  // namespace bv::test
