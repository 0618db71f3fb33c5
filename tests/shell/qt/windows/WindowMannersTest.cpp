// The manners every window of bv11 shares, checked over all of them: Escape presses
// the window's leaving button, Enter the focused or the default button, access keys
// are unique within a window, Tab reaches every control a user works, every list and
// box has a name a screen reader can say (a drop-down its label's), and the windows
// are frames and dialogs to it.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include "shell/qt/windows/EveryWindow.h"

namespace bv::test {
namespace {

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
// a list or a drop-down (their scroll bars, a drop-down's edit line) belong to it. The
// controls on a page that a scroll area scrolls are controls of their own.
bool namedControl(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
    auto* page = qobject_cast<QScrollArea*>(p);
    bool onPage = page && page->widget() && page->widget()->isAncestorOf(w);
    if ((qobject_cast<QAbstractScrollArea*>(p) && !onPage) || qobject_cast<QComboBox*>(p)) return false;
  }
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

// A control a user works: a button, a box, a list, a drop-down or a bar.
bool worked(QWidget* w) {
  return qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSlider*>(w) ||
         qobject_cast<QAbstractItemView*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
         qobject_cast<QPlainTextEdit*>(w);
}

// The controls a user must reach by Tab: shown and enabled, and taking the focus by
// Tab or worked by the user (which must take it). The parts of a control (a list's
// scroll bars and column headers, a drop-down's edit line) go with it.
std::set<QWidget*> tabStops(QWidget* window) {
  std::set<QWidget*> out;
  for (auto* w : window->findChildren<QWidget*>()) {
    if (w->window() != window || !w->isVisibleTo(window) || !w->isEnabled() || w->focusProxy()) continue;
    if (!(w->focusPolicy() & Qt::TabFocus) && !worked(w)) continue;
    bool part = false;
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
      part = part || qobject_cast<QComboBox*>(p) ||
             (qobject_cast<QAbstractScrollArea*>(p) && (qobject_cast<QAbstractSlider*>(w) || qobject_cast<QHeaderView*>(w)));
    if (!part) out.insert(w);
  }
  return out;
}

TEST_F(EveryWindow, TabReachesEveryEnabledControl) {
  for (const auto& name : names()) {
    Opened o = open(name);
    std::set<QWidget*> reached;
    // Twice round, since a control reached can show others (a slot's patch lists).
    int steps = 2 * static_cast<int>(o.window->findChildren<QWidget*>().size()) + 4;
    for (int i = 0; i < steps; ++i) {
      QWidget* at = QApplication::focusWidget();
      if (at && at->window() == o.window) {
        reached.insert(at);
        if (QWidget* owner = at->parentWidget(); owner && at->parentWidget()->focusProxy() == at) reached.insert(owner);
      }
      // Tab types a tab into a text that takes typing; Ctrl+Tab leaves it.
      auto* text = qobject_cast<QPlainTextEdit*>(at);
      bool typing = text && !text->isReadOnly() && !text->tabChangesFocus();
      QTest::keyClick(at && at->window() == o.window ? at : o.window.data(), Qt::Key_Tab,
                      typing ? Qt::ControlModifier : Qt::NoModifier);
      if (!o.window->isVisible()) break;
    }
    ASSERT_TRUE(o.window->isVisible()) << name << ": Tab closed the window";
    // Tab enters a group of radio buttons at its checked one; the arrows go on from there.
    for (QWidget* w : std::set<QWidget*>(reached))
      if (auto* radio = qobject_cast<QRadioButton*>(w); radio && radio->autoExclusive())
        for (auto* other : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
          reached.insert(other);
    for (QWidget* w : tabStops(o.window))
      EXPECT_TRUE(reached.count(w)) << name << ": Tab never reaches " << w->metaObject()->className() << " "
                                    << w->objectName().toStdString() << " " << accessibleName(w).toStdString();
  }
}

TEST_F(EveryWindow, TheGunneryBarsTakeTheFocusAndTheKeys) {
  Opened o = open("Preferences");
  for (const char* bar : {"HScroll1", "HScroll2", "HScroll3", "HScroll4", "HScroll5", "HScroll6", "HScroll7"})
    EXPECT_TRUE(need<QScrollBar>(o.window, bar)->focusPolicy() & Qt::TabFocus) << bar;
  auto* base = need<QScrollBar>(o.window, "HScroll3");
  tabInto(base);
  int before = base->value();
  press(o.window, Qt::Key_Right);
  EXPECT_EQ(base->value(), before + 1);
  EXPECT_EQ(need<QLabel>(o.window, "Label3")->text(), QString("Base = %1").arg(before + 1));
}

TEST_F(EveryWindow, ScreensAreFramesAndDialogsDialogs) {
  for (const auto& name : names()) {
    Opened o = open(name);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o.window);
    ASSERT_TRUE(a) << name;
    QAccessible::Role want = qobject_cast<QDialog*>(o.window.data()) ? QAccessible::Dialog : QAccessible::Window;
    EXPECT_EQ(a->role(), want) << name;
    EXPECT_EQ(a->text(QAccessible::Name), o.window->windowTitle()) << name;
  }
}

TEST_F(EveryWindow, DropDownsAreNamedByTheirLabels) {
  Opened pilot = open("Edit Pilot");
  const std::pair<const char*, const char*> named[] = {
      {"Combo1", "Rank"}, {"Combo2", "Country"}, {"Combo3", "Ace"}, {"Combo4", "Pilot Status"}};
  for (auto [box, label] : named) {
    auto* combo = need<QComboBox>(pilot.window, box);
    EXPECT_EQ(accessibleName(combo), label) << box;
    // The value is still read as the value.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(combo)->text(QAccessible::Value), combo->currentText()) << box;
  }
  // Every drop-down with a label, in every window, bears its label's words.
  for (const auto& name : names()) {
    Opened o = open(name);
    for (auto* label : o.window->findChildren<QLabel*>())
      if (auto* combo = qobject_cast<QComboBox*>(label->buddy()))
        EXPECT_EQ(accessibleName(combo), QString(label->text()).remove('&')) << name << ": " << combo->objectName().toStdString();
  }
}

}  // namespace
}  // namespace bv::test
