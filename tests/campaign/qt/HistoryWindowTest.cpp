// The History and Deleted Campaigns windows driven from the Campaigns screen, by
// the keyboard: Enter on a row does the window's main action, Escape closes it.

#include <QHeaderView>
#include <QTableView>
#include <QTreeWidget>

#include "campaign/History.h"
#include "campaign/Journal.h"
#include "campaign/qt/DeletedCampaignsWindow.h"
#include "campaign/qt/HistoryWindow.h"
#include "core/SlotHistory.h"
#include "campaign/qt/CampaignsFixture.h"
#include "ui/qt/KeyManners.h"

namespace bv::test {
namespace {

// Fixes the clock and the random number so that times and date steps can be compared as exact
// text, and connects the history to the session's journal.
struct HistoryWindowTest : CampaignsFixture {
  SlotHistory history{g.session};

  HistoryWindowTest() {
    g.session.clock = [] { return std::int64_t{1709640000}; };
    g.session.random = [] { return 0.0; };
    history.open();
    g.session.history = &history;
    g.session.journal.beforeBegin = historySnapshot;  // as the program is put together
  }

  // Puts the last name into the journal as well, so that a test can tell from the journal text
  // which campaign ended up in a slot.
  void writeCampaign(int slot, const char* lastName) {
    CampaignFileBuilder c;
    c.date(12, 9, 1916).hour(6);
    c.player.lastName = lastName;
    c.player.squadron = 2;
    writeSlot(slot, c);
    g.write(slotNames(slot).journal, std::string("journal of ") + lastName);
  }

  // The access keys of the window's buttons, each once.
  static void expectUniqueAccessKeys(QWidget* window) {
    std::set<QChar> keys;
    for (auto* b : window->findChildren<QPushButton*>()) {
      QChar k = accessKeyOf(b->text());
      EXPECT_FALSE(k.isNull()) << b->text().toStdString();
      // insert reports false for a key already in the set, so the second button with the same key
      // fails, named by its caption.
      EXPECT_TRUE(keys.insert(k).second) << b->text().toStdString();
    }
  }
};

QString cell(QTableView* v, int row, int col) { return v->model()->index(row, col).data().toString(); }

TEST_F(HistoryWindowTest, EnterOnAChangePutsTheCampaignBackAndEscapeCloses) {
  writeCampaign(0, "Tester*");
  Bytes before = g.read(slotNames(0).campaignFile);
  g.session.prefs.stepTime = true;
  g.session.prefs.minStep = "1";
  g.session.prefs.maxStep = "5";
  showScreen();
  openSlot(0);
  click(kNextEvent);
  // Without a change to the file, the later comparison with the earlier bytes would prove nothing.
  ASSERT_NE(g.read(slotNames(0).campaignFile), before);

  bool seen = false;
  // The window is modal, so these checks run inside the click on HistoryButton further down. An
  // ASSERT in here leaves just the lambda, not the test, which is why seen is checked after the
  // click.
  onNextModal([&](QWidget* modal) {
    auto* window = qobject_cast<HistoryWindow*>(modal);
    ASSERT_TRUE(window);
    seen = true;
    EXPECT_EQ(window->windowTitle(), "Red Baron II Brevant - History");
    QTableView* view = need<QTableView>(window, "Changes");
    EXPECT_EQ(accessibleName(view), "Changes");
    ASSERT_EQ(view->model()->rowCount(), 1);
    EXPECT_EQ(cell(view, 0, 1), "Next Event");
    // 0.0 between 1 and 5 days: 1 + 0 + 2 = 3 days on.
    EXPECT_EQ(cell(view, 0, 2), QString("12/09/1916 \u2192 15/09/1916"));
    expectUniqueAccessKeys(window);
    EXPECT_EQ(window->focusWidget(), view);
    // The answer is queued before Enter is pressed, since the question comes up while the key
    // press is handled. The time in it is the fixed clock's.
    g.prompter.expectQuestion("Put campaign 1 back as it was before \"Next Event\" of " + whenText(1709640000) +
                                  "? The change can itself be undone from the history.",
                              true);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(g.read(slotNames(0).campaignFile), before);
    // Putting a campaign back is recorded as a change of its own and becomes row 0, ahead of Next
    // Event, so the list grows from one row to two.
    ASSERT_EQ(view->model()->rowCount(), 2);
    EXPECT_EQ(cell(view, 0, 1), "Restore from history");
    QTest::keyClick(view, Qt::Key_Escape);
  });
  click("HistoryButton");
  EXPECT_TRUE(seen);
  EXPECT_FALSE(visibleTopLevel("bv::HistoryWindow"));
  // The campaign is shown as Open shows it, at its restored date.
  EXPECT_EQ(screen->mode(), CampaignsScreen::Mode::Campaign);
  EXPECT_NE(g.prompter.summary().find("12/09/1916"), std::string::npos);
}

TEST_F(HistoryWindowTest, ADeletedCampaignIsBroughtBackFromTheList) {
  writeCampaign(0, "First*");
  writeCampaign(1, "Second*");
  showScreen();
  clickRow(kCampaignList, 0);
  g.prompter.expectQuestion("delete selected campaign (including backups and journal)?", true);
  click(kDelete);
  ASSERT_EQ(rows(kCampaignList).size(), 1u);

  bool seen = false;
  onNextModal([&](QWidget* modal) {
    auto* window = qobject_cast<DeletedCampaignsWindow*>(modal);
    ASSERT_TRUE(window);
    seen = true;
    EXPECT_EQ(window->windowTitle(), "Deleted Campaigns");
    auto* list = need<QTreeWidget>(window, "DeletedCampaigns");
    EXPECT_EQ(accessibleName(list), "Deleted Campaigns");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Otto First");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "12/09/1916");
    expectUniqueAccessKeys(window);
    // Enter brings the campaign back and takes its row off the list at once; the window stays open
    // until Escape.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    QTest::keyClick(list, Qt::Key_Escape);
  });
  click("DeletedCampaignsButton");
  EXPECT_TRUE(seen);
  ASSERT_EQ(rows(kCampaignList).size(), 2u);
  // First was campaign 1 when it was deleted but returns in slot 1, counted from 0, hence campaign
  // 2 in the message. The journal text shows that its own journal came back with it.
  EXPECT_EQ(g.readText(slotNames(1).journal), "journal of First*");
  EXPECT_EQ(g.prompter.informs().back(), "The campaign of Otto First is back, as campaign 2.");
}

TEST_F(HistoryWindowTest, ChangesAreAModelOfFixedRowsWithTheNewestCurrent) {
  writeCampaign(0, "Tester*");
  // The 50 saves share one fixed clock time and must still give 50 separate rows.
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(saveJournal(g.session, 0, "entry " + std::to_string(i)));
  g.session.currentSlot = 0;
  HistoryWindow window(g.session, 0);
  window.show();
  QTableView* view = window.changesView();
  ASSERT_EQ(view->model()->rowCount(), 50);
  EXPECT_EQ(view->currentIndex().row(), 0);
  // There are no labels among the children: the rows come from the view's model and are not built
  // from widgets. With Fixed, the view does not size its rows by their contents.
  EXPECT_TRUE(window.findChildren<QLabel*>().empty());
  EXPECT_EQ(view->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

}  // namespace
}  // namespace bv::test
