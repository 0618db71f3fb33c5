/*
 * Polls from Qt timers for a modal window and hands it to a callback. A test therefore arms its
 * answer first and then makes the blocking call, whose nested event loop runs those timers. The
 * help reader is built on that poll.
 */
#include "support/qt/Widgets.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace bv::test {

void onNextModal(std::function<void(QWidget*)> act, int timeoutMs) {
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act, clock, poll, timeoutMs] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      act(w);
      *poll = nullptr;  // break the cycle
      return;
    }
    if (clock->elapsed() > timeoutMs) {
      ADD_FAILURE() << "no modal window appeared";
      *poll = nullptr;
      return;
    }
    // Each retry goes back through the event loop, so the window can still appear between looks.
    QTimer::singleShot(10, [poll] {
      if (*poll) (*poll)();
    });
  };
  QTimer::singleShot(0, [poll] {
    if (*poll) (*poll)();
  });
}

QWidget* visibleTopLevel(const char* className) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->inherits(className)) return w;
  return nullptr;
}

QString accessibleName(QWidget* w) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  return a ? a->text(QAccessible::Name) : QString();
}

void readNextHelp(QString& shown) {
  // `shown` is captured by reference, so it must outlive the modal call.
  onNextModal([&shown](QWidget* help) {
    shown = need<QPlainTextEdit>(help, helpWindow::kText)->toPlainText();
    QTest::mouseClick(need<QPushButton>(help, helpWindow::kOk), Qt::LeftButton);
  });
}

}  // namespace bv::test
