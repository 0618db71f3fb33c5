/*
 * Drives the Edit Pilot dialog from the Modify Campaign screen, against the fixture's roster of
 * three pilots. A helper opens the dialog by double-click and hands it to a callback, which copies
 * what the controls show into locals of the test. The dialog is closed before the helper returns,
 * so those copies are compared afterwards. Both tests rely on the roster order: row 0 is Weber,
 * row 1 is Miller.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "campaign/EditPilot.h"
#include "campaign/qt/DialogControls.h"
#include "campaign/qt/EditPilotDialog.h"
#include "campaign/qt/ModifyFixture.h"

namespace bv {
namespace {

namespace editPilot = test::editPilot;
using test::need;

struct EditPilotScreen : ::testing::Test, test::ModifyGame {
  // Opens the roster and double-clicks the pilot, running `look` on the Edit Pilot screen.
  void editPilot(int row, std::function<void(QWidget*)> look) {
    click(kViewPilots);
    auto* roster = need<QListWidget>(screen, kRoster);
    // The callback has to be armed before the double-click, because the modal dialog is dealt with
    // while that click is still being handled. Closing the dialog here lets the click return.
    test::onNextModal([&](QWidget* w) {
      look(w);
      w->close();
    });
    QPoint at = roster->visualItemRect(roster->item(row)).center();
    QTest::mouseClick(roster->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(roster->viewport(), Qt::LeftButton, {}, at);
  }
  static QString text(QWidget* w, const char* name) {
    if (auto* c = w->findChild<QComboBox*>(name)) return c->currentText();
    return need<QLineEdit>(w, name)->text();
  }
  static QStringList labels(QWidget* w) {
    QStringList out;
    for (auto* l : w->findChildren<QLabel*>()) out << l->text();
    return out;
  }
};

TEST_F(EditPilotScreen, AmericanCaptainWithoutVictories) {
  QString country, rank, status, ace, first, last, photo;
  QStringList captions, statusItems;
  // Starts at -1 so that the expected 0 must come from the callback having run.
  int victories = -1;
  editPilot(1, [&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Edit Pilot");
    EXPECT_TRUE(w->isModal());
    country = text(w, editPilot::kCountry);
    rank = text(w, editPilot::kRank);
    ace = text(w, editPilot::kAce);
    status = text(w, editPilot::kStatus);
    first = text(w, editPilot::kFirstName);
    last = text(w, editPilot::kLastName);
    photo = text(w, editPilot::kPhoto);
    auto* s = need<QComboBox>(w, editPilot::kStatus);
    for (int i = 0; i < s->count(); ++i) statusItems << s->itemText(i);
    victories = need<QListWidget>(w, editPilot::kVictories)->count();
    captions = labels(w);
  });
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{kEditPilotNotice});
  EXPECT_EQ(country, "United States");
  EXPECT_EQ(rank, "Capt.");
  // The box shows OK although that is not among the five items of its list, so the current status
  // need not be one that can be picked.
  EXPECT_EQ(status, "OK");
  EXPECT_EQ(ace, "");
  // The fixture stores the name as John*; the star comes out as a space.
  EXPECT_EQ(first, "John ");
  EXPECT_EQ(last, "Miller ");
  EXPECT_EQ(photo, "miller.bmp");
  EXPECT_EQ(statusItems, (QStringList{"KIA", "POW", "Maimed", "Maimed", "Imprisoned"}));
  EXPECT_EQ(victories, 0);
  for (const char* l :
       {" Aerial Victories: 0", " Medals Awarded 0", "Attribute #1", "Attribute#2", "Attribute #5",
        "Squadron Transfers", "Dossier Text", "History Text", "Pilot Status"})
    EXPECT_TRUE(captions.contains(l)) << l;
}

TEST_F(EditPilotScreen, ListsVictoriesAndMedalsAndSavesNothing) {
  Bytes before = g.read(test::kCampaign);
  QStringList victories;
  editPilot(0, [&](QWidget* w) {
    auto* l = need<QListWidget>(w, editPilot::kVictories);
    for (int i = 0; i < l->count(); ++i) victories << l->item(i)->text();
    EXPECT_EQ(need<QListWidget>(w, editPilot::kMedals)->count(), 1);
    // The new name and the six button clicks are there to be lost: the campaign file must be byte
    // for byte the same after the dialog closes.
    need<QLineEdit>(w, editPilot::kLastName)->setText("Someone Else");
    for (const char* b : {editPilot::kInsertVictory, editPilot::kEditVictory, editPilot::kDeleteVictory,
                          editPilot::kInsertMedal, editPilot::kEditMedal, editPilot::kDeleteMedal})
      QTest::mouseClick(need<QPushButton>(w, b), Qt::LeftButton);
  });
  EXPECT_EQ(victories, QStringList{"05/03/1917: Sopwith Camel"});
  EXPECT_EQ(g.read(test::kCampaign), before);
}

}  // namespace
}  // namespace bv
