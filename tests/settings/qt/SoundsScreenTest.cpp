#include "settings/qt/SoundsScreen.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "settings/SettingsHelp.h"
#include "shell/qt/AppContext.h"
#include "shell/qt/MainWindow.h"
#include "shell/qt/QtPrompter.h"
#include "support/GameFolder.h"
#include "support/qt/Widgets.h"

namespace bv {
namespace {

using test::need;

constexpr const char* kCopy = "..\\data\\simpatch\\gunhit01.wav";

struct SoundsScreenTest : ::testing::Test {
  SoundsScreenTest() {
    app.mainWindow = &menu;
    menu.show();
    g.write("blank.wav", "RIFF silence");
  }
  ~SoundsScreenTest() { delete screen; }
  void open() {
    screen = new SoundsScreen(app);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->open();
  }
  QCheckBox* box(int i) { return need<QCheckBox>(screen, ("Check1(" + std::to_string(i) + ")").c_str()); }
  void click(QAbstractButton* b) {
    QPoint at = qobject_cast<QCheckBox*>(b) ? QPoint(8, b->height() / 2) : b->rect().center();
    QTest::mouseClick(b, Qt::LeftButton, {}, at);
  }
  void click(const char* name) { click(need<QAbstractButton>(screen, name)); }
  std::vector<std::string> audibles() {
    std::vector<std::string> a;
    for (const auto& t : g.prompter.informs())
      if (t == "audible") a.push_back(t);
    return a;
  }

  test::GameFolder g;
  QtPrompter qtPrompter;
  AppContext app{g.session, qtPrompter};
  MainWindow menu{app};
  QPointer<SoundsScreen> screen;
};

TEST_F(SoundsScreenTest, AMutedLineTicksItsBoxAndCopiesTheBlankAgain) {
  g.write("sounds.txt", "gunhit01xMachine gun hit\r\nengine01-Engine\r\n");
  open();
  EXPECT_TRUE(menu.isHidden());
  EXPECT_TRUE(box(0)->isChecked());
  EXPECT_EQ(box(0)->text(), "Machine gun hit");
  EXPECT_FALSE(box(1)->isChecked());
  EXPECT_EQ(box(2)->text(), "Check1");
  EXPECT_EQ(g.readText(kCopy), "RIFF silence");
  EXPECT_FALSE(g.exists("..\\data\\simpatch\\engine01.wav"));

  click(box(0));
  EXPECT_FALSE(g.exists(kCopy));
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{"audible"});
  click(box(0));
  EXPECT_EQ(g.readText(kCopy), "RIFF silence");
}

TEST_F(SoundsScreenTest, AnUpperCaseMarkIsNotMuted) {
  g.write("sounds.txt", "gunhit01XMachine gun hit\r\n");
  open();
  EXPECT_FALSE(box(0)->isChecked());
  EXPECT_FALSE(g.exists(kCopy));
}

TEST_F(SoundsScreenTest, TheLabelNamesTheSoundUnderThePointer) {
  g.write("sounds.txt", "gunhit01-Machine gun hit\r\nengine01-Engine\r\n");
  open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
  auto* label = need<QLabel>(screen, "Label1");
  auto* frame = need<QWidget>(screen, "Frame1");
  auto pointAt = [&](QWidget* w, QPoint p) {
    QTest::mouseMove(w, p);
    QCoreApplication::processEvents();
    return label->text().toStdString();
  };
  EXPECT_EQ(pointAt(box(1), QPoint(8, 8)), "engine01.wav");
  EXPECT_EQ(pointAt(box(0), QPoint(10, 9)), "gunhit01.wav");
  EXPECT_EQ(pointAt(frame, QPoint(4, frame->height() - 4)), "");
}

TEST_F(SoundsScreenTest, MainMenuWritesSixtyLines) {
  std::string file;
  for (int i = 0; i < 50; ++i) file += "snd" + std::to_string(10000 + i) + "-Sound " + std::to_string(i) + "\r\n";
  g.write("sounds.txt", file);
  open();
  click(box(3));
  click("Command1");
  std::string expected = file;
  expected.replace(expected.find("snd10003-"), 9, "snd10003x");
  for (int i = 0; i < 10; ++i) expected += "-Check1\r\n";
  EXPECT_EQ(g.readText("sounds.txt"), expected);
  EXPECT_TRUE(menu.isVisible());
  EXPECT_FALSE(screen && screen->isVisible());
}

TEST_F(SoundsScreenTest, ClearAllUnmutesOnlyTheTickedSounds) {
  g.write("sounds.txt", "gunhit01xMachine gun hit\r\nengine01-Engine\r\nwind0001xWind\r\nbomb0001xBomb\r\n");
  g.write("..\\data\\simpatch\\engine01.wav", "a sound patch");
  open();
  click("Command2");
  EXPECT_EQ(audibles().size(), 3u);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(box(i)->isChecked()) << i;
  EXPECT_FALSE(g.exists(kCopy));
  EXPECT_FALSE(g.exists("..\\data\\simpatch\\wind0001.wav"));
  EXPECT_EQ(g.readText("..\\data\\simpatch\\engine01.wav"), "a sound patch");
}

TEST_F(SoundsScreenTest, ClosingByTheFrameEndsTheProgramWithoutWriting) {
  g.write("sounds.txt", "gunhit01xMachine gun hit\r\n");
  open();
  QSignalSpy end(screen.data(), &SoundsScreen::endProgram);
  click(box(0));
  screen->close();
  EXPECT_EQ(end.count(), 1);
  EXPECT_EQ(g.readText("sounds.txt"), "gunhit01xMachine gun hit\r\n");
}

TEST_F(SoundsScreenTest, ANameThatIsAPathIsNeverUsed) {
  g.write("sounds.txt", "..\\..\\bv-Sneaky\r\n");  // the name is ..\..\bv
  g.write("..\\..\\bv.wav", "outside the game");
  open();
  click(box(0));
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_NE(g.prompter.informs()[0].find("not a plain file name"), std::string::npos);
  click(box(0));
  EXPECT_EQ(g.readText("..\\..\\bv.wav"), "outside the game");
  EXPECT_EQ(audibles().size(), 1u);
}

TEST_F(SoundsScreenTest, FailedMutesWhileFillingAreToldOnce) {
  g.fs.remove("blank.wav");
  g.write("sounds.txt", "gunhit01xMachine gun hit\r\nwind0001xWind\r\n");
  open();
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_NE(g.prompter.informs()[0].find("gunhit01.wav"), std::string::npos);
  EXPECT_NE(g.prompter.informs()[0].find("wind0001.wav"), std::string::npos);
}

TEST_F(SoundsScreenTest, Help) {
  open();
  QString shown;
  test::onNextModal([&](QWidget* help) {
    shown = need<QPlainTextEdit>(help, "Text1")->toPlainText();
    QTest::mouseClick(need<QPushButton>(help, "Command3"), Qt::LeftButton);
  });
  click("Command10");
  EXPECT_EQ(shown, qs(soundsHelp()));
  EXPECT_TRUE(shown.startsWith("Simulator Sounds\n\nThis screen allows you to mute"));
  EXPECT_TRUE(shown.contains("a patch file for. Pressing 'Clear All'"));
}

}  // namespace
}  // namespace bv
