/*
 * Checks that hiding a window empties its backing store and the pixmap cache, that popups and
 * tooltips leave the cache alone, and that a window on show keeps its buffer. The hiding tests
 * install the release first and then wait on the event loop, since the buffer need not be gone
 * when hide() returns.
 */
#include "ui/qt/HiddenWindows.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QPainter>
#include <QPixmapCache>
#include <QTest>
#include <QWidget>

namespace bv {
namespace {

// Counts its paints, so that a window shown again is seen painted whole.
class Painted : public QWidget {
 public:
  int paints = 0;
  QRect lastPainted;

 protected:
  void paintEvent(QPaintEvent* e) override {
    ++paints;
    // Kept to tell a repaint of the whole window from one of a part.
    lastPainted = e->rect();
    QPainter(this).fillRect(rect(), Qt::darkRed);
  }
};

TEST(HiddenWindows, AHiddenWindowGivesBackItsBufferAndIsPaintedWholeWhenShownAgain) {
  static bool installed = (installHiddenWindowRelease(), true);
  ASSERT_TRUE(installed);
  Painted w;
  w.resize(320, 200);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.paints > 0; }));
  ASSERT_NE(w.backingStore(), nullptr);
  EXPECT_EQ(w.backingStore()->size(), QSize(320, 200));

  QPixmap drawn(16, 16);
  drawn.fill(Qt::darkRed);
  // This pixmap stands in for the style's drawings: once its key finds nothing, the cache has
  // dropped it.
  const QPixmapCache::Key kept = QPixmapCache::insert(drawn);
  w.hide();
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.backingStore()->size().isEmpty(); }, 2000))
      << "the buffer of a hidden window is kept";
  QPixmap found;
  EXPECT_FALSE(QPixmapCache::find(kept, &found)) << "the style's drawings are kept while no window needs them";

  // Counted after the hide, so that only paints from the second show satisfy the wait below.
  const int before = w.paints;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.paints > before; }, 2000));
  EXPECT_EQ(w.backingStore()->size(), QSize(320, 200));
  EXPECT_EQ(w.lastPainted, w.rect()) << "shown again, the window is painted whole";
  EXPECT_EQ(w.grab().toImage().pixelColor(10, 10), QColor(Qt::darkRed));
}

// A drop-down list or a tooltip passing by leaves the style's drawings where they are.
TEST(HiddenWindows, APopupHiddenKeepsTheStylesDrawings) {
  static bool installed = (installHiddenWindowRelease(), true);
  ASSERT_TRUE(installed);
  for (Qt::WindowType type : {Qt::Popup, Qt::ToolTip}) {
    Painted popup;
    popup.setWindowFlags(type);
    popup.resize(80, 60);
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    QPixmap drawn(16, 16);
    drawn.fill(Qt::darkRed);
    const QPixmapCache::Key kept = QPixmapCache::insert(drawn);
    popup.hide();
    // Waiting for the buffer to go gives the cache check below its meaning: by then the hide has
    // been handled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return popup.backingStore()->size().isEmpty(); }, 2000));
    QPixmap found;
    EXPECT_TRUE(QPixmapCache::find(kept, &found)) << "type " << int(type);
  }
}

TEST(HiddenWindows, AWindowOnShowKeepsItsBuffer) {
  Painted w;
  w.resize(100, 80);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // Called directly, not through a hide, so the function itself must notice that the window is
  // visible.
  releaseHiddenWindow(&w);
  EXPECT_EQ(w.backingStore()->size(), QSize(100, 80));
}

}  // namespace
}  // namespace bv
