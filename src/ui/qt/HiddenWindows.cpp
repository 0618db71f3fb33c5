#include "ui/qt/HiddenWindows.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QPixmapCache>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace bv {

namespace {

void returnFreedHeap() {
#ifdef __GLIBC__
  // Freed blocks go back to the system only from the heap's top by themselves.
  malloc_trim(0);
#endif
}

class HiddenWindowRelease : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Hide || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow()) return false;
    // A drop-down list, a menu or a tooltip comes and goes with the player's every
    // look: it leaves the caches and the heap alone.
    const bool passing = w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip;
    // After the hide is through (a screen hides itself, then shows the menu).
    QPointer<QWidget> hidden = w;
    QTimer::singleShot(0, this, [hidden, passing] {
      if (hidden) releaseHiddenWindow(hidden);
      if (passing) return;
      // Also when the window has gone (a screen that is closed when left). The style's
      // drawings of the hidden window's controls go too: the windows on show draw theirs
      // again as they need them.
      QPixmapCache::clear();
      returnFreedHeap();
    });
    return false;
  }
};

}  // namespace

void releaseHiddenWindow(QWidget* window) {
  // A minimised window is hidden from view but still counts as shown: it keeps its own.
  if (window->isVisible()) return;
  QBackingStore* store = window->backingStore();
  if (!store || store->size().isEmpty()) return;
  // The window's next paint finds the size changed, makes the buffer again at its
  // size and paints all of it.
  store->resize(QSize(0, 0));
}

void installHiddenWindowRelease() {
  if (auto* app = QCoreApplication::instance()) app->installEventFilter(new HiddenWindowRelease(app));
}

}  // namespace bv
