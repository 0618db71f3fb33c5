// The manners every window of bv11 shares, checked over all of them: Escape presses
// the window's leaving button, Enter the focused or the default button, access keys
// are unique within a window, and every list and box has a name a screen reader can
// say.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "campaign/qt/CampaignsScreen.h"
#include "campaign/qt/ChangeDateDialog.h"
#include "campaign/qt/ChangeHourDialog.h"
#include "campaign/qt/EditPilotDialog.h"
#include "campaign/qt/EnlistmentDialog.h"
#include "campaign/qt/ModifyFixture.h"
#include "core/RosterSearch.h"
#include "debrief/qt/AltitudeWindow.h"
#include "debrief/qt/DebriefScreen.h"
#include "debrief/qt/RegionChooser.h"
#include "debrief/qt/ReportWindow.h"
#include "patches/qt/FileCreatorWindow.h"
#include "patches/qt/PatchesScreen.h"
#include "settings/qt/MusicDialog.h"
#include "settings/qt/PreferencesScreen.h"
#include "settings/qt/SoundsScreen.h"
#include "ui/qt/HelpWindow.h"
#include "ui/qt/KeyManners.h"
#include "shell/qt/MainWindow.h"
#include "ui/qt/SaveAsDialog.h"
#include "support/qt/Widgets.h"

namespace bv::test {
namespace {

// A window as a test opens it, and the button that Escape must press (none for a
// dialog, whose Escape is its own Cancel: it rejects).
struct Opened {
  QPointer<QWidget> window;
  QPointer<QAbstractButton> leaving;
};

// Every window, each over the game of the Modify Campaign tests (one campaign,
// opened, with a roster). The Modify screen that game opens is the "Modify
// Campaign" row; the others close it first.
class EveryWindow : public ::testing::Test, public ModifyGame {
 protected:
  EveryWindow() {
    app.mainWindow = &menu;
    menu.show();
  }
  ~EveryWindow() override {
    for (auto& w : owned_) delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static const std::vector<std::string>& names() {
    static const std::vector<std::string> all = {
        "Main Menu",         "Campaigns",       "Campaign",         "Journal",
        "Modify Campaign",   "Change Date",     "Change Hour",      "Enlistment Date",
        "Edit Pilot",        "Patches and Files", "UOP File Creator", "Mission Debrief",
        "Mission Altitudes", "Mission Report",  "Region",           "Save As",
        "Help",              "Preferences",     "Sound Files",      "Music Source"};
    return all;
  }

  // The windows that are left by a button: all but the main menu.
  static std::vector<std::string> leavingWindows() {
    std::vector<std::string> out;
    for (const auto& n : names())
      if (n != "Main Menu") out.push_back(n);
    return out;
  }

  Opened open(const std::string& name) {
    if (name != "Modify Campaign" && screen) {
      screen->endProgram = nullptr;
      screen->close();
    }
    // One window at a time, as a user meets them.
    for (auto& w : owned_)
      if (w) w->hide();
    Opened o = build(name);
    if (o.window != &menu && o.window != screen.data()) owned_.push_back(o.window);
    o.window->show();
    o.window->activateWindow();
    (void)QTest::qWaitForWindowActive(o.window, 500);  // only access keys need it
    return o;
  }

  // The keys go where a user's would: to the control with the focus.
  static void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QWidget* to = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(to, key, mods);
  }

  MainWindow menu{app};

 private:
  CampaignsScreen* campaignsScreen(bool openCampaign) {
    auto* s = new CampaignsScreen(app);
    s->endProgram = [] {};
    s->show();
    s->listCampaigns();
    if (openCampaign) {
      s->findChild<QListWidget*>("List1")->setCurrentRow(0);
      need<QPushButton>(s, "Command1")->click();
      EXPECT_EQ(s->mode(), CampaignsScreen::Mode::Campaign);
    }
    return s;
  }

  Opened build(const std::string& name) {
    Session& s = g.session;
    auto button = [](QWidget* w, const char* control) { return need<QAbstractButton>(w, control); };
    if (name == "Main Menu") return {&menu, nullptr};
    if (name == "Campaigns") {
      auto* w = campaignsScreen(false);
      return {w, button(w, "Command4")};
    }
    if (name == "Campaign") {
      auto* w = campaignsScreen(true);
      return {w, button(w, "Command13")};
    }
    if (name == "Journal") {
      auto* w = campaignsScreen(true);
      button(w, "Command10")->click();
      EXPECT_EQ(w->mode(), CampaignsScreen::Mode::Journal);
      return {w, button(w, "Command16")};
    }
    if (name == "Modify Campaign") {
      if (!screen) ModifyGame::open();
      return {screen.data(), screen->campaignMenuButton()};
    }
    if (name == "Change Date") return {new ChangeDateDialog(s, ChangeDateDialog::Mode::SetGameDate), nullptr};
    if (name == "Change Hour") return {new ChangeHourDialog(s), nullptr};
    if (name == "Enlistment Date") return {new EnlistmentDialog(s), nullptr};
    if (name == "Edit Pilot") {
      findRoster(s, s.campaignState());
      return {new EditPilotDialog(s.roster.at(0)), nullptr};
    }
    if (name == "Patches and Files") {
      auto* w = new PatchesScreen(app);
      w->endProgram = [] {};
      return {w, w->mainMenuButton()};
    }
    if (name == "UOP File Creator") {
      auto* w = new FileCreatorWindow(s);
      return {w, w->exitButton()};
    }
    if (name == "Mission Debrief") {
      auto* w = new DebriefScreen(app, debrief_);
      return {w, w->closeButton()};
    }
    if (name == "Mission Altitudes") {
      auto* w = new AltitudeWindow(s);
      return {w, w->closeButton()};
    }
    if (name == "Mission Report") {
      auto* w = new ReportWindow;
      return {w, w->closeButton()};
    }
    if (name == "Region") return {new RegionChooser(s, [] {}), nullptr};
    if (name == "Save As") return {new SaveAsDialog(s, {"Save Map Image", "*.bmp", "", "", ""}), nullptr};
    if (name == "Help") {
      auto* w = new HelpWindow;
      w->setHelpText("Help text");
      return {w, nullptr};
    }
    if (name == "Preferences") {
      auto* w = new PreferencesScreen(app);
      return {w, w->cancelButton()};
    }
    if (name == "Sound Files") {
      auto* w = new SoundsScreen(app);
      return {w, w->mainMenuButton()};
    }
    if (name == "Music Source") return {new MusicDialog(app), nullptr};
    ADD_FAILURE() << "no window named " << name;
    return {};
  }

  DebriefState debrief_;
  std::vector<QPointer<QWidget>> owned_;
};

// What leaving must look like: the leaving button pressed once, or the dialog
// rejected (its Cancel) and hidden.
void expectLeft(const std::string& name, const Opened& o, int pressed) {
  if (o.leaving) {
    EXPECT_EQ(pressed, 1) << name;
    return;
  }
  auto* dialog = qobject_cast<QDialog*>(o.window.data());
  ASSERT_TRUE(dialog) << name;
  EXPECT_FALSE(dialog->isVisible()) << name;
  EXPECT_EQ(dialog->result(), QDialog::Rejected) << name;
}

TEST_F(EveryWindow, EscapePressesTheLeavingButton) {
  for (const auto& name : leavingWindows()) {
    Opened o = open(name);
    QSignalSpy pressed(o.leaving ? o.leaving.data() : new QPushButton(o.window), &QAbstractButton::clicked);
    press(o.window, Qt::Key_Escape);
    expectLeft(name, o, static_cast<int>(pressed.count()));
  }
}

TEST_F(EveryWindow, EnterPressesTheFocusedButton) {
  for (const auto& name : leavingWindows()) {
    Opened o = open(name);
    // The leaving button, or a dialog's "Cancel" where it has one.
    QAbstractButton* target = o.leaving ? o.leaving.data() : o.window->findChild<QPushButton*>("Command2");
    if (!target) continue;  // Edit Pilot, Region, Save As and Help have no Cancel of that name
    target->setFocus();
    QSignalSpy pressed(target, &QAbstractButton::clicked);
    press(o.window, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1) << name;
  }
}

TEST_F(EveryWindow, EnterInATextBoxPressesTheDefaultButton) {
  struct Row {
    const char* window;
    const char* box;
    const char* defaultButton;
  };
  for (const Row& r : {Row{"Preferences", "Text2", "Command5"}, Row{"Change Date", "Text1", "Command1"},
                       Row{"Save As", "Text1", "Command1"}}) {
    Opened o = open(r.window);
    need<QLineEdit>(o.window, r.box)->setFocus();
    auto* ok = need<QPushButton>(o.window, r.defaultButton);
    ASSERT_TRUE(ok->isDefault()) << r.window;
    QSignalSpy pressed(ok, &QAbstractButton::clicked);
    press(o.window, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1) << r.window;
  }
}

TEST_F(EveryWindow, EveryButtonHasAnAccessKeyOfItsOwn) {
  for (const auto& name : names()) {
    Opened o = open(name);
    std::map<QChar, QString> keys;
    for (auto* b : o.window->findChildren<QPushButton*>()) {
      if (b->window() != o.window) continue;
      QString words = accessibleName(b);
      if (!std::any_of(words.begin(), words.end(), [](QChar c) { return c.isLetterOrNumber(); }))
        continue;  // "?": nothing to underline
      QChar key = accessKeyOf(b->text());
      EXPECT_FALSE(key.isNull()) << name << ": " << words.toStdString();
      if (key.isNull()) continue;
      auto [at, fresh] = keys.emplace(key, words);
      EXPECT_TRUE(fresh) << name << ": " << words.toStdString() << " and " << at->second.toStdString()
                         << " share " << QString(key).toStdString();
    }
  }
}

TEST_F(EveryWindow, CaptionsWithTheirOwnAccessKeyKeepIt) {
  Opened debrief = open("Mission Debrief");
  EXPECT_EQ(need<QPushButton>(debrief.window, "help")->text(), "&Help");
  Opened saveAs = open("Save As");
  EXPECT_EQ(need<QPushButton>(saveAs.window, "Command1")->text(), "&OK");
  EXPECT_EQ(need<QPushButton>(saveAs.window, "Command2")->text(), "&Cancel");
  Opened sounds = open("Sound Files");
  EXPECT_EQ(need<QPushButton>(sounds.window, "Command2")->text(), "&Clear All");
  // Four "&Default" buttons: the first keeps its letter, the others take free ones.
  Opened prefs = open("Preferences");
  EXPECT_EQ(accessKeyOf(need<QPushButton>(prefs.window, "Command1")->text()), QChar('D'));
}

TEST_F(EveryWindow, AnAccessKeyPressesItsButton) {
  Opened o = open("Main Menu");
  ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
  QSignalSpy help(menu.helpButton(), &QAbstractButton::clicked);
  onNextModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
  QTest::keyClick(&menu, Qt::Key_H, Qt::AltModifier);
  // A button pressed by its access key shows itself pressed for a moment first.
  EXPECT_TRUE(QTest::qWaitFor([&] { return help.count() == 1; }));
}

// Lists, text boxes, drop-downs and bars as a screen reader finds them: the parts of
// a list or a drop-down (their scroll bars, a drop-down's edit line) belong to it.
bool namedControl(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QComboBox*>(p)) return false;
  return qobject_cast<QAbstractItemView*>(w) || qobject_cast<QLineEdit*>(w) ||
         qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSlider*>(w);
}

TEST_F(EveryWindow, EveryListAndBoxHasAName) {
  std::set<std::string> seen;
  for (const auto& name : names()) {
    Opened o = open(name);
    for (auto* w : o.window->findChildren<QWidget*>()) {
      if (w->window() != o.window || !namedControl(w)) continue;
      seen.insert(w->metaObject()->className());
      EXPECT_FALSE(accessibleName(w).trimmed().isEmpty())
          << name << ": " << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
  }
  // The walk reached every kind of control it checks.
  for (const char* kind : {"QListWidget", "QLineEdit", "QPlainTextEdit", "QComboBox", "QScrollBar"})
    EXPECT_TRUE(seen.count(kind)) << kind;
}

TEST_F(EveryWindow, DateBoxesAreNamedByTheirLabels) {
  Opened o = open("Change Date");
  EXPECT_EQ(accessibleName(need<QLineEdit>(o.window, "Text1")), "Day");
  EXPECT_EQ(accessibleName(need<QLineEdit>(o.window, "Text2")), "Month");
  EXPECT_EQ(accessibleName(need<QLineEdit>(o.window, "Text3")), "Year");
  Opened c = open("Campaign");
  EXPECT_EQ(accessibleName(need<QListWidget>(c.window, "List2")), "Victories");
  EXPECT_EQ(accessibleName(need<QListWidget>(c.window, "List3")), "Medals");
}

// Labels show names and texts from files (patch and campaign names, summaries,
// paths): none may take them for markup. The program has no rich text of its own.
TEST_F(EveryWindow, EveryLabelShowsPlainText) {
  int labels = 0;
  for (const auto& name : names()) {
    Opened o = open(name);
    for (auto* l : o.window->findChildren<QLabel*>()) {
      if (l->window() != o.window) continue;
      ++labels;
      EXPECT_EQ(l->textFormat(), Qt::PlainText) << name << ": " << l->objectName().toStdString();
    }
  }
  EXPECT_GT(labels, 40);  // the walk reached the labels of every window
}

}  // namespace
}  // namespace bv::test
