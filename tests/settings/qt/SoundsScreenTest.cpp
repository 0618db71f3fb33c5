/*
 * Drives the sounds screen, whose 60 check boxes each stand for a line of sounds.txt: a name of
 * eight characters, a mark ("x" for muted) and the caption. Opening the screen fills the boxes and
 * mutes the marked sounds again; a click mutes or un-mutes one sound and saves the marks. The
 * tests therefore watch three things together: the boxes, the marks in sounds.txt and the wav
 * files in simpatch. They also cover files that cannot be read, written or kept aside, where the
 * box must not claim something the disk does not show.
 */
#include "settings/qt/SoundsScreen.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>

#include "core/Session.h"
#include "support/FaultyFs.h"
#include "settings/SettingsHelp.h"
#include "settings/SoundMute.h"
#include "ui/HelpFiles.h"
#include "ui/qt/AppContext.h"
#include "shell/qt/MainWindow.h"
#include "ui/qt/QtPrompter.h"
#include "support/GameFolder.h"
#include "support/qt/Widgets.h"

namespace bv {
namespace {

using test::need;

constexpr const char* kCopy = "..\\data\\simpatch\\gunhit01.wav";

// The members are declared in the order they depend on each other, from the game folder to the
// menu, and are destroyed in reverse.
struct SoundsScreenTest : ::testing::Test {
  // The window's controls by what they are: their objectNames, the window's own names.
  static constexpr const char* kMainMenu = "Command1";
  static constexpr const char* kClearAll = "Command2";
  static constexpr const char* kHelp = "Command10";
  static constexpr const char* kFileName = "Label1";
  static constexpr const char* kFrame = "Frame1";

  // Without blank.wav no sound can be muted, so it is part of the common setup; the test of
  // failing mutes removes it again.
  SoundsScreenTest() {
    app.mainWindow = &menu;
    menu.show();
    g.write("blank.wav", "RIFF silence");
  }
  // Deletes a screen left open while the session and menu it uses still exist. After an earlier
  // deletion the pointer is null and this does nothing.
  ~SoundsScreenTest() { delete screen; }
  void open() { open(app); }
  void open(AppContext& with) {
    screen = new SoundsScreen(with);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->open();
  }
  // The boxes are numbered from 0 in their object names, so box(3) looks for "Check1(3)", the
  // fourth line of sounds.txt.
  QCheckBox* box(int i) { return need<QCheckBox>(screen, ("Check1(" + std::to_string(i) + ")").c_str()); }
  void click(QAbstractButton* b) {
    // A check box reacts on its box and caption only, so a click in the middle of a wide row could
    // miss.
    QPoint at = qobject_cast<QCheckBox*>(b) ? QPoint(8, b->height() / 2) : b->rect().center();
    QTest::mouseClick(b, Qt::LeftButton, {}, at);
  }
  void click(const char* name) { click(need<QAbstractButton>(screen, name)); }
  // Picks the "audible" messages out of everything told to the player, so that a test can count
  // un-mutes even when failures were reported too.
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

// In "gunhit01xMachine gun hit" the first eight characters are the name, the x is the mark and the
// rest is the caption. A marked sound gets its blank again on opening even if the copy was lost
// since. Boxes beyond the last line keep the caption "Check1".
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

  // No patch file was there before, so un-muting deletes the copy. The player is told "audible"
  // for this, while muting again says nothing.
  click(box(0));
  EXPECT_FALSE(g.exists(kCopy));
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{"audible"});
  click(box(0));
  EXPECT_EQ(g.readText(kCopy), "RIFF silence");
}

// Only the lower-case x is a mark. An X leaves the box clear and no file is copied.
TEST_F(SoundsScreenTest, AnUpperCaseMarkIsNotMuted) {
  g.write("sounds.txt", "gunhit01XMachine gun hit\r\n");
  open();
  EXPECT_FALSE(box(0)->isChecked());
  EXPECT_FALSE(g.exists(kCopy));
}

TEST_F(SoundsScreenTest, TheLabelNamesTheSoundUnderThePointer) {
  g.write("sounds.txt", "gunhit01-Machine gun hit\r\nengine01-Engine\r\n");
  open();
  // The pointer can be moved over the boxes only once the window is really on screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
  auto* label = need<QLabel>(screen, kFileName);
  auto* frame = need<QWidget>(screen, kFrame);
  auto pointAt = [&](QWidget* w, QPoint p) {
    QTest::mouseMove(w, p);
    // The label follows from the mouse events, so these have to be handled before its text is
    // read.
    QCoreApplication::processEvents();
    return label->text().toStdString();
  };
  EXPECT_EQ(pointAt(box(1), QPoint(8, 8)), "engine01.wav");
  EXPECT_EQ(pointAt(box(0), QPoint(10, 9)), "gunhit01.wav");
  // A spot in the frame without a box must clear the label, or the last name would stay there.
  EXPECT_EQ(pointAt(frame, QPoint(4, frame->height() - 4)), "");
}

TEST_F(SoundsScreenTest, MainMenuWritesSixtyLines) {
  std::string file;
  // Counting from 10000 keeps every name at eight characters, as in "snd10003", which the line
  // format needs.
  for (int i = 0; i < 50; ++i) file += "snd" + std::to_string(10000 + i) + "-Sound " + std::to_string(i) + "\r\n";
  g.write("sounds.txt", file);
  open();
  click(box(3));
  click(kMainMenu);
  std::string expected = file;
  // The nine characters replaced are the name and its mark, so only the mark of box 3 changes.
  expected.replace(expected.find("snd10003-"), 9, "snd10003x");
  // Unnamed boxes: eight blanks, so that they read back as no name.
  for (int i = 0; i < 10; ++i) expected += "        -Check1\r\n";
  EXPECT_EQ(g.readText("sounds.txt"), expected);
  EXPECT_TRUE(menu.isVisible());
  EXPECT_FALSE(screen && screen->isVisible());

  // The second visit shows the same boxes and saves the same 60 lines.
  open();
  EXPECT_TRUE(box(3)->isChecked());
  EXPECT_EQ(box(55)->text(), "Check1");
  click(box(55));  // a box without a sound mutes nothing
  click(box(55));
  // Ticking the nameless box must not leave a file behind; the one copy present belongs to box 3,
  // muted again on opening.
  EXPECT_EQ(g.fs.listFiles("..\\data\\simpatch"), std::vector<std::string>{"snd10003.wav"});
  click(kMainMenu);
  EXPECT_EQ(g.readText("sounds.txt"), expected);
}

// Three ways of un-muting a sound whose file a patch put there.
enum class Unmute { ByClearingTheBox, ByClearAll, AfterARestart };

struct UnmuteRow {
  const char* name;
  Unmute how;
};

void PrintTo(const UnmuteRow& row, std::ostream* os) { *os << row.name; }

// Runs the test below once for each way, as all three have to end in the same state on disk.
class SoundsScreenPatch : public SoundsScreenTest, public ::testing::WithParamInterface<UnmuteRow> {};

TEST_P(SoundsScreenPatch, APatchSoundMutedAndUnmutedComesBackByteForByte) {
  const Bytes patch = {'R', 'I', 'F', 'F', 0, 0x0d, 0x0a, 0xff, 'w', 'i', 'n', 'd'};
  const char* copy = "..\\data\\simpatch\\wind0001.wav";
  g.write("sounds.txt", "wind0001-Wind\r\n");
  g.write(copy, patch);
  open();
  click(box(0));
  EXPECT_EQ(g.readText(copy), "RIFF silence");
  switch (GetParam().how) {
    case Unmute::ByClearingTheBox:
      click(box(0));
      break;
    case Unmute::ByClearAll:
      click(kClearAll);
      break;
    // The new screen knows only what sounds.txt and the folders say. On opening it mutes the sound
    // a second time, and must not take the blank now in simpatch for the patch's sound and keep
    // that aside instead.
    case Unmute::AfterARestart:
      click(kMainMenu);
      ASSERT_TRUE(g.readText("sounds.txt").starts_with("wind0001xWind\r\n"));
      delete screen;
      open();
      ASSERT_TRUE(box(0)->isChecked());
      EXPECT_EQ(g.readText(copy), "RIFF silence");
      click(box(0));
      break;
  }
  EXPECT_FALSE(box(0)->isChecked());
  EXPECT_EQ(g.read(copy), patch);
  EXPECT_FALSE(g.exists("soundbak\\wind0001.wav"));
  // One un-mute gives one message, also when it comes from Clear All or after the sound was muted
  // twice.
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{"audible"});
}

INSTANTIATE_TEST_SUITE_P(SoundsScreenPatch, SoundsScreenPatch,
                         ::testing::Values(UnmuteRow{"ByClearingTheBox", Unmute::ByClearingTheBox},
                                           UnmuteRow{"ByClearAll", Unmute::ByClearAll},
                                           UnmuteRow{"AfterARestart", Unmute::AfterARestart}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers both ways into a failed mute: by a mark while the screen fills, where the failures share
// one message, and by a click, which names its one sound.
TEST_F(SoundsScreenTest, WhenAPatchSoundCannotBeKeptAsideNothingIsMuted) {
  g.write("sounds.txt", "wind0001xWind\r\nengine01-Engine\r\n");
  g.write("..\\data\\simpatch\\wind0001.wav", "wind patch");
  g.write("..\\data\\simpatch\\engine01.wav", "engine patch");
  g.write("soundbak", "a file where the folder would be");
  open();
  EXPECT_FALSE(box(0)->isChecked());
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_TRUE(g.prompter.informs()[0].starts_with("These sounds could not be muted:\nwind0001.wav"));
  click(box(1));
  EXPECT_FALSE(box(1)->isChecked());
  ASSERT_EQ(g.prompter.informs().size(), 2u);
  EXPECT_TRUE(g.prompter.informs()[1].starts_with("The sound could not be muted: engine01.wav"));
  EXPECT_EQ(g.readText("..\\data\\simpatch\\wind0001.wav"), "wind patch");
  EXPECT_EQ(g.readText("..\\data\\simpatch\\engine01.wav"), "engine patch");
  // The screen clears the box itself after a failed mute. That must not count as an un-mute, or
  // the player would hear of a sound becoming audible that was never silent.
  EXPECT_TRUE(audibles().empty());
}

TEST_F(SoundsScreenTest, AReadOnlySoundsFileIsNotReplaced) {
  namespace fs = std::filesystem;
  g.write("sounds.txt", "gunhit01-Machine gun hit\r\n");
  fs::permissions(g.real("sounds.txt"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  open();
  click(box(0));
  click(kMainMenu);
  // The click on the box and Main Menu both lead to a save, yet the player is told once in all.
  // The screen stays open because the marks could not be stored.
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_NE(g.prompter.informs()[0].find("read-only"), std::string::npos);
  EXPECT_TRUE(screen && screen->isVisible());
  EXPECT_EQ(g.readText("sounds.txt"), "gunhit01-Machine gun hit\r\n");
}

// All boxes are nameless after the failed read, so a save would replace the player's list by 60
// empty lines. Main Menu still leaves the screen, but without writing.
TEST_F(SoundsScreenTest, AnUnreadableSoundsFileIsNotSavedOver) {
  g.write("sounds.txt", "gunhit01xMachine gun hit\r\n");
  test::FaultyFs broken(g.programDir());
  broken.fail(test::FsOp::Read, "sounds.txt");
  Session session(broken, g.prompter, g.launcher);
  AppContext brokenApp{session, qtPrompter};
  brokenApp.mainWindow = &menu;
  open(brokenApp);
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_NE(g.prompter.informs()[0].find("leaves that file as it is"), std::string::npos);
  EXPECT_EQ(box(0)->text(), "Check1");
  click(kMainMenu);
  EXPECT_TRUE(menu.isVisible());
  EXPECT_EQ(g.readText("sounds.txt"), "gunhit01xMachine gun hit\r\n");
  // The session and context are local to this test, so the screen has to go before them and cannot
  // wait for the fixture's destructor.
  delete screen;
}

// Three of the four sounds are marked, hence three messages. The file of engine01 belongs to a
// patch and was never muted, so Clear All must not delete it.
TEST_F(SoundsScreenTest, ClearAllUnmutesOnlyTheTickedSounds) {
  g.write("sounds.txt", "gunhit01xMachine gun hit\r\nengine01-Engine\r\nwind0001xWind\r\nbomb0001xBomb\r\n");
  g.write("..\\data\\simpatch\\engine01.wav", "a sound patch");
  open();
  click(kClearAll);
  EXPECT_EQ(audibles().size(), 3u);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(box(i)->isChecked()) << i;
  EXPECT_FALSE(g.exists(kCopy));
  EXPECT_FALSE(g.exists("..\\data\\simpatch\\wind0001.wav"));
  EXPECT_EQ(g.readText("..\\data\\simpatch\\engine01.wav"), "a sound patch");
}

// The frame's close ends the program; the marks go with every change, so the file
// never says a sound is muted when its copy is gone (or the other way round).
TEST_F(SoundsScreenTest, ClosingByTheFrameEndsTheProgramWithTheMarksWritten) {
  g.write("sounds.txt", "gunhit01xMachine gun hit\r\nengine01-Engine\r\n");
  open();
  QSignalSpy end(screen.data(), &SoundsScreen::endProgram);
  click(box(0));
  // Read straight after the click and before any close, which shows that the change itself stored
  // the mark.
  EXPECT_TRUE(g.readText("sounds.txt").starts_with("gunhit01-Machine gun hit\r\nengine01-Engine\r\n"));
  click(box(1));
  EXPECT_TRUE(g.readText("sounds.txt").starts_with("gunhit01-Machine gun hit\r\nengine01xEngine\r\n"));
  EXPECT_TRUE(g.exists("..\\data\\simpatch\\engine01.wav"));
  screen->close();
  EXPECT_EQ(end.count(), 1);
  EXPECT_FALSE(g.exists(kCopy));
  EXPECT_TRUE(g.readText("sounds.txt").starts_with("gunhit01-Machine gun hit\r\nengine01xEngine\r\n"));
  EXPECT_FALSE(g.exists(kSoundRecordFile));
}

TEST_F(SoundsScreenTest, ANameThatIsAPathIsNeverUsed) {
  // The path is exactly eight characters long, so it fills the name field and reaches the muting
  // code whole.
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
  // Takes back what the fixture set up, so that both marked sounds fail to mute while the screen
  // fills. One message has to name them both.
  g.fs.remove("blank.wav");
  g.write("sounds.txt", "gunhit01xMachine gun hit\r\nwind0001xWind\r\n");
  open();
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_NE(g.prompter.informs()[0].find("gunhit01.wav"), std::string::npos);
  EXPECT_NE(g.prompter.informs()[0].find("wind0001.wav"), std::string::npos);
}

TEST_F(SoundsScreenTest, Help) {
  test::installShipped(g, kSoundsHelpFile);
  open();
  QString shown;
  // Has to come before the click, which blocks until the modal help window is closed.
  test::readNextHelp(shown);
  click(kHelp);
  EXPECT_EQ(shown, qs(shippedHelpText(g.fs, kSoundsHelpFile)));
  EXPECT_TRUE(shown.startsWith("Simulator Sounds\n\nThis screen allows you to mute"));
  EXPECT_TRUE(shown.contains("a patch file for. Pressing 'Clear All'"));
  // What muting does with a patch's file now: kept aside and put back.
  EXPECT_FALSE(shown.contains("blank .wav file and is lost"));
  EXPECT_TRUE(shown.contains("kept aside in the \\Soundbak folder"));
}

}  // namespace
}  // namespace bv
