/*
 * Drives the music dialog through real mouse clicks and checks which files end up in shellsnd,
 * what the player is told and what the caption says. The dialog runs modally, so a test hands over
 * its clicks as a callback first and then blocks until the dialog is closed. Music sets are plain
 * folders below the program folder, written before the dialog opens. Messages normally land in the
 * recording prompter of the game folder; the caption tests use real message boxes instead, because
 * they look at the dialog while a message is up.
 */
#include "settings/qt/MusicDialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "settings/SettingsHelp.h"
#include "ui/HelpFiles.h"
#include "settings/ShellMusic.h"
#include "ui/qt/AppContext.h"
#include "shell/qt/MainWindow.h"
#include "ui/qt/QtPrompter.h"
#include "support/GameFolder.h"
#include "support/qt/Widgets.h"

namespace bv {
namespace {

using test::need;

// The members depend on each other in the order they are declared: app refers to the session in g
// and to qtPrompter, and menu refers to app. Destruction runs the other way round, so keep this
// order.
struct MusicDialogTest : ::testing::Test {
  // The window's controls by what they are: their objectNames, the window's own names.
  static constexpr const char* kOk = "Command9";
  static constexpr const char* kHelp = "Command1";
  static constexpr const char* kCancel = "Command2";
  static constexpr const char* kNote = "Label1";
  static constexpr const char* kRedBaron = "Option1";
  static constexpr const char* kBritish = "Option3";
  static constexpr const char* kFrench = "Option4";
  static constexpr const char* kGerman = "Option5";

  // Each game file holds "game " and its own name, so a later check can tell an untouched file
  // from a copied one and from a mix-up between two files.
  MusicDialogTest() {
    for (const char* n : kShellMusicFiles) g.write(std::string("..\\shellsnd\\") + n, std::string("game ") + n);
  }
  std::string game(const char* name) { return g.readText(std::string("..\\shellsnd\\") + name); }
  // Opens the dialog modally and lets `act` work on it.
  void run(std::function<void(QWidget*)> act) {
    // Must be set up before exec(), which does not return until the dialog closes. The callback
    // therefore has to close the dialog itself, or the test hangs.
    test::onNextModal(act);
    MusicDialog dialog(app, &menu);
    dialog.exec();
  }
  void click(QWidget* dialog, const char* name) {
    // A point near the left edge hits the circle of a radio button. The middle of a wide one can
    // lie outside its circle and caption, where a click does nothing.
    QTest::mouseClick(need<QAbstractButton>(dialog, name), Qt::LeftButton, {}, QPoint(8, 10));
  }

  test::GameFolder g;
  QtPrompter qtPrompter;
  AppContext app{g.session, qtPrompter};
  MainWindow menu{app};
};

// One music file is enough to offer a set, whatever the case of its extension, while a folder with
// only a text file offers nothing. Just the files found in the set are copied, so menu2.wav and
// debrief.wav keep the game's own music.
TEST_F(MusicDialogTest, AFolderWithOnlyAnUpperCaseWavOffersItsSet) {
  g.write("german\\menu1.WAV", "german menu");
  g.write("french\\notes.txt", "not music");
  run([&](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Music Source");
    EXPECT_EQ(need<QLabel>(d, kNote)->text(),
              "Note: To avoid file access conflicts please exit Red Baron before pressing \"OK\"");
    for (const auto& info : musicSources())
      EXPECT_EQ(need<QRadioButton>(d, info.option)->isEnabled(), info.source == MusicSource::German) << info.option;
    click(d, kGerman);
    click(d, kOk);
  });
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{"German music copied"});
  EXPECT_EQ(game("menu1.wav"), "german menu");
  EXPECT_EQ(game("menu2.wav"), "game menu2.wav");
  EXPECT_EQ(game("debrief.wav"), "game debrief.wav");
}

// With no button to choose, OK must neither copy nor report anything.
TEST_F(MusicDialogTest, WithNoMusicAnywhereOkOnlyCloses) {
  run([&](QWidget* d) {
    for (const auto& info : musicSources()) EXPECT_FALSE(need<QRadioButton>(d, info.option)->isEnabled());
    click(d, kOk);
  });
  EXPECT_TRUE(g.prompter.informs().empty());
  EXPECT_EQ(game("menu1.wav"), "game menu1.wav");
}

// Choosing a source has no effect by itself; the copying waits for OK.
TEST_F(MusicDialogTest, CancelCopiesNothing) {
  g.write("british\\menu1.wav", "british menu");
  run([&](QWidget* d) {
    click(d, kBritish);
    click(d, kCancel);
  });
  EXPECT_TRUE(g.prompter.events().empty());
  EXPECT_EQ(game("menu1.wav"), "game menu1.wav");
}

TEST_F(MusicDialogTest, AReadOnlyGameFileIsReplaced) {
  namespace fs = std::filesystem;
  // Taking away all three write permissions makes the target read-only, so a plain overwrite could
  // fail. The loop at the end covers menu2.wav along with the rest of the set.
  fs::permissions(g.real("..\\shellsnd\\menu2.wav"), fs::perms::owner_write | fs::perms::group_write |
                                                          fs::perms::others_write, fs::perm_options::remove);
  for (const char* n : kShellMusicFiles) g.write(std::string("french\\") + n, std::string("french ") + n);
  run([&](QWidget* d) {
    click(d, kFrench);
    click(d, kOk);
  });
  for (const char* n : kShellMusicFiles) EXPECT_EQ(game(n), std::string("french ") + n);
}

// With the real message boxes: what the dialog's caption says while each message shows.
struct MusicCaptionRow {
  const char* name;
  // The objectName of the radio button to click.
  const char* option;
  // Where the music set lies, relative to the program folder.
  const char* folder;
  const char* message;
  const char* caption;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const MusicCaptionRow& row, std::ostream* os) { *os << row.name; }

class MusicDialogCaption : public MusicDialogTest, public ::testing::WithParamInterface<MusicCaptionRow> {};

TEST_P(MusicDialogCaption, WhileTheMessageShows) {
  const auto& row = GetParam();
  // A session of its own, because the one in g records messages without showing them. Only a real
  // box leaves the dialog open behind it for its caption to be read.
  Session session(g.fs, qtPrompter, g.launcher);
  AppContext realApp{session, qtPrompter};
  g.write(std::string(row.folder) + "\\menu3.wav", "other menu");
  QString caption, message;
  test::onNextModal([&](QWidget* d) {
    click(d, row.option);
    // Set up before OK is clicked, since that click runs the message box's own loop and returns
    // only after the box has been accepted.
    test::onNextModal([&, d](QWidget* box) {
      caption = d->windowTitle();
      message = qobject_cast<QMessageBox*>(box) ? qobject_cast<QMessageBox*>(box)->text() : QString();
      qobject_cast<QDialog*>(box)->accept();
    });
    click(d, kOk);
  });
  MusicDialog dialog(realApp, &menu);
  dialog.exec();
  EXPECT_EQ(message, row.message);
  EXPECT_EQ(caption, row.caption);
  // A caption changed for the copying must be put back once the message is gone.
  EXPECT_EQ(dialog.windowTitle(), "Music Source");
  EXPECT_EQ(game("menu3.wav"), "other menu");
}

// The names become part of the test names, which allow letters, digits and underscores only, hence
// "RedBaron" in one word. The two rows differ in caption: a national set shows "Copying Files",
// the restored backup keeps "Music Source".
INSTANTIATE_TEST_SUITE_P(
    MusicDialogCaption, MusicDialogCaption,
    ::testing::Values(MusicCaptionRow{"German", MusicDialogTest::kGerman, "german", "German music copied", "Copying Files"},
                      MusicCaptionRow{"RedBaron", MusicDialogTest::kRedBaron, "rbbackup\\shellsnd", "Backup Red Baron music restored",
                                      "Music Source"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicDialogTest, Help) {
  test::installShipped(g, kMusicHelpFile);
  QString shown;
  run([&](QWidget* d) {
    test::onNextModal([&](QWidget* help) {
      shown = need<QPlainTextEdit>(help, test::helpWindow::kText)->toPlainText();
      QTest::mouseClick(need<QPushButton>(help, test::helpWindow::kOk), Qt::LeftButton);
      // Closing the help leaves the dialog open, and exec() would then never return. The reject is
      // queued because at this point the help window is still running on top of the dialog.
      QTimer::singleShot(0, d, [d] { qobject_cast<QDialog*>(d)->reject(); });
    });
    click(d, kHelp);
  });
  const std::string folder = g.fs.programFolder().string();
  EXPECT_EQ(shown, qs(shippedHelpText(g.fs, kMusicHelpFile)));
  // The placeholder in the shipped text must have been replaced by the real program folder.
  EXPECT_FALSE(shown.contains(kProgramFolderMark));
  EXPECT_TRUE(shown.contains(qs("subdirectories found in " + folder + ".\n\n")));
  EXPECT_TRUE(shown.contains("If there are  'greyed out' buttons"));
}

// Does not use run(), because here the menu creates the dialog. The click on the menu button
// returns only after Cancel, so the menu's visibility has to be noted inside the callback.
TEST_F(MusicDialogTest, TheMainMenuButtonOpensItModally) {
  app.mainWindow = &menu;
  wireSettings(app);
  menu.show();
  auto* button = need<QPushButton>(&menu, test::mainMenu::kShellMusic);
  ASSERT_TRUE(button->isEnabled());
  bool menuVisible = false;
  test::onNextModal([&](QWidget* d) {
    menuVisible = menu.isVisible();
    EXPECT_EQ(d->objectName(), "MusicDialog");
    click(d, kCancel);
  });
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(menuVisible);
}

}  // namespace
}  // namespace bv
