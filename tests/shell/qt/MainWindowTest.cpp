/*
 * Drives the main menu through its widgets, reading captions and pressing Help with real mouse
 * events. The Help tests write or omit help.txt first, then arrange what happens in the window the
 * click opens, and check the collected text after it has closed.
 */
#include "shell/qt/MainWindow.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "ui/qt/AppContext.h"
#include "ui/qt/QtPrompter.h"
#include "support/GameFolder.h"
#include "support/qt/Widgets.h"

namespace bv {
namespace {

namespace mainMenu = test::mainMenu;

// Member order matters: app is built from the session in g and from qtPrompter, and window from
// app. Destruction runs the other way, so the window goes before what it was built on.
struct MainWindowTest : ::testing::Test {
  test::GameFolder g;
  QtPrompter qtPrompter;
  AppContext app{g.session, qtPrompter};
  MainWindow window{app};
};

TEST_F(MainWindowTest, CaptionsAndNames) {
  EXPECT_EQ(window.windowTitle(), "Red Baron II Brevant  1.1");
  EXPECT_EQ(test::need<QLabel>(&window, mainMenu::kTitle)->text(), "Main Menu");
  // A button the window has but this table lacks goes unnoticed.
  const std::pair<const char*, const char*> buttons[] = {
      {mainMenu::kCampaigns, "Campaigns"},
      {mainMenu::kSetGameDate, "Set Game Date"},
      {mainMenu::kPreferences, "Preferences"},
      {mainMenu::kPatches, "Patches and Files"},
      {mainMenu::kFlyNowDebrief, "Fly Now Debrief"},
      {mainMenu::kExit, "Exit Program"},
      {mainMenu::kInSimSounds, "In-Sim Sounds"},
      {mainMenu::kViewSquadrons, "View Squadrons"},
      {mainMenu::kShellMusic, "Shell Music"},
      {mainMenu::kHelp, "Help"}};
  for (auto [name, caption] : buttons)
    EXPECT_EQ(test::accessibleName(test::need<QPushButton>(&window, name)), caption);
}

TEST_F(MainWindowTest, HelpShowsHelpTxt) {
  g.write("help.txt", "Campaigns: open one between missions.\r\nSecond line\r\n");
  QString shown;
  QFont font;
  // Set up before the click, because a modal window holds the click until it closes. The handler
  // presses OK to end it, and copies text and font out for the checks below.
  test::onNextModal([&](QWidget* w) {
    shown = test::need<QPlainTextEdit>(w, test::helpWindow::kText)->toPlainText();
    font = test::need<QPlainTextEdit>(w, test::helpWindow::kText)->font();
    QTest::mouseClick(test::need<QPushButton>(w, test::helpWindow::kOk), Qt::LeftButton);
  });
  QTest::mouseClick(test::need<QPushButton>(&window, mainMenu::kHelp), Qt::LeftButton);
  // The file's \r\n line ends come back from the text box as \n.
  EXPECT_EQ(shown, "Campaigns: open one between missions.\nSecond line\n");
  // Its columns are laid out with blanks.
  EXPECT_EQ(font.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
}

TEST_F(MainWindowTest, HelpWithoutHelpTxtShowsTheFallback) {
  QString shown;
  test::onNextModal([&](QWidget* w) {
    // Checked in here, while the Help window is still open.
    EXPECT_EQ(w->windowTitle(), "Help");
    shown = test::need<QPlainTextEdit>(w, test::helpWindow::kText)->toPlainText();
    QTest::mouseClick(test::need<QPushButton>(w, test::helpWindow::kOk), Qt::LeftButton);
  });
  QTest::mouseClick(test::need<QPushButton>(&window, mainMenu::kHelp), Qt::LeftButton);
  EXPECT_TRUE(shown.startsWith("No help.txt file found. If you believe you installed this program "
                               "correctly, then please email me"));
  // Looking for the missing file leaves an empty one behind.
  EXPECT_TRUE(g.exists("help.txt"));
}

}  // namespace
}  // namespace bv
