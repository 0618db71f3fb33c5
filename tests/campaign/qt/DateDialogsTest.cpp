// Set Game Date on the main window: the Change Current Date dialog in game-date mode.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "campaign/qt/ChangeDateDialog.h"
#include "campaign/qt/DialogControls.h"
#include "core/LastDate.h"
#include "core/Session.h"
#include "ui/qt/AppContext.h"
#include "shell/qt/MainWindow.h"
#include "ui/qt/QtPrompter.h"
#include "support/CampaignFileBuilder.h"
#include "support/GameFolder.h"
#include "support/qt/Widgets.h"

namespace bv {
namespace {

namespace dateDialog = test::dateDialog;
using test::need;

// Drives the dialog through the main window's button. The campaign file is there so that a test
// can prove that setting the game date leaves it alone.
struct DateDialogGameDate : ::testing::Test {
  DateDialogGameDate() {
    app.mainWindow = &window;
    wireModify(app);
    g.write("..\\campaign\\campgn00.dat", campaign);
    // The folder name is a date, 1 March 1917. The first test sets 5 March 1917 and expects the
    // file from this set to be transferred.
    g.write("date\\170301\\spring.dat", std::string("dated set"));
    g.session.prefs.dateChecks = true;
  }

  // Presses "Set Game Date", hands the dialog to `act`, returns the boxes as shown.
  std::vector<QString> setGameDate(std::function<void(QWidget*)> act) {
    std::vector<QString> shown;
    // The callback is set up before the click, because the dialog is modal and `mouseClick`
    // returns once it has closed. So `act` must close it, by a valid OK or by Cancel.
    test::onNextModal([&](QWidget* d) {
      EXPECT_EQ(d->windowTitle(), "Change Current Date");
      for (const char* box : {dateDialog::kDay, dateDialog::kMonth, dateDialog::kYear})
        shown.push_back(need<QLineEdit>(d, box)->text());
      act(d);
    });
    auto* button = need<QPushButton>(&window, test::mainMenu::kSetGameDate);
    EXPECT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    return shown;
  }
  // Fills the three boxes and presses OK, but does not check that the dialog closed; a refused
  // date leaves it open.
  static void enter(QWidget* d, const char* day, const char* month, const char* year) {
    need<QLineEdit>(d, dateDialog::kDay)->setText(day);
    need<QLineEdit>(d, dateDialog::kMonth)->setText(month);
    need<QLineEdit>(d, dateDialog::kYear)->setText(year);
    QTest::mouseClick(need<QPushButton>(d, dateDialog::kOk), Qt::LeftButton);
  }

  // The order of these members matters: `app` refers to the session and the prompter, and `window`
  // to `app`, so each must be built before its user and destroyed after it.
  test::GameFolder g;
  QtPrompter qtPrompter;
  AppContext app{g.session, qtPrompter};
  MainWindow window{app};
  Bytes campaign = test::CampaignFileBuilder{}.build();
};

TEST_F(DateDialogGameDate, SetsTheDateAndTransfersWithoutTouchingCampaigns) {
  g.session.currentDate = 160815;
  g.session.lastTransferDate = 160815;
  g.session.currentSlot = 0;
  auto shown = setGameDate([](QWidget* d) { enter(d, "5", "3", "17"); });
  // 160815 reads as year, month and day in pairs, so the boxes open with 15, 08 and 16; the entry
  // 5, 3, 17 is stored as 170305.
  EXPECT_EQ(shown, (std::vector<QString>{"15", "08", "16"}));
  EXPECT_EQ(g.session.currentDate, 170305);
  EXPECT_EQ(g.session.currentSlot, kNoSlot);
  EXPECT_EQ(g.readText("..\\data\\simpatch\\spring.dat"), "dated set");
  EXPECT_EQ(readLastDate(g.fs), 170305);
  EXPECT_EQ(g.read("..\\campaign\\campgn00.dat"), campaign);
  // The folder still holds just the one file, so no backup or other campaign file was written
  // either.
  EXPECT_EQ(g.fs.listFiles("..\\campaign"), std::vector<std::string>{"campgn00.dat"});
}

TEST_F(DateDialogGameDate, NoDateYetOpensEmptyAndRefusesWhatIsNotADay) {
  bool stillOpen = false;
  auto shown = setGameDate([&](QWidget* d) {
    // 1917 is not a leap year, so 29 February is refused and the dialog stays open; Cancel is then
    // needed to let `setGameDate` return.
    enter(d, "29", "2", "17");
    stillOpen = d->isVisible();
    QTest::mouseClick(need<QPushButton>(d, dateDialog::kCancel), Qt::LeftButton);
  });
  EXPECT_EQ(shown, (std::vector<QString>{"", "", ""}));
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{"Please enter a valid date."});
  EXPECT_EQ(g.session.currentDate, 0);
  EXPECT_FALSE(g.exists("..\\data\\simpatch\\spring.dat"));
}

TEST_F(DateDialogGameDate, ABoxWithoutANumberKeepsItsLastValue) {
  setGameDate([&](QWidget* d) { enter(d, "5", "3", "17"); });
  ASSERT_EQ(g.session.currentDate, 170305);
  // One dialog: a box that holds no number gives what it gave last time.
  ChangeDateDialog d(g.session, ChangeDateDialog::Mode::SetGameDate);
  // This dialog is used directly, not through the button, so one object can take two entries. The
  // first leaves 9, 3 and 17 as last values; in the second, "x" and the empty box fall back to 3
  // and 17, giving 170310.
  enter(&d, "9", "3", "17");
  enter(&d, "10", "x", "");
  EXPECT_EQ(g.session.currentDate, 170310);
}

}  // namespace
}  // namespace bv
