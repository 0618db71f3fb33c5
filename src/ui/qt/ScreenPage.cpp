#include "ui/qt/ScreenPage.h"

#include <QApplication>
#include <QFrame>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace bv {

namespace {

// The room a window has on the screen it will show on: the screen's free area less the
// decoration the desktop draws round a window (as it drew it round the window shown).
QSize roomOnScreen(const QWidget* window, const QWidget* shown) {
  const QScreen* screen = shown ? shown->screen() : window->screen();
  if (!screen) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  QSize room = screen->availableGeometry().size();
  if (shown && shown->isVisible()) room -= shown->frameGeometry().size() - shown->size();
  return room;
}

}  // namespace

QWidget* screenPage(QWidget* screen, QSize size, const QWidget* placedBy, const QString& name) {
  auto* page = new QWidget;
  page->setObjectName(name + "Page");
  page->setFixedSize(size);
  auto* scroller = new QScrollArea(screen);
  scroller->setObjectName(name + "Scroller");
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setFocusPolicy(Qt::NoFocus);
  scroller->setWidget(page);
  auto* layout = new QVBoxLayout(screen);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroller);
  screen->setFixedSize(size.boundedTo(roomOnScreen(screen, placedBy)));
  QObject::connect(qApp, &QApplication::focusChanged, scroller, [scroller, page](QWidget*, QWidget* now) {
    if (now && page->isAncestorOf(now)) scroller->ensureWidgetVisible(now, 8, 8);
  });
  return page;
}

}  // namespace bv
