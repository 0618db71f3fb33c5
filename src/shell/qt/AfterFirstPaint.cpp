#include "shell/qt/AfterFirstPaint.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace bv {

namespace {

bool isUserInput(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget& window, std::function<void()> work, int latestMs)
      : QObject(&window), window_(window), work_(std::move(work)) {
    qApp->installEventFilter(this);
    QTimer::singleShot(latestMs, this, [this] { run(); });
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // A paint before the window system has exposed the window goes into the backing
    // store only; the one that counts is flushed to the screen right after it.
    if (o == &window_ && e->type() == QEvent::Paint && !painted_ && window_.windowHandle() &&
        window_.windowHandle()->isExposed()) {
      painted_ = true;
      QTimer::singleShot(0, this, [this] { run(); });
    }
    if (isUserInput(e->type()) && o->isWidgetType() && static_cast<QWidget*>(o)->window() == &window_) return true;
    return false;
  }

 private:
  void run() {
    if (ran_) return;
    ran_ = true;
    qApp->removeEventFilter(this);
    // The window system has the first picture before the work holds the loop.
    QGuiApplication::sync();
    auto work = std::move(work_);
    deleteLater();
    work();
  }

  QWidget& window_;
  std::function<void()> work_;
  bool painted_ = false;
  bool ran_ = false;
};

}  // namespace

void afterFirstPaint(QWidget& window, std::function<void()> work, int latestMs) {
  new FirstPaintWatch(window, std::move(work), latestMs);
}

}  // namespace bv
