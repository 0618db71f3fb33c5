#include "shell/qt/MainWindow.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "shell/qt/AppContext.h"
#include "shell/qt/QtPrompter.h"
#include "support/GameFolder.h"
#include "support/qt/Widgets.h"

namespace bv {
namespace {

struct MainWindowTest : ::testing::Test {
  test::GameFolder g;
  QtPrompter qtPrompter;
  AppContext app{g.session, qtPrompter};
  MainWindow window{app};
};

TEST_F(MainWindowTest, CaptionsAndNames) {
  EXPECT_EQ(window.windowTitle(), "Red Baron II Brevant  1.1");
  EXPECT_EQ(test::need<QLabel>(&window, "Label1")->text(), "Main Menu");
  const std::pair<const char*, const char*> buttons[] = {
      {"Command1", "Campaigns"},      {"Command2", "Set Game Date"},   {"Command3", "Preferences"},
      {"Command4", "Patches and Files"}, {"Command5", "Fly Now Debrief"}, {"Command6", "Exit Program"},
      {"Command7", "In-Sim Sounds"},  {"Command8", "View Squadrons"},  {"Command9", "Shell Music"},
      {"Command11", "Help"}};
  for (auto [name, caption] : buttons)
    EXPECT_EQ(test::accessibleName(test::need<QPushButton>(&window, name)), caption);
}

TEST_F(MainWindowTest, HelpShowsHelpTxt) {
  g.write("help.txt", "Campaigns: open one between missions.\r\nSecond line\r\n");
  QString shown;
  QFont font;
  test::onNextModal([&](QWidget* w) {
    shown = test::need<QPlainTextEdit>(w, "Text1")->toPlainText();
    font = test::need<QPlainTextEdit>(w, "Text1")->font();
    QTest::mouseClick(test::need<QPushButton>(w, "Command3"), Qt::LeftButton);
  });
  QTest::mouseClick(test::need<QPushButton>(&window, "Command11"), Qt::LeftButton);
  EXPECT_EQ(shown, "Campaigns: open one between missions.\nSecond line\n");
  // Its columns are laid out with blanks.
  EXPECT_EQ(font.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
}

TEST_F(MainWindowTest, HelpWithoutHelpTxtShowsTheFallback) {
  QString shown;
  test::onNextModal([&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Help");
    shown = test::need<QPlainTextEdit>(w, "Text1")->toPlainText();
    QTest::mouseClick(test::need<QPushButton>(w, "Command3"), Qt::LeftButton);
  });
  QTest::mouseClick(test::need<QPushButton>(&window, "Command11"), Qt::LeftButton);
  EXPECT_TRUE(shown.startsWith("No help.txt file found. If you believe you installed this program "
                               "correctly, then please email me"));
  EXPECT_TRUE(g.exists("help.txt"));
}

}  // namespace
}  // namespace bv
