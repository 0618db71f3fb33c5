/*
 * Drives the save-as dialog over a test game folder. Tests either build the dialog themselves or
 * go through choose(), which arms the answer for the next modal window and then blocks in
 * askFileName until the dialog closes. Overwrite questions and messages go to the game folder's
 * recording prompter, so they are queued and read there instead of being clicked in message boxes.
 */
#include "ui/qt/SaveAsDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QTest>

#include "ui/SaveAsRules.h"
#include "support/GameFolder.h"
#include "support/qt/Widgets.h"

namespace bv {
namespace {

using test::need;

QString mapsFolder(const test::GameFolder& g) { return QString::fromStdString((g.programDir() / "maps").string()); }

// Sends real key presses, so the name box filters them as it would a user's typing; clear() first
// removes any earlier name.
void typeName(QWidget* d, const QString& name) {
  auto* box = need<QLineEdit>(d, test::saveAs::kName);
  box->clear();
  QTest::keyClicks(box, name);
}

void clickOk(QWidget* d) { QTest::mouseClick(need<QPushButton>(d, test::saveAs::kOk), Qt::LeftButton); }

struct SaveAsFixture : ::testing::Test {
  // Three different extensions, so that the "*.bmp" pattern lists map1.bmp alone.
  SaveAsFixture() {
    g.write("maps\\map1.bmp", "BM");
    g.write("maps\\old.dat", "x");
    g.write("maps\\notes.txt", "x");
  }
  // The callback must be armed before the blocking call, and it must leave the dialog closed, or
  // askFileName does not return.
  SaveAsResult choose(const SaveAsRequest& r, std::function<void(QWidget*)> act) {
    test::onNextModal(std::move(act));
    return askFileName(g.session, nullptr, r);
  }
  test::GameFolder g;
};

TEST_F(SaveAsFixture, ShowsModeFolderAndFilteredFiles) {
  SaveAsDialog d(g.session, {"Load Map Image", "*.bmp", mapsFolder(g), "", ""});
  EXPECT_EQ(d.windowTitle(), "Red Baron II Brevant");
  EXPECT_EQ(need<QGroupBox>(&d, test::saveAs::kFrame)->title(), "Load Map Image");
  EXPECT_EQ(need<QLabel>(&d, test::saveAs::kFolder)->text(), mapsFolder(g) + "/");
  auto* files = need<QListWidget>(&d, test::saveAs::kFiles);
  ASSERT_EQ(files->count(), 1);
  EXPECT_EQ(files->item(0)->text(), "map1.bmp");
  EXPECT_TRUE(SaveAsDialog::places().contains("/"));
  EXPECT_EQ(need<QComboBox>(&d, test::saveAs::kDrives)->currentText(), QStorageInfo(mapsFolder(g)).rootPath());

  // A click on a file names it; activating the parent folder lists that folder.
  QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
  EXPECT_EQ(need<QLineEdit>(&d, test::saveAs::kName)->text(), "map1.bmp");
  auto* dirs = need<QListWidget>(&d, test::saveAs::kFolders);
  // The current row is the open folder and the row above it is its parent, so one step up from
  // maps is the program folder.
  QListWidgetItem* parent = dirs->item(dirs->currentRow() - 1);
  // Emitted directly, since whether a single or a double click activates an item depends on the
  // platform's style.
  emit dirs->itemActivated(parent);
  EXPECT_EQ(d.folder(), QString::fromStdString(g.programDir().string()));
  EXPECT_EQ(need<QLabel>(&d, test::saveAs::kFolder)->text(), QString::fromStdString(g.programDir().string()) + "/");
}

TEST_F(SaveAsFixture, NameBoxKeepsItsTextWhenABlankOrAsteriskIsTyped) {
  SaveAsDialog d(g.session, {"Save As...", "", mapsFolder(g), "", ""});
  // Only the two refused characters are dropped; the keys typed after them still arrive.
  typeName(&d, "ab c*d");
  EXPECT_EQ(need<QLineEdit>(&d, test::saveAs::kName)->text(), "abcd");
}

TEST_F(SaveAsFixture, RootFolderGivesOneSeparator) {
  SaveAsResult r = choose({"Save As...", "", "/", "", "Copy As"}, [](QWidget* d) {
    EXPECT_EQ(d->windowTitle(), "Copy As");
    EXPECT_EQ(need<QLabel>(d, test::saveAs::kFolder)->text(), "/");
    // This mode asks before overwriting and no question is queued, so the name should be one that
    // the real root folder does not hold.
    typeName(d, "bv11-nothing.txt");
    clickOk(d);
  });
  EXPECT_EQ(r.name, "bv11-nothing.txt");
  EXPECT_EQ(r.fullPath, "/bv11-nothing.txt");
}

TEST_F(SaveAsFixture, ExistingNameAsksAndNoKeepsTheDialogOpen) {
  // Answers are used in order: the No keeps the dialog open for the second OK, and the Yes to that
  // one closes it.
  g.prompter.expectQuestion(kOverwriteQuestion, false).expectQuestion(kOverwriteQuestion, true);
  SaveAsResult r = choose({"Save Map Image", "*.bmp", mapsFolder(g), "", ""}, [](QWidget* d) {
    typeName(d, "map1.bmp");
    clickOk(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(need<QLineEdit>(d, test::saveAs::kName)->text(), "map1.bmp");
    clickOk(d);
  });
  EXPECT_EQ(r.fullPath, mapsFolder(g) + "/map1.bmp");
  EXPECT_EQ(g.prompter.events(), (std::vector<std::string>(2, "ask[Save Map image]: This file already exists, overwrite?")));
  EXPECT_EQ(g.read("maps\\map1.bmp"), toBytes("BM"));  // the dialog itself writes nothing
}

struct OkCase {
  const char* mode;
  const char* pattern;
  const char* name;
  const char* message;  // null: the dialog closes with the name
  friend void PrintTo(const OkCase& c, std::ostream* os) { *os << c.mode << " " << c.name; }
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SaveAsOk : public SaveAsFixture, public ::testing::WithParamInterface<OkCase> {};

TEST_P(SaveAsOk, ClosesOrExplains) {
  const OkCase& c = GetParam();
  bool stayedOpen = false;
  SaveAsResult r = choose({c.mode, c.pattern, mapsFolder(g), "", ""}, [&](QWidget* d) {
    typeName(d, c.name);
    clickOk(d);
    stayedOpen = d->isVisible();
    // Cancel is clicked only if OK left the dialog open, since choose() returns only once it has
    // closed.
    if (stayedOpen) QTest::mouseClick(need<QPushButton>(d, test::saveAs::kCancel), Qt::LeftButton);
  });
  if (c.message) {
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{c.message});
    EXPECT_TRUE(r.name.isEmpty());
  } else {
    EXPECT_TRUE(g.prompter.events().empty());  // in particular no overwrite question
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.fullPath, mapsFolder(g) + "/" + c.name);
  }
}

// The first row names a file that exists, yet loading it asks nothing. NEW.BMP passes because
// letter case does not count in the extension, and the last row has no pattern to satisfy.
INSTANTIATE_TEST_SUITE_P(
    SaveAs, SaveAsOk,
    ::testing::Values(OkCase{"Load Data", "*.dat", "old.dat", nullptr},
                      OkCase{"Save Map Image", "*.bmp", "NEW.BMP", nullptr},
                      OkCase{"Save Map Image", "*.bmp", "new.bm", "File must have a .bmp extension."},
                      OkCase{"Save Debrief Data", "*.dat", "new.txt", "File must have a .dat extension."},
                      OkCase{"Save As...", "", "anything.x", nullptr}));

TEST_F(SaveAsFixture, CancelAfterASuccessfulUseGivesAnEmptyName) {
  SaveAsDialog d(g.session, {"Save Debrief Data", "*.dat", mapsFolder(g), "", ""});
  test::onNextModal([](QWidget* w) {
    typeName(w, "mission.dat");
    clickOk(w);
  });
  d.exec();
  EXPECT_EQ(d.result().name, "mission.dat");
  // The same dialog object runs a second time, so Cancel has to clear the name and path left by
  // the first run.
  test::onNextModal([](QWidget* w) { QTest::mouseClick(need<QPushButton>(w, test::saveAs::kCancel), Qt::LeftButton); });
  d.exec();
  EXPECT_TRUE(d.result().name.isEmpty());
  EXPECT_TRUE(d.result().fullPath.isEmpty());
}

}  // namespace
}  // namespace bv
