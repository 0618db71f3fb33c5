#include "ui/qt/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace bv {

namespace {

constexpr const char* kPlaced = "bvPlaced";
// Set while a window is still being sized for its first showing (a message box takes
// its size only in its own show handler, after it has been placed).
constexpr const char* kSizing = "bvSizing";

// The decoration round a window as the desktop draws it: known once a window has
// been shown; the opener's stands in for a window not shown yet.
QMargins decoration(const QWidget* w) {
  QRect inner = w->geometry(), outer = w->frameGeometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

class Placement : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    if (event->type() == QEvent::Resize && watched->property(kSizing).toBool()) {
      auto* w = static_cast<QWidget*>(watched);
      w->setProperty(kPlaced, false);
      place(w);
      return false;
    }
    if (event->type() != QEvent::Show) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow()) return false;
    Qt::WindowType type = w->windowType();
    if (type != Qt::Window && type != Qt::Dialog) return false;  // no menus, tips or pop-ups
    place(w);
    last_ = w;
    return false;
  }

 private:
  QWidget* opener(QWidget* w) const {
    // A parent not on show yet (a box at start-up, before the main window) is no
    // place to be centred over.
    if (QWidget* p = w->parentWidget(); p && p->window()->isVisible()) return p->window();
    QWidget* active = QApplication::activeWindow();
    if (active && active != w && active->isVisible()) return active;
    if (last_ && last_ != w && last_->isVisible()) return last_;
    return nullptr;
  }

  void place(QWidget* w) {
    QWidget* from = opener(w);
    QScreen* screen = from ? from->screen() : w->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect area = screen->availableGeometry();
    QRect frame;
    if (!w->property(kPlaced).toBool()) {
      w->setProperty(kPlaced, true);
      if (!w->property(kSizing).toBool()) {
        w->setProperty(kSizing, true);
        QPointer<QWidget> sized = w;
        QTimer::singleShot(0, w, [sized] {
          if (sized) sized->setProperty(kSizing, false);
        });
      }
      QMargins m = w->frameGeometry() != w->geometry() ? decoration(w) : from ? decoration(from) : QMargins();
      frame = centredOver(from ? from->frameGeometry() : area, w->size(), m, area);
    } else {
      frame = keptWithin(w->frameGeometry(), area);
    }
    // A window's position is that of its frame.
    if (frame.topLeft() != w->frameGeometry().topLeft()) w->move(frame.topLeft());
  }

  QPointer<QWidget> last_;
};

}  // namespace

QRect keptWithin(const QRect& frame, const QRect& area) {
  QRect r = frame;
  if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
  if (r.right() > area.right()) r.moveRight(area.right());
  // Too big to fit: the title bar and the left edge stay on the screen.
  if (r.top() < area.top()) r.moveTop(area.top());
  if (r.left() < area.left()) r.moveLeft(area.left());
  return r;
}

QRect centredOver(const QRect& opener, const QSize& size, const QMargins& margins, const QRect& area) {
  QRect frame(QPoint(0, 0), size.grownBy(margins));
  frame.moveCenter(opener.center());
  return keptWithin(frame, area);
}

void placeFirstWindow(QWidget* w) {
  QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // Not shown yet, the window has no decoration known: as the showing places it.
  w->move(centredOver(area, w->size(), QMargins(), area).topLeft());
}

void installWindowPlacement() {
  if (auto* app = QCoreApplication::instance()) app->installEventFilter(new Placement(app));
}

}  // namespace bv
