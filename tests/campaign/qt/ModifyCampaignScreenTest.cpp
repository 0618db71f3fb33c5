/*
 * Exercises the Modify Campaign screen and its date and hour dialogs through real widgets, on a
 * game folder the fixture fills with one opened campaign. A test queues the answers or the modal
 * callback it needs, clicks a button, then checks the recorded messages, the bytes of the campaign
 * file and which files exist. The Change Date dialog is not modal and is fetched from the screen,
 * while the enlistment and hour dialogs are handled in a callback armed before the click. Refused
 * input is expected to leave the stored value as it was and the dialog open.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QEnterEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "campaign/ModifyCampaign.h"
#include "campaign/qt/ChangeDateDialog.h"
#include "campaign/qt/ModifyCampaignScreen.h"
#include "campaign/qt/ModifyFixture.h"
#include "core/Tables.h"
#include "ui/HelpFiles.h"

namespace bv {
namespace {

namespace dateDialog = test::dateDialog;
namespace hourDialog = test::hourDialog;

using test::kBackup;
using test::kBackupMission;
using test::kCampaign;
using test::kMission;
using test::need;

struct ModifyScreen : ::testing::Test, test::ModifyGame {
  // Reads the day from the file on disk, not from the session, so it shows what was really saved.
  std::uint16_t campaignDay() { return u16At(g.read(kCampaign), 0xc80); }

  QListWidget* list(const char* name) { return need<QListWidget>(screen, name); }
  void clickRow(QListWidget* l, int row) {
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
  }
  std::vector<std::string> lines(const char* name) {
    std::vector<std::string> out;
    for (int i = 0; i < list(name)->count(); ++i) out.push_back(us(list(name)->item(i)->text()));
    return out;
  }
  // A plain click is enough because this dialog is not modal: the click returns with the dialog
  // still open. If none was opened the check fails and the result is null.
  ChangeDateDialog* openDateDialog() {
    click(kChangeDate);
    ChangeDateDialog* d = screen->dateDialog();
    EXPECT_TRUE(d && d->isVisible());
    return d;
  }
  static void type(QWidget* dialog, const char* day, const char* month, const char* year) {
    need<QLineEdit>(dialog, dateDialog::kDay)->setText(day);
    need<QLineEdit>(dialog, dateDialog::kMonth)->setText(month);
    need<QLineEdit>(dialog, dateDialog::kYear)->setText(year);
  }
  static void press(QWidget* dialog, const char* button) {
    QTest::mouseClick(need<QPushButton>(dialog, button), Qt::LeftButton);
  }
};

TEST_F(ModifyScreen, OpensOverTheCampaignsScreenWithItsSummary) {
  EXPECT_EQ(screen->windowTitle(), "Red Baron II Brevant - Modify Campaign");
  EXPECT_TRUE(screen->isVisible());
  EXPECT_FALSE(campaigns.isVisible());
  EXPECT_EQ(need<QLabel>(screen, kSummaryLine)->text(), "1: the campaign summary");
  const char* captions[] = {"Change Date",        "Change Hour", "Enlistment Date",
                            "Restore Last Pilot", "Update Data", "Delete Mission",
                            "View Pilots",        "Help",        "Campaign Menu"};
  const char* buttons[] = {kChangeDate, kChangeHour, kEnlistmentDate, kRestoreLastPilot, kUpdateData,
                           kDeleteMission, kViewPilots, kHelp, kCampaignMenu};
  // The buttons stand in one column, 32 pixels apart: the first at y 32, the ninth at 32 + 32 * 8
  // = 288.
  for (int i = 0; i < 9; ++i) {
    auto* b = need<QPushButton>(screen, buttons[i]);
    EXPECT_EQ(us(test::accessibleName(b)), captions[i]);
    EXPECT_EQ(b->geometry(), QRect(8, 32 + 32 * i, 121, 25));
  }
  EXPECT_FALSE(list(kRoster)->isVisible());
}

TEST_F(ModifyScreen, CampaignMenuHandsTheSummaryBack) {
  need<QLabel>(screen, kSummaryLine)->setText("1: 01/09/1916 changed");
  // Set to false so that the later check proves the way back sets it again.
  g.session.campaignOpen = false;
  click(kCampaignMenu);
  EXPECT_EQ(campaignsSummary->text(), "1: 01/09/1916 changed");
  EXPECT_TRUE(campaigns.isVisible());
  EXPECT_TRUE(g.session.campaignOpen);
  // The screen may go away only once the event loop has run, so the test waits for the guarded
  // pointer to become null. Going back this way must not count as ending the program.
  QTRY_VERIFY(screen.isNull());
  EXPECT_EQ(programEnds, 0);
}

TEST_F(ModifyScreen, TheCampaignsScreensButtonOpensItThroughTheHook) {
  screen->close();  // the fixture's own screen: out of the way
  wireModify(app);
  ASSERT_TRUE(app.openModifyCampaign);
  campaigns.show();
  campaignsSummary->setText("5: 20/03/1917");
  app.openModifyCampaign(&campaigns, campaignsSummary);
  auto* opened =
      qobject_cast<ModifyCampaignScreen*>(test::visibleTopLevel("bv::ModifyCampaignScreen"));
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->summaryLine()->text(), "5: 20/03/1917");
  EXPECT_FALSE(campaigns.isVisible());
  // Handing the new screen to the fixture lets the fixture's destructor delete it.
  screen = opened;
}

TEST_F(ModifyScreen, ClosingTheWindowEndsTheProgram) {
  // Closing the window itself, unlike Campaign Menu, calls endProgram, which the fixture replaces
  // with a counter.
  screen->close();
  EXPECT_EQ(programEnds, 1);
}

TEST_F(ModifyScreen, DeleteMissionWithoutMissionFileLeavesNoEmptyFile) {
  // The fixture writes a mission file, so it has to go first. Finding out that there is none must
  // not create one.
  g.fs.remove(kMission);
  click(kDeleteMission);
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{"No mission to delete."});
  EXPECT_FALSE(g.exists(kMission));
}

TEST_F(ModifyScreen, DeleteMissionAsksFirst) {
  g.prompter.expectQuestion("Delete currently assigned mission?", false);
  click(kDeleteMission);
  EXPECT_TRUE(g.exists(kMission));
  g.prompter.expectQuestion("Delete currently assigned mission?", true);
  click(kDeleteMission);
  EXPECT_FALSE(g.exists(kMission));
  EXPECT_EQ(g.prompter.events().front(), "ask[Delete Mission]: Delete currently assigned mission?");
}

TEST_F(ModifyScreen, RestoreWithoutBackupSaysSo) {
  click(kRestoreLastPilot);
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{"No backup file available for this campaign."});
  EXPECT_FALSE(g.exists(kBackup));
}

TEST_F(ModifyScreen, RestoreWithOnlyTheBackupCampaignKeepsTheMission) {
  // The backup is dated 1 September and the open campaign 12 September, so the day tells which of
  // them is in place. Without a backup mission the present mission file stays.
  g.write(kBackup, test::modifyCampaignFile().date(1, 9, 1916).build());
  g.prompter.expectQuestion("Restore the campaign saved before the last completed mission?", true);
  click(kRestoreLastPilot);
  // toDayNumber takes the date as year, month and day in two digits each, so 160901 is 1 September
  // 1916.
  EXPECT_EQ(campaignDay(), toDayNumber(160901));
  EXPECT_EQ(g.readText(kMission), "mission\r\n");
  EXPECT_EQ(g.session.campaign.dateText, "01/09/1916 ");  // refreshed
}

TEST_F(ModifyScreen, RestoreBringsBackTheBackupMissionToo) {
  g.write(kBackup, test::modifyCampaignFile().date(1, 9, 1916).build());
  g.write(kBackupMission, std::string("older mission\r\n"));
  // The first answer is no and must leave the date at the 12th; the second, yes, replaces the
  // mission file along with the campaign.
  g.prompter.expectQuestion("Restore the campaign saved before the last completed mission?", false);
  click(kRestoreLastPilot);
  EXPECT_EQ(campaignDay(), toDayNumber(160912));
  g.prompter.expectQuestion("Restore the campaign saved before the last completed mission?", true);
  click(kRestoreLastPilot);
  EXPECT_EQ(g.readText(kMission), "older mission\r\n");
}

TEST_F(ModifyScreen, ViewPilotsShowsEachPilotsVictoriesMedalsAndPhotograph) {
  click(kViewPilots);
  EXPECT_EQ(lines(kRoster),
            (std::vector<std::string>{"Hans Weber ", "John Miller ", "Paul Roux "}));
  EXPECT_TRUE(list(kVictories)->isVisible() && list(kMedals)->isVisible());
  clickRow(list(kRoster), 0);
  EXPECT_EQ(lines(kVictories), std::vector<std::string>{"05/03/1917: Sopwith Camel"});
  EXPECT_EQ(lines(kMedals), std::vector<std::string>{"10/04/1917: " + *medalName(14)});
  EXPECT_TRUE(need<QLabel>(screen, kPhoto)->isVisible());

  // Miller's photograph is not there: the box hides and no file appears.
  clickRow(list(kRoster), 1);
  EXPECT_TRUE(lines(kVictories).empty());
  EXPECT_TRUE(lines(kMedals).empty());
  EXPECT_FALSE(need<QLabel>(screen, kPhoto)->isVisible());
  EXPECT_EQ(g.fs.listFiles("..\\data\\shellpat"), std::vector<std::string>{"weber.bmp"});
}

TEST_F(ModifyScreen, EnlistmentCancelThenChangeDateShowsTheCampaignDate) {
  std::vector<QString> enlistment;
  test::onNextModal([&](QWidget* d) {
    for (const char* box : {dateDialog::kDay, dateDialog::kMonth, dateDialog::kYear})
      enlistment.push_back(need<QLineEdit>(d, box)->text());
    press(d, dateDialog::kCancel);
  });
  click(kEnlistmentDate);
  EXPECT_EQ(enlistment, (std::vector<QString>{"1", "3", "16"}));
  // Cancelling the enlistment date must not leave its 1/3/16 behind: Change Date has to start from
  // the campaign's own 12/9/16.
  ChangeDateDialog* d = openDateDialog();
  EXPECT_EQ(need<QLineEdit>(d, dateDialog::kDay)->text(), "12");
  EXPECT_EQ(need<QLineEdit>(d, dateDialog::kMonth)->text(), "9");
  EXPECT_EQ(need<QLineEdit>(d, dateDialog::kYear)->text(), "16");
}

TEST_F(ModifyScreen, ChangeDateIsRefusedBeforeTheSquadronFirstAppears) {
  ChangeDateDialog* d = openDateDialog();
  EXPECT_FALSE(d->isModal());
  // Tries both sides of the limit: 31 July is the last day before the squadron appears and is
  // refused, 1 August is accepted. After the refusal the same dialog stays open and can be
  // corrected.
  type(d, "31", "07", "16");
  press(d, dateDialog::kOk);
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{
                "Date is before Jasta 2 first appears at the front  - which is 1/8/1916"});
  EXPECT_EQ(campaignDay(), toDayNumber(160912));
  EXPECT_TRUE(d->isVisible());

  type(d, "01", "08", "16");
  press(d, dateDialog::kOk);
  EXPECT_EQ(campaignDay(), toDayNumber(160801));
  EXPECT_EQ(g.session.campaign.dateText, "01/08/1916 ");
  QTRY_VERIFY(!screen->dateDialog());
}

TEST_F(ModifyScreen, ChangeDateOpenedTwiceKeepsOneDialog) {
  ChangeDateDialog* first = openDateDialog();
  // The second click must bring back the open dialog, not add another child to the screen.
  ChangeDateDialog* second = openDateDialog();
  EXPECT_EQ(first, second);
  EXPECT_EQ(screen->findChildren<ChangeDateDialog*>().size(), 1);
}

struct DateRow {
  const char *day, *month, *year;
  friend void PrintTo(const DateRow& r, std::ostream* os) {
    *os << r.day << "/" << r.month << "/" << r.year;
  }
};

class ModifyScreenInvalidDate : public ModifyScreen,
                                public ::testing::WithParamInterface<DateRow> {};

TEST_P(ModifyScreenInvalidDate, IsRefusedAndNothingIsWritten) {
  // The whole file is kept for comparison, so a partial write would show too.
  Bytes before = g.read(kCampaign);
  ChangeDateDialog* d = openDateDialog();
  type(d, GetParam().day, GetParam().month, GetParam().year);
  press(d, dateDialog::kOk);
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{"Please enter a valid date."});
  EXPECT_EQ(g.read(kCampaign), before);
  EXPECT_TRUE(d->isVisible());
}

// The rows try month 13, days past the end of the month, day 0, and the years 1920 and 1914.
// 29/2/16 belongs here because the calendar gives February 28 days in 1916 as well.
INSTANTIATE_TEST_SUITE_P(ModifyCalendar, ModifyScreenInvalidDate,
                         ::testing::Values(DateRow{"1", "13", "17"}, DateRow{"29", "2", "16"},
                                           DateRow{"31", "4", "17"}, DateRow{"0", "5", "17"},
                                           DateRow{"1", "9", "20"}, DateRow{"1", "9", "14"}));

struct EnlistmentRow {
  const char *day, *month, *year;
  const char* refusal;  // nullptr: accepted
  // The day number expected in the file afterwards; for a refused date it is the fixture's own
  // enlistment, unchanged.
  DayNumber stored;
  friend void PrintTo(const EnlistmentRow& r, std::ostream* os) {
    *os << r.day << "/" << r.month << "/" << r.year;
  }
};

// 61567 is the count at the end of 1915; 59 days of January and February and 1 for the first of
// March make 61627. Years count 365 days here, 1916 included.
constexpr DayNumber kFixtureEnlistment = 61567 + 59 + 1;  // 1 March 1916, as the fixture has it

class ModifyScreenEnlistment : public ModifyScreen,
                               public ::testing::WithParamInterface<EnlistmentRow> {};

TEST_P(ModifyScreenEnlistment, KeepsToTheWar) {
  const EnlistmentRow& r = GetParam();
  bool stillOpen = false;
  test::onNextModal([&](QWidget* d) {
    type(d, r.day, r.month, r.year);
    press(d, dateDialog::kOk);
    // OK closes the dialog when the date is accepted. If it is still open it has to be cancelled,
    // or the click that opened it would not return.
    stillOpen = d->isVisible();
    if (stillOpen) press(d, dateDialog::kCancel);
  });
  click(kEnlistmentDate);
  EXPECT_EQ(u16At(g.read(kCampaign), 0xcdb), r.stored);
  EXPECT_EQ(stillOpen, r.refusal != nullptr);
  if (r.refusal)
    EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{r.refusal});
  else
    EXPECT_TRUE(g.prompter.informs().empty());
}

// The limits are tried on both sides: 7 and 8 August 1914, 11 and 12 November 1918. The accepted
// values are written as sums: 61202 - 365 is the end of 1913, 212 days run to the end of July, and
// 8 more give 61057; 62297 + 304 + 11 gives 62612.
INSTANTIATE_TEST_SUITE_P(
    ModifyLimits, ModifyScreenEnlistment,
    ::testing::Values(EnlistmentRow{"07", "08", "14", "Enlistment Date is before the Great War",
                                    kFixtureEnlistment},
                      EnlistmentRow{"08", "08", "14", nullptr, 61202 - 365 + 212 + 8},
                      EnlistmentRow{"12", "11", "18", "Enlisment date is after the Armistice!",
                                    kFixtureEnlistment},
                      EnlistmentRow{"11", "11", "18", nullptr, 62297 + 304 + 11},
                      EnlistmentRow{"29", "02", "16", "Please enter a valid date.",
                                    kFixtureEnlistment}));

TEST_F(ModifyScreen, ChangeHourWritesTheHourAndDeletesTheMission) {
  test::onNextModal([&](QWidget* d) {
    auto* hour = need<QComboBox>(d, hourDialog::kHour);
    EXPECT_EQ(hour->count(), 24);
    EXPECT_EQ(hour->itemText(23), "23");
    EXPECT_FALSE(need<QComboBox>(d, hourDialog::kMinute)->isVisible());
    hour->setCurrentIndex(6);
    press(d, hourDialog::kOk);
  });
  click(kChangeHour);
  Bytes b = g.read(kCampaign);
  // The hour is stored as milliseconds since midnight, low byte first: 6 * 3,600,000 = 21,600,000
  // = 0x01499700. The half hour of the fixture's 9:30 is gone too.
  EXPECT_EQ(Bytes(b.begin() + 0xc84, b.begin() + 0xc88), (Bytes{0x00, 0x97, 0x49, 0x01}));
  EXPECT_FALSE(g.exists(kMission));
}

TEST_F(ModifyScreen, ChangeHourWantsAnHourFromTheList) {
  Bytes before = g.read(kCampaign);
  bool stillOpen = false;
  // Starts as a question mark so that the expected empty text must come from the callback.
  QString typed = "?";
  test::onNextModal([&](QWidget* d) {
    auto* hour = need<QComboBox>(d, hourDialog::kHour);
    hour->setCurrentIndex(4);
    QTest::keyClicks(hour, "7");  // typing empties the box
    typed = hour->currentText();
    press(d, hourDialog::kOk);
    stillOpen = d->isVisible();
    press(d, hourDialog::kCancel);
  });
  click(kChangeHour);
  EXPECT_EQ(typed, "");
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{"Please select an hour from the list or select cancel."});
  EXPECT_EQ(g.read(kCampaign), before);
  EXPECT_TRUE(g.exists(kMission));
}

TEST_F(ModifyScreen, StatusBarHintsNameTheSquadronsFirstAppearance) {
  auto* bar = need<QLabel>(screen, kStatusBar);
  // Sends the enter event straight to the button, so the result does not depend on where the mouse
  // pointer really is.
  auto enter = [&](const char* button) {
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(need<QPushButton>(screen, button), &e);
  };
  const std::string state =
      "Red Baron must either be not running or you must be in Red Baron Main Menu";
  const std::pair<const char*, std::string> rows[] = {
      {kChangeDate, "Change Date: " + state + ".Jasta 2 first appears at the front on 1/8/1916"},
      {kEnlistmentDate, "Enlistment Date: " + state + "Jasta 2 first appears at the front on 1/8/1916"},
      {kRestoreLastPilot, "Restore Last Pilot: " + state},
      {kUpdateData, "Update Data: " + state},
      {kDeleteMission, "Delete Mission: " + state},
  };
  EXPECT_FALSE(bar->isVisible());
  for (const auto& [button, hint] : rows) {
    enter(button);
    EXPECT_TRUE(bar->isVisible()) << button;
    EXPECT_EQ(us(bar->text()), hint);
  }
  enter(kChangeHour);  // Change Hour leaves the bar as it is
  EXPECT_TRUE(bar->isVisible());
  // rows[4] is Delete Mission, the last button entered before Change Hour.
  EXPECT_EQ(us(bar->text()), rows[4].second);
  enter(kHelp);
  EXPECT_FALSE(bar->isVisible());
  // The bar is brought up again so that it is the move that hides it. The point lies to the right
  // of the buttons, whose column ends at x 8 + 121 = 129.
  enter(kChangeDate);
  QTest::mouseMove(screen, QPoint(300, 380));
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(ModifyScreen, HelpExplainsTheScreen) {
  test::installShipped(g, kModifyHelpFile);
  QString shown;
  test::readNextHelp(shown);
  click(kHelp);
  EXPECT_TRUE(shown.startsWith("Modify Campaign\n\n\nThis screen modifies")) << us(shown);
  for (const char* button : {"Change Date:", "Change Hour:", "Enlistment Date:",
                             "Restore Last Pilot:", "Update Data:", "Delete Mission:"})
    EXPECT_TRUE(shown.contains(button)) << button;
}

TEST_F(ModifyScreen, HelpWithoutItsFileSaysWhichFileIsMissing) {
  QString shown;
  test::readNextHelp(shown);
  click(kHelp);
  // The message is made with CR LF but shown with bare line feeds, so its line ends are converted
  // before comparing.
  EXPECT_EQ(shown, qs(missingHelpText(kModifyHelpFile)).replace("\r\n", "\n"));
  EXPECT_TRUE(shown.startsWith("No modify-help.txt file found.")) << us(shown);
}

}  // namespace
}  // namespace bv
