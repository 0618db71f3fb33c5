// The Installed Files window opened from Patches and Files and driven by the keyboard:
// the filter narrows the rows by file or patch, Verify names a file changed by hand,
// Enter on a row tells about it, Escape closes.

#include <gtest/gtest.h>

#include <set>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "core/SlotHistory.h"
#include "patches/InstalledFiles.h"
#include "patches/PatchManager.h"
#include "patches/qt/InstalledFilesWindow.h"
#include "patches/qt/PatchesScreen.h"
#include "support/GameFolder.h"
#include "support/qt/Widgets.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/QtPrompter.h"

namespace bv::test {
namespace {

constexpr const char* kTitle = "Red Baron II Brevant - Installed Files";

class InstalledFilesWindowTest : public ::testing::Test {
 protected:
  InstalledFilesWindowTest() {
    g.session.prefs.backupsPerformed = true;
    history.open();
    g.session.history = &history;
    g.write("..\\data\\shellpat\\plane.bmp", "original plane");
    g.write("patches\\ALPHA\\shellpat\\plane.bmp", "alpha plane");
    g.write("patches\\ALPHA\\shellpat\\alpha.dat", "alpha only");
    g.write("patches\\BETA\\shellpat\\plane.bmp", "beta plane");
    g.write("patches\\BETA\\sky.dat", "beta sky");
    std::vector<std::string> inUse;
    for (const char* p : {"ALPHA", "BETA"}) {
      g.prompter.expectQuestion(addQuestion(g.session, p), true);
      EXPECT_TRUE(addPatch(g.session, inUse, p));
    }
  }

  static QStringList column(QTableView* v, int col) {
    QStringList out;
    for (int r = 0; r < v->model()->rowCount(); ++r) out << v->model()->index(r, col).data().toString();
    return out;
  }

  GameFolder g;
  SlotHistory history{g.session};
  QtPrompter qtPrompter;
  AppContext app{g.session, qtPrompter};
};

TEST_F(InstalledFilesWindowTest, OpensFromPatchesAndFilesAndWorksFromTheKeyboard) {
  g.write("..\\data\\sky.dat", "edited by hand");
  PatchesScreen screen(app);
  screen.endProgram = [] {};
  screen.show();
  EXPECT_EQ(screen.installedFilesButton()->text().remove('&'), "Installed Files");

  bool seen = false;
  onNextModal([&](QWidget* modal) {
    auto* w = qobject_cast<InstalledFilesWindow*>(modal);
    ASSERT_TRUE(w);
    seen = true;
    EXPECT_EQ(w->windowTitle(), kTitle);
    QTableView* view = need<QTableView>(w, "InstalledFiles");
    EXPECT_EQ(accessibleName(view), "Installed Files");
    EXPECT_EQ(accessibleName(need<QLineEdit>(w, "Filter")), "Filter");
    EXPECT_EQ(w->focusWidget(), view);
    EXPECT_EQ(column(view, 0), (QStringList{"data/shellpat/alpha.dat", "data/shellpat/plane.bmp", "data/sky.dat"}));
    EXPECT_EQ(column(view, 1), (QStringList{"ALPHA", "BETA", "BETA"}));
    EXPECT_EQ(column(view, 2), (QStringList{"no file", "original, ALPHA", "no file"}));
    EXPECT_EQ(column(view, 3), (QStringList{"nothing: the file is deleted", "the copy from patch ALPHA",
                                            "nothing: the file is deleted"}));
    EXPECT_EQ(column(view, 4), (QStringList{"as installed", "as installed", "changed since installed"}));

    // Access keys: one per button, and F for the filter box through its label.
    std::set<QChar> keys{'F'};
    for (auto* b : w->findChildren<QPushButton*>()) EXPECT_TRUE(keys.insert(accessKeyOf(b->text())).second);
    EXPECT_EQ(need<QLabel>(w, "FilterLabel")->buddy(), need<QLineEdit>(w, "Filter"));

    // The filter by a patch beneath a file, then by a file's name.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(view, Qt::Key_F, Qt::AltModifier);
    auto* filter = need<QLineEdit>(w, "Filter");
    EXPECT_EQ(w->focusWidget(), filter);
    QTest::keyClicks(filter, "alpha");
    EXPECT_EQ(column(view, 0), (QStringList{"data/shellpat/alpha.dat", "data/shellpat/plane.bmp"}));
    filter->clear();
    QTest::keyClicks(filter, "SKY");
    EXPECT_EQ(column(view, 0), QStringList{"data/sky.dat"});

    // Enter on the row shown tells everything about it.
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(g.prompter.informs().back(),
              "data/sky.dat\nSupplied by: BETA\nBeneath it, bottom up: no file\nRemoving BETA brings back: nothing: "
              "the file is deleted\nState: changed since installed");

    QTest::mouseClick(w->verifyButton(), Qt::LeftButton);
    EXPECT_EQ(g.prompter.events().back(), std::string("inform[") + kTitle +
                                              "]: 3 files were checked against the copies the patches "
                                              "installed.\nChanged since installed:\ndata/sky.dat");
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
  });
  QTest::mouseClick(screen.installedFilesButton(), Qt::LeftButton);
  EXPECT_TRUE(seen);
}

// A file of the dated set in force is shown supplied by the set, and Enter on it names
// what removing a patch would do without naming a patch where none staged the set.
TEST_F(InstalledFilesWindowTest, AFileOfTheCurrentDatedSetIsSuppliedByItsSet) {
  g.write("date\\170401\\sky.dat", "april sky");  // staged by hand
  g.write("..\\data\\simpatch\\sky.dat", "april sky");
  g.session.currentDate = 170415;
  InstalledFilesWindow w(g.session);
  w.show();
  QTableView* view = need<QTableView>(&w, "InstalledFiles");
  QStringList files = column(view, 0);
  int row = static_cast<int>(files.indexOf("data/simpatch/sky.dat"));
  ASSERT_GE(row, 0) << files.join(", ").toStdString();
  EXPECT_EQ(view->model()->index(row, 1).data().toString(), "date\\170401");
  EXPECT_EQ(view->model()->index(row, 4).data().toString(), "not recorded");
  view->setCurrentIndex(view->model()->index(row, 0));
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(g.prompter.informs().back(),
            "data/simpatch/sky.dat\nSupplied by: date\\170401\nBeneath it, bottom up: not recorded\nRemove brings "
            "back: nothing: staged by hand\nState: not recorded");
  // The filter finds it by its set.
  QTest::keyClicks(need<QLineEdit>(&w, "Filter"), "170401");
  EXPECT_EQ(column(view, 0), QStringList{"data/simpatch/sky.dat"});
}

TEST_F(InstalledFilesWindowTest, HelpShowsTheShippedText) {
  installShipped(g, kInstalledFilesHelpFile);
  InstalledFilesWindow w(g.session);
  w.show();
  QString shown;
  readNextHelp(shown);
  QTest::mouseClick(w.helpButton(), Qt::LeftButton);
  EXPECT_TRUE(shown.startsWith("Installed Files\n")) << shown.toStdString();
}

}  // namespace
}  // namespace bv::test
