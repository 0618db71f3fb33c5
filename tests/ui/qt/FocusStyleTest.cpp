#include "ui/qt/FocusStyle.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace bv {
namespace {

// Pixels of the outline's bright tone in the control drawn at a device pixel ratio.
int brightPixels(QWidget* w, qreal ratio) {
  QImage img(w->size() * ratio, QImage::Format_ARGB32);
  img.setDevicePixelRatio(ratio);
  img.fill(Qt::black);
  w->render(&img);
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == FocusStyle::kBright;
  return n;
}

template <class W>
void expectOutlinedWithFocusOnly() {
  FocusStyle style;
  QWidget window;
  window.resize(200, 120);
  auto* control = new W(&window);
  auto* other = new QPushButton(&window);
  control->setGeometry(10, 10, 120, 28);
  other->setGeometry(10, 60, 120, 28);
  control->setStyle(&style);
  other->setStyle(&style);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  other->setFocus();
  EXPECT_EQ(brightPixels(control, 1), 0) << W::staticMetaObject.className();
  control->setFocus();
  ASSERT_TRUE(control->hasFocus());
  // A full ring round the control (a list's rows may cover its inner half), and as
  // heavy at twice the scale: twice as wide and twice as long in device pixels.
  int ring = 2 * (control->width() + control->height()) - 4;
  int once = brightPixels(control, 1), twice = brightPixels(control, 2);
  EXPECT_GE(once, ring) << W::staticMetaObject.className();
  EXPECT_GE(twice, 4 * ring) << W::staticMetaObject.className();
}

TEST(FocusStyle, OutlinesTheControlWithTheFocusAtEveryScale) {
  expectOutlinedWithFocusOnly<QPushButton>();
  expectOutlinedWithFocusOnly<QCheckBox>();
  expectOutlinedWithFocusOnly<QLineEdit>();
  expectOutlinedWithFocusOnly<QListWidget>();
}

}  // namespace
}  // namespace bv
