// Every action of a window done with the keys alone: a list's item picked with the
// arrows counts for its buttons, Enter on an item does what its double-click does,
// hints follow the focus, Tab goes in the screen's reading order, and the journal's
// text can be left.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <filesystem>

#include "campaign/CampaignsTexts.h"
#include "campaign/EditPilot.h"
#include "campaign/ModifyCampaign.h"
#include "campaign/SlotOperations.h"
#include "patches/FileBrowser.h"
#include "shell/qt/windows/EveryWindow.h"
#include "ui/SaveAsRules.h"

namespace bv::test {
namespace {

// The arrows moved through the list until the item with this text is current.
void arrowTo(QListWidget* list, const QString& text) {
  auto found = list->findItems(text, Qt::MatchExactly);
  ASSERT_FALSE(found.isEmpty()) << text.toStdString();
  int row = list->row(found.front());
  for (int guard = 0; list->currentRow() != row && guard < 2 * list->count() + 2; ++guard)
    QTest::keyClick(list, list->currentRow() < row ? Qt::Key_Down : Qt::Key_Up);
  ASSERT_EQ(list->currentRow(), row) << text.toStdString();
}

QStringList texts(QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

QString description(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description); }

TEST_F(EveryWindow, ACampaignSlotOpensFromTheKeys) {
  {
    // Tab into the list selects the slot it marks, so Open takes it.
    Opened o = open("Campaigns");
    auto* list = need<QListWidget>(o.window, "List1");
    tabInto(list);
    ASSERT_TRUE(list->item(0)->isSelected());
    EXPECT_TRUE(need<QListWidget>(o.window, "List4")->isVisibleTo(o.window));  // its patches last in use
    pressByKeys(need<QPushButton>(o.window, "Command1"));
    EXPECT_EQ(static_cast<CampaignsScreen*>(o.window.data())->mode(), CampaignsScreen::Mode::Campaign);
    EXPECT_FALSE(g.exists(slotPatchList(0))) << "Open keeps no copy of the patches in use";
    EXPECT_TRUE(g.prompter.informs().empty());
  }
  // Enter on the slot does what a double-click does: it opens the slot and keeps its
  // copy of the patches in use.
  std::filesystem::create_directories(g.real("pilots\\campgn00"));
  Opened o = open("Campaigns");
  tabInto(need<QListWidget>(o.window, "List1"));
  press(o.window, Qt::Key_Return);
  EXPECT_EQ(static_cast<CampaignsScreen*>(o.window.data())->mode(), CampaignsScreen::Mode::Campaign);
  EXPECT_EQ(g.readText(slotPatchList(0)), "ALPHA\r\n");
}

TEST_F(EveryWindow, EnterOnAVictoryOpensItsNote) {
  CampaignFileBuilder c = modifyCampaignFile();
  c.player.victory(5, 3, 1917, 36);
  g.write(kCampaign, c.build());
  Opened o = open("Campaign");
  auto* victories = need<QListWidget>(o.window, "List2");
  auto* note = need<QGroupBox>(o.window, "Frame1");
  ASSERT_FALSE(note->isVisible());
  tabInto(victories);
  press(o.window, Qt::Key_Return);
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(note->title(), "Victory No. 1: " + victories->item(0)->text());
}

TEST_F(EveryWindow, TheRosterWorksFromTheKeys) {
  Opened o = open("Modify Campaign");
  pressByKeys(need<QPushButton>(o.window, kViewPilots));
  auto* roster = need<QListWidget>(o.window, kRoster);
  auto* victories = need<QListWidget>(o.window, kVictories);
  ASSERT_EQ(roster->count(), 3);
  tabInto(roster);
  EXPECT_EQ(victories->count(), 1) << "the first pilot, Weber, is shown";
  press(o.window, Qt::Key_Down);
  EXPECT_EQ(victories->count(), 0) << "Miller has none";
  press(o.window, Qt::Key_Up);
  // Enter opens Edit Pilot, as a double-click does.
  QString shown;
  onNextModal([&shown](QWidget* w) {
    shown = w->metaObject()->className();
    static_cast<QDialog*>(w)->reject();
  });
  press(o.window, Qt::Key_Return);
  EXPECT_EQ(shown, "bv::EditPilotDialog");
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{kEditPilotNotice});
}

TEST_F(EveryWindow, ThePatchListsAndFilesWorkFromTheKeys) {
  Opened o = open("Patches and Files");
  auto* files = need<QListWidget>(o.window, "File1");
  // A patch picked with the keys shows its subfolders and its files.
  tabInto(need<QListWidget>(o.window, "List1"));
  auto* subfolders = need<QListWidget>(o.window, "List3");
  EXPECT_EQ(texts(subfolders), QStringList{"shellpat"});
  EXPECT_EQ(texts(files), QStringList{"readme.txt"});
  tabInto(subfolders);
  EXPECT_EQ(texts(files), (QStringList{"engine01.wav", "snames.dat"}));

  // A file picked with the arrows is the one Copy As.. copies.
  tabInto(files);
  arrowTo(files, "snames.dat");
  EXPECT_TRUE(need<QLabel>(o.window, "Label2")->text().endsWith("snames.dat"));
  QString proposed;
  onNextModal([&proposed](QWidget* w) {
    proposed = need<QLineEdit>(w, saveAs::kName)->text();
    static_cast<QDialog*>(w)->reject();
  });
  pressByKeys(need<QPushButton>(o.window, "Command6"));
  EXPECT_EQ(proposed, "snames.dat");
  for (const auto& text : g.prompter.informs()) EXPECT_NE(text, kSelectFileFirst);

  // Enter does what a double-click does: the data decoded, the sound played.
  tabInto(files);
  arrowTo(files, "snames.dat");
  press(o.window, Qt::Key_Return);
  EXPECT_TRUE(need<QListWidget>(o.window, "List4")->isVisible());
  arrowTo(files, "engine01.wav");
  press(o.window, Qt::Key_Return);
  ASSERT_EQ(g.launcher.played.size(), 1u);
  EXPECT_TRUE(QString::fromStdString(g.launcher.played[0]).endsWith("engine01.wav"));
}

TEST_F(EveryWindow, PatchesTabGoesThroughEachFrameInTurn) {
  Opened o = open("Patches and Files");
  tabInto(need<QListWidget>(o.window, "List1"));
  for (const char* next : {"Command1", "List2", "Command2", "List3", "Dir1"}) {
    press(o.window, Qt::Key_Tab);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), next);
  }
}

TEST_F(EveryWindow, SaveAsListsWorkFromTheKeys) {
  QTemporaryDir folder;
  for (const char* f : {"a.bmp", "b.bmp"}) {
    QFile file(folder.filePath(f));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QDir(folder.path()).mkdir("maps"));
  SaveAsDialog d(g.session, {"Save Map Image", "*.bmp", folder.path(), "new.bmp", ""});
  d.show();
  auto* name = need<QLineEdit>(&d, saveAs::kName);
  auto* files = need<QListWidget>(&d, saveAs::kFiles);
  // Tab through the list keeps the name typed; a file picked with the arrows gives its name.
  tabInto(files);
  EXPECT_EQ(name->text(), "new.bmp");
  press(&d, Qt::Key_Down);
  EXPECT_EQ(name->text(), "b.bmp");
  press(&d, Qt::Key_Up);
  EXPECT_EQ(name->text(), "a.bmp");

  // Enter on a folder opens it, and goes no further: the dialog stays.
  auto* dirs = need<QListWidget>(&d, saveAs::kFolders);
  tabInto(dirs);
  arrowTo(dirs, dirs->item(dirs->count() - 1)->text());
  ASSERT_EQ(dirs->currentItem()->text().trimmed(), "maps");
  press(&d, Qt::Key_Return);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(QDir(QDir::fromNativeSeparators(d.folder())).dirName(), "maps");

  // Enter on a file does what its double-click does: that name, and OK.
  d.setFolder(folder.path());
  tabInto(files);
  arrowTo(files, "b.bmp");
  g.prompter.expectQuestion(kOverwriteQuestion, true);
  press(&d, Qt::Key_Return);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.QDialog::result(), QDialog::Accepted);
  EXPECT_EQ(d.result().name, "b.bmp");
}

TEST_F(EveryWindow, HintsFollowTheFocusAndDescribeTheirButtons) {
  {
    Opened o = open("Campaign");
    auto* bar = need<QLabel>(o.window, "Label6");
    auto* next = need<QPushButton>(o.window, "Command6");
    tabInto(next);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->text(), kHintNextEvent);
    EXPECT_EQ(description(next), kHintNextEvent);
    tabInto(need<QPushButton>(o.window, "Command10"));  // "Journal" has none
    EXPECT_FALSE(bar->isVisible());
  }
  Opened o = open("Modify Campaign");
  auto* bar = need<QLabel>(o.window, kStatusBar);
  auto* changeDate = need<QPushButton>(o.window, kChangeDate);
  QString hint = qs(modifyHintText(g.session, ModifyHint::ChangeDate));
  EXPECT_EQ(description(changeDate), hint);
  tabInto(changeDate);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->text(), hint);
  tabInto(need<QPushButton>(o.window, kCampaignMenu));
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(EveryWindow, CtrlTabLeavesTheJournalAndTheFrameAsksForItsEntry) {
  Opened o = open("Journal");
  auto* text = need<QPlainTextEdit>(o.window, "Text1");
  ASSERT_TRUE(text->hasFocus());
  QTest::keyClicks(text, "Dear diary");
  QTest::keyClick(text, Qt::Key_Tab);  // a tab typed, as in any entry
  EXPECT_TRUE(text->hasFocus());
  EXPECT_TRUE(text->toPlainText().contains("Dear diary\t"));
  QString before = text->toPlainText();
  QTest::keyClick(text, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_FALSE(text->hasFocus());
  tabInto(text);
  QTest::keyClick(text, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(text->hasFocus());
  EXPECT_EQ(text->toPlainText(), before);

  // Closed by its frame with the entry unsaved: the journal's own question; No stays.
  g.prompter.expectQuestion("Close without saving?", false);
  EXPECT_FALSE(o.window->close());
  EXPECT_TRUE(o.window->isVisible());
  EXPECT_EQ(text->toPlainText(), before);
  g.prompter.expectQuestion("Close without saving?", true);
  EXPECT_TRUE(o.window->close());
}

TEST_F(EveryWindow, ReturnOnCampaignsOpensItAndHidesTheMenu) {
  wireCampaign(app);
  Opened o = open("Main Menu");
  auto* campaigns = need<QPushButton>(o.window, mainMenu::kCampaigns);
  tabInto(campaigns);
  QTest::keyClick(campaigns, Qt::Key_Return);
  EXPECT_FALSE(menu.isVisible());
  QWidget* shown = visibleTopLevel("bv::CampaignsScreen");
  ASSERT_TRUE(shown);
  delete shown;
}

}  // namespace
}  // namespace bv::test
