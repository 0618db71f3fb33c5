#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "core/Lines.h"
#include "patches/Backup.h"
#include "patches/FileBrowser.h"
#include "patches/PatchFiles.h"
#include "patches/PatchManager.h"
#include "patches/qt/PatchesScreen.h"
#include "ui/HelpFiles.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/HelpWindow.h"
#include "shell/qt/MainWindow.h"
#include "ui/qt/QtPrompter.h"
#include "support/GameFolder.h"
#include "support/qt/Widgets.h"

namespace bv::test {
namespace {

// A names file: 100-byte header, 256 records of 41 bytes (+0 id, +4 name).
Bytes namesFile(int id, const std::string& name) {
  // The size is 100 + 256 * 41 = 10596 bytes. Only the first record is filled: it starts at 100,
  // right after the header, so its name goes to 104. The other 255 records stay zero.
  Bytes b(100 + 256 * 41, 0);
  putU16(b, 100, static_cast<std::uint16_t>(id));
  putText(b, 104, name);
  return b;
}

class PatchesScreenTest : public ::testing::Test {
 protected:
  // The screen's controls by what they are: their objectNames, the window's own names.
  static constexpr const char* kAdd = "Command1";
  static constexpr const char* kRemove = "Command2";
  static constexpr const char* kBackup = "Command3";
  static constexpr const char* kRestore = "Command4";
  static constexpr const char* kSaveFileList = "Command5";
  static constexpr const char* kCopyAs = "Command6";
  static constexpr const char* kDeleteFile = "Command7";
  static constexpr const char* kHelp = "Command8";
  static constexpr const char* kMainMenu = "Command9";
  static constexpr const char* kAvailable = "List1";
  static constexpr const char* kInUse = "List2";
  static constexpr const char* kSubfolders = "List3";
  static constexpr const char* kDecodedData = "List4";
  static constexpr const char* kFolders = "Dir1";
  static constexpr const char* kFiles = "File1";
  static constexpr const char* kFileInfo = "Label1";
  static constexpr const char* kSelectedFile = "Label2";
  static constexpr const char* kFolderShown = "Label3";
  static constexpr const char* kFileText = "Text1";
  static constexpr const char* kPicture = "Picture1";

  // The files are chosen to work together: the picture's name ends in 02, snames.dat names id 2,
  // and sounds.txt describes engine01, so the viewer test can follow a name from one file into the
  // description of another. The backup flag is set before a screen opens because the Restore
  // button depends on it.
  PatchesScreenTest() {
    g.session.prefs.backupsPerformed = true;
    g.write("patches\\ALPHA\\shellpat\\030A0002.bmp", "not really a picture");
    g.write("patches\\ALPHA\\shellpat\\snames.dat", namesFile(2, "Jasta 2"));
    g.write("patches\\ALPHA\\shellpat\\pnames.dat", namesFile(0x0002, "Fokker"));
    g.write("patches\\ALPHA\\shellpat\\engine01.wav", "RIFF");
    g.write("patches\\ALPHA\\readme.txt", "Alpha skins\r\n");
    g.write("patches\\BETA\\shellpat\\030A0002.bmp", "beta");
    g.write("sounds.txt", "engine01-Engine, idle\r\n");
  }

  // Replaces endProgram before the window is shown, so that closing the screen raises a counter
  // instead of ending the test run. The handler captures the fixture, so a screen must not outlive
  // it; the tests hold theirs in local pointers.
  std::unique_ptr<PatchesScreen> open() {
    auto s = std::make_unique<PatchesScreen>(app);
    s->endProgram = [this] { ++ended; };
    s->show();
    return s;
  }
  // Throws when the row is absent, so a test stops with the missing text named instead of going on
  // with a null item. The match is exact and case-sensitive.
  QListWidgetItem* item(QWidget* w, const char* list, const QString& text) {
    auto found = need<QListWidget>(w, list)->findItems(text, Qt::MatchExactly);
    if (found.isEmpty()) throw std::runtime_error("no item " + text.toStdString());
    return found.front();
  }
  void click(QWidget* w, const char* list, const QString& text) {
    auto* l = need<QListWidget>(w, list);
    auto* i = item(w, list, text);
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list widget itself.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(i).center());
  }
  void doubleClick(QWidget* w, const char* list, const QString& text) {
    auto* l = need<QListWidget>(w, list);
    // The point is worked out before the first click. That click may refill the list and delete
    // the item, so nothing may read the item after it.
    QPoint at = l->visualItemRect(item(w, list, text)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
  }
  void press(QWidget* w, const char* button) { QTest::mouseClick(need<QPushButton>(w, button), Qt::LeftButton); }
  QStringList items(QWidget* w, const char* list) {
    QStringList out;
    auto* l = need<QListWidget>(w, list);
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
  }

  // Order matters here: app is built from the session in g and from qtPrompter, so both must be
  // declared before it and are destroyed after it.
  GameFolder g;
  QtPrompter qtPrompter;
  AppContext app{g.session, qtPrompter};
  int ended = 0;
};

TEST_F(PatchesScreenTest, OpensWithBothListsAndRestoreByTheBackupFlag) {
  // Of these four lines only BETA is expected in the in-use list. The blank lines are dropped, and
  // so is the last one, which has no line end and names no patch folder.
  g.write("ptchlist.txt", "\r\nBETA\r\n\r\nhalf");
  g.session.prefs.backupsPerformed = false;
  auto s = open();
  EXPECT_EQ(s->windowTitle(), "Red Baron II Brevant - Patches and Files");
  EXPECT_EQ(items(s.get(), kAvailable), (QStringList{"ALPHA", "BETA"}));
  EXPECT_EQ(items(s.get(), kInUse), QStringList{"BETA"});
  EXPECT_FALSE(need<QPushButton>(s.get(), kRestore)->isEnabled());
  EXPECT_EQ(need<QLabel>(s.get(), kFolderShown)->text(), qs(g.fs.nativePath("..")));

  g.prompter.expectQuestion(kBackupQuestion, true);
  press(s.get(), kBackup);
  EXPECT_TRUE(need<QPushButton>(s.get(), kRestore)->isEnabled());
  // The flag must reach the preferences file as well as the button, or Restore would be disabled
  // again at the next start.
  EXPECT_EQ(readLines(g.fs, "bvprefs.txt").front(), "BackupsPerformed=Yes");
}

// A screen with less room than the page (a large scale factor) gets a window that fits
// and a page that scrolls to whatever takes the focus, by Tab or otherwise.
TEST_F(PatchesScreenTest, WithLessRoomThePageScrollsToTheFocusedControl) {
  auto s = open();
  // Keyboard focus is given only to widgets of an active window, so the focus checks below would
  // mean nothing before this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
  // The smaller of the two sizes counts in each direction: with 1024 by 560 available, the window
  // is expected to be 800 by 560.
  EXPECT_EQ(s->size(), QSize(800, 600).boundedTo(s->screen()->availableGeometry().size()));
  auto* mainMenu = need<QPushButton>(s.get(), kMainMenu);
  auto* available = need<QListWidget>(s.get(), kAvailable);
  // True only if the whole control is in view: one clipped at an edge has a visible region smaller
  // than its own size.
  auto shown = [&](QWidget* w) { return w->visibleRegion().boundingRect().size() == w->size(); };
  EXPECT_TRUE(shown(mainMenu));

  s->setFixedSize(400, 300);
  available->setFocus();
  // Lets pending layout and scroll events run before the visible regions are measured.
  QApplication::processEvents();
  EXPECT_TRUE(shown(available));
  EXPECT_FALSE(shown(mainMenu));  // bottom right, out of the view
  mainMenu->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(shown(mainMenu));
  EXPECT_FALSE(shown(available));
  // Back round by Tab to the first list: the page follows.
  for (int i = 0; i < 40 && QApplication::focusWidget() != available; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // The loop gives up after 40 presses, so a Tab order that never gets back to the first list
  // fails here instead of hanging.
  ASSERT_EQ(QApplication::focusWidget(), available);
  EXPECT_TRUE(shown(available));
}

TEST_F(PatchesScreenTest, AddAndRemoveThroughTheLists) {
  auto s = open();
  // With nothing selected, each button gives its own message and asks no question.
  press(s.get(), kAdd);
  press(s.get(), kRemove);
  EXPECT_EQ(g.prompter.informs(), (std::vector<std::string>{kSelectPatchToAdd, kSelectPatchToRemove}));

  // Both patches hold 030A0002.bmp, so the order decides the result: BETA comes second and its
  // copy must be the one in the game folder.
  for (const char* p : {"ALPHA", "BETA"}) {
    click(s.get(), kAvailable, p);
    g.prompter.expectQuestion(addQuestion(g.session, p), true);
    press(s.get(), kAdd);
  }
  EXPECT_EQ(items(s.get(), kInUse), (QStringList{"ALPHA", "BETA"}));
  EXPECT_EQ(g.readText("..\\data\\shellpat\\030A0002.bmp"), "beta");
  // The details shown with the last question must say whose copy is about to be replaced, not just
  // that a file exists.
  EXPECT_NE(g.prompter.details().back().find("030A0002.bmp: replaces the copy from patch ALPHA"), std::string::npos);
  EXPECT_FALSE(need<QLabel>(s.get(), kPicture)->isVisible());

  click(s.get(), kInUse, "BETA");
  g.prompter.expectQuestion(kRemoveQuestion, true);
  press(s.get(), kRemove);
  EXPECT_EQ(items(s.get(), kInUse), QStringList{"ALPHA"});
  // Removing the upper patch brings back ALPHA's copy of the shared picture, and the list on disk
  // shrinks to match.
  EXPECT_EQ(g.readText("..\\data\\shellpat\\030A0002.bmp"), "not really a picture");
  EXPECT_EQ(g.readText("ptchlist.txt"), "ALPHA\r\n");
}

// Names that look like markup are shown as their characters; a folder whose name
// holds a line break is named (spelled out) on opening and not offered.
TEST_F(PatchesScreenTest, NamesFromFoldersAreShownAsTheyStand) {
  g.write("patches\\<b>x\\<font size=1>.txt", "<i>text</i>\r\n");
  // Made directly on the real path. Such names, like those with angle brackets, need a file system
  // that accepts them, which Windows does not.
  std::filesystem::create_directories(g.real("patches") / "two\nlines");
  auto s = open();
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{unusablePatchFoldersText(g.fs, {"two\nlines"})});
  // The line break appears as <LF>, so the folder's name stays on one line of the message.
  EXPECT_NE(g.prompter.informs()[0].find("\ntwo<LF>lines"), std::string::npos);
  EXPECT_EQ(items(s.get(), kAvailable), (QStringList{"<b>x", "ALPHA", "BETA"}));

  click(s.get(), kAvailable, "<b>x");
  click(s.get(), kFiles, "<font size=1>.txt");
  auto* selected = need<QLabel>(s.get(), kSelectedFile);
  EXPECT_EQ(selected->textFormat(), Qt::PlainText);
  EXPECT_TRUE(selected->text().endsWith("<font size=1>.txt"));
  // A tooltip has no plain-text setting like the label's and treats text that looks like markup as
  // rich text, so the name must be escaped there.
  EXPECT_FALSE(selected->toolTip().contains("<font size=1>"));  // escaped: shown, not obeyed
  EXPECT_TRUE(selected->toolTip().contains("&lt;font size=1&gt;.txt"));
  // The editor gives back a plain newline for the file's CR LF, while the copy installed below
  // must keep both bytes.
  EXPECT_EQ(need<QPlainTextEdit>(s.get(), kFileText)->toPlainText(), "<i>text</i>\n");

  g.prompter.expectQuestion(addQuestion(g.session, "<b>x"), true);
  press(s.get(), kAdd);
  EXPECT_EQ(items(s.get(), kInUse), QStringList{"<b>x"});
  EXPECT_EQ(g.readText("..\\data\\<font size=1>.txt"), "<i>text</i>\r\n");
}

TEST_F(PatchesScreenTest, BrowsesAPatchAndItsSubfolders) {
  auto s = open();
  click(s.get(), kAvailable, "ALPHA");
  EXPECT_EQ(items(s.get(), kSubfolders), QStringList{"shellpat"});
  EXPECT_EQ(items(s.get(), kFolders), (QStringList{"..", "shellpat"}));
  EXPECT_EQ(items(s.get(), kFiles), QStringList{"readme.txt"});
  // A single click here lists the subfolder's files, yet the directory list stays at the patch and
  // only marks the folder. The double click further down really enters it, after which only the
  // way up is left to show.
  click(s.get(), kSubfolders, "shellpat");
  EXPECT_EQ(items(s.get(), kFiles), (QStringList{"030A0002.bmp", "engine01.wav", "pnames.dat", "snames.dat"}));
  EXPECT_EQ(need<QListWidget>(s.get(), kFolders)->currentItem()->text(), "shellpat");

  press(s.get(), kSaveFileList);
  // The saved list has just the names of the files shown, one to a line and without their folder.
  EXPECT_EQ(g.readText("temp.txt"), "030A0002.bmp\r\nengine01.wav\r\npnames.dat\r\nsnames.dat\r\n");

  // Into a folder and back up again through the directory list.
  doubleClick(s.get(), kFolders, "shellpat");
  EXPECT_EQ(items(s.get(), kFolders), QStringList{".."});
  doubleClick(s.get(), kFolders, "..");
  EXPECT_EQ(items(s.get(), kFiles), QStringList{"readme.txt"});
}

TEST_F(PatchesScreenTest, ViewersDescribeDecodeAndPlay) {
  auto s = open();
  click(s.get(), kAvailable, "ALPHA");
  auto* info = need<QLabel>(s.get(), kFileInfo);
  auto* decoded = need<QListWidget>(s.get(), kDecodedData);

  click(s.get(), kFiles, "readme.txt");
  EXPECT_TRUE(need<QPlainTextEdit>(s.get(), kFileText)->isVisible());
  EXPECT_EQ(need<QPlainTextEdit>(s.get(), kFileText)->toPlainText(), "Alpha skins\n");

  click(s.get(), kSubfolders, "shellpat");
  click(s.get(), kFiles, "030A0002.bmp");
  EXPECT_TRUE(need<QLabel>(s.get(), kPicture)->isVisible());
  EXPECT_FALSE(need<QPlainTextEdit>(s.get(), kFileText)->isVisible());
  // With no names file opened yet, the squadron can only be given by its number, the 02 that ends
  // the file name.
  EXPECT_EQ(info->text(), "Fokker Dr1 Fuselage   02");

  // Double-clicking snames.dat does more than list its records: its names are kept, and the same
  // picture is then described with Jasta 2 in place of 02. Selecting the picture hides the decoded
  // list again.
  doubleClick(s.get(), kFiles, "snames.dat");
  EXPECT_TRUE(decoded->isVisible());
  EXPECT_EQ(decoded->item(0)->text(), "02 Jasta 2");
  click(s.get(), kFiles, "030A0002.bmp");
  EXPECT_EQ(info->text(), "Fokker Dr1 Fuselage   Jasta 2");
  EXPECT_FALSE(decoded->isVisible());

  doubleClick(s.get(), kFiles, "pnames.dat");
  // Ids from this file are written with four digits, where the squadron list above uses two.
  EXPECT_EQ(decoded->item(0)->text(), "0002 Fokker");
  click(s.get(), kFiles, "030A0002.bmp");
  // Opening pnames.dat takes the place of the squadron names, so the description falls back to the
  // bare number.
  EXPECT_EQ(info->text(), "Fokker Dr1 Fuselage   02");

  QString wav = qs(g.fs.nativePath("patches\\ALPHA\\shellpat\\engine01.wav"));
  click(s.get(), kFiles, "engine01.wav");
  // The description is what follows the dash in the engine01 line of sounds.txt, put after the
  // full path.
  EXPECT_EQ(info->text(), wav + ": Engine, idle");
  EXPECT_EQ(need<QLabel>(s.get(), kSelectedFile)->text(), wav);
  // Selecting a sound must stay silent; only the double click plays it.
  EXPECT_TRUE(g.launcher.played.empty());
  doubleClick(s.get(), kFiles, "engine01.wav");
  EXPECT_EQ(g.launcher.played, std::vector<std::string>{us(wav)});
}

TEST_F(PatchesScreenTest, DeleteRemovesOnlyTheSelectedFileAfterYes) {
  auto s = open();
  press(s.get(), kDeleteFile);
  press(s.get(), kCopyAs);
  // Neither button may act, or ask anything, without a selected file.
  EXPECT_EQ(g.prompter.informs(), (std::vector<std::string>{kSelectFileFirst, kSelectFileFirst}));

  click(s.get(), kAvailable, "ALPHA");
  click(s.get(), kSubfolders, "shellpat");
  click(s.get(), kFiles, "engine01.wav");
  std::string shown = g.fs.nativePath("patches\\ALPHA\\shellpat\\engine01.wav");
  g.prompter.expectQuestion(deleteFileQuestion(shown), false);
  press(s.get(), kDeleteFile);
  // After a No the file must still be there. It also stays selected, since the next press asks
  // about it without another click.
  EXPECT_TRUE(g.exists("patches\\ALPHA\\shellpat\\engine01.wav"));

  g.prompter.expectQuestion(deleteFileQuestion(shown), true);
  press(s.get(), kDeleteFile);
  EXPECT_EQ(g.prompter.events().back(), "ask[Delete Campaign]: " + deleteFileQuestion(shown));
  EXPECT_FALSE(g.exists("patches\\ALPHA\\shellpat\\engine01.wav"));
  EXPECT_EQ(items(s.get(), kFiles), (QStringList{"030A0002.bmp", "pnames.dat", "snames.dat"}));
  EXPECT_TRUE(g.exists("patches\\ALPHA\\shellpat\\snames.dat"));
  // The label is cleared with the deletion, so it no longer names a file that is gone.
  EXPECT_EQ(need<QLabel>(s.get(), kSelectedFile)->text(), "");
}

TEST_F(PatchesScreenTest, CopyAsSavesUnderTheChosenName) {
  auto s = open();
  click(s.get(), kAvailable, "ALPHA");
  click(s.get(), kFiles, "readme.txt");
  QString mode, proposed;
  // The dialog runs its own event loop inside the click on Copy As, so the code that fills it in
  // has to be in place first.
  onNextModal([&](QWidget* d) {
    mode = d->findChild<QWidget*>(saveAs::kFrame)->property("title").toString();
    auto* name = need<QLineEdit>(d, saveAs::kName);
    proposed = name->text();
    // Typing replaces selected text; without this, the new name would be mixed into the proposed
    // one.
    name->selectAll();
    QTest::keyClicks(name, "copy.txt");
    QTest::mouseClick(need<QPushButton>(d, saveAs::kOk), Qt::LeftButton);
  });
  press(s.get(), kCopyAs);
  EXPECT_EQ(mode, "Save As...");
  EXPECT_EQ(proposed, "readme.txt");
  // Only a bare name was typed, so the copy goes into the folder being browsed, beside its source,
  // and the file list is refreshed to show it.
  EXPECT_EQ(g.readText("patches\\ALPHA\\copy.txt"), "Alpha skins\r\n");
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{"File saved to " + g.fs.nativePath("patches\\ALPHA\\copy.txt")});
  EXPECT_EQ(items(s.get(), kFiles), (QStringList{"copy.txt", "readme.txt"}));
  EXPECT_EQ(need<QLabel>(s.get(), kSelectedFile)->text(), "");
}

TEST_F(PatchesScreenTest, HelpMainMenuAndClosing) {
  MainWindow menu(app);
  app.mainWindow = &menu;
  installShipped(g, kPatchesHelpFile);
  auto s = open();
  QString help;
  test::readNextHelp(help);
  press(s.get(), kHelp);
  EXPECT_EQ(help, qs(shippedHelpText(g.fs, kPatchesHelpFile)));
  EXPECT_TRUE(help.startsWith("This screen allows you to add customised 'patches' to Red Baron II"));

  press(s.get(), kMainMenu);
  EXPECT_TRUE(menu.isVisible());
  EXPECT_FALSE(s->isVisible());
  // Going back to the menu hides the screen without ending the program; closing the window, as
  // below, does end it.
  EXPECT_EQ(ended, 0);

  auto other = open();
  other->close();  // the close box
  EXPECT_EQ(ended, 1);
}

TEST_F(PatchesScreenTest, HelpWithoutItsFileSaysWhichFileIsMissing) {
  auto s = open();
  QString help;
  test::readNextHelp(help);
  press(s.get(), kHelp);
  EXPECT_TRUE(help.startsWith("No patches-help.txt file found.")) << help.toStdString();
  // Asking for help must not create the absent file.
  EXPECT_FALSE(g.exists(kPatchesHelpFile));
}

TEST_F(PatchesScreenTest, MainMenuButtonOpensTheScreen) {
  MainWindow menu(app);
  app.mainWindow = &menu;
  wirePatches(app);
  menu.show();
  ASSERT_TRUE(menu.patchesButton()->isEnabled());
  QTest::mouseClick(menu.patchesButton(), Qt::LeftButton);
  // The menu created the screen itself, so the test has to look it up among the visible windows by
  // class name.
  auto* screen = qobject_cast<PatchesScreen*>(visibleTopLevel("bv::PatchesScreen"));
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(menu.isVisible());
  // This screen did not come from open() and still has its real handler, which is removed so that
  // closing it does not end the test program.
  screen->endProgram = nullptr;
  screen->close();
}

}  // namespace
}  // namespace bv::test
