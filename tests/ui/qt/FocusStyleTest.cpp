#include "ui/qt/FocusStyle.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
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

// A text box that looks frameless on its page (the journal's) still shows the ring.
class PageText : public QPlainTextEdit {
 public:
  explicit PageText(QWidget* parent) : QPlainTextEdit(parent) { plainTextFrame(this, Qt::white, Qt::black); }
};

TEST(FocusStyle, OutlinesTextBoxesAndFramelessPages) {
  expectOutlinedWithFocusOnly<QPlainTextEdit>();
  expectOutlinedWithFocusOnly<PageText>();
}

TEST(FocusStyle, RingsACheckBoxOrRadioButtonClearOfItsIndicatorAndLetters) {
  auto check = [](QAbstractButton* box, QStyle::SubElement indicator, const char* sheet) {
    FocusStyle style;
    QWidget window;
    window.resize(240, 80);
    window.setStyle(&style);
    box->setParent(&window);
    box->setText("Step Time");
    box->setGeometry(10, 10, 200, 24);
    box->setStyle(&style);
    // With a style sheet (the journal's "Sound" has one) the sheet draws the control.
    box->setStyleSheet(sheet);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QStyleOptionButton option;
    option.initFrom(box);
    QRect mark = box->style()->subElementRect(indicator, &option, box);
    ASSERT_FALSE(mark.isEmpty());
    QImage img(box->size(), QImage::Format_ARGB32);
    img.fill(Qt::black);
    box->render(&img);
    // Where the caption's letters are drawn.
    QRect contents = box->style()->subElementRect(
        indicator == QStyle::SE_CheckBoxIndicator ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
        &option, box);
    QRect letters = box->style()->itemTextRect(box->fontMetrics(), contents, Qt::AlignLeft | Qt::AlignVCenter, true,
                                               box->text());
    ASSERT_FALSE(letters.isEmpty());
    int inMark = 0, inLetters = 0, outside = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixelColor(x, y) == FocusStyle::kBright)
          ++(mark.contains(x, y) ? inMark : letters.contains(x, y) ? inLetters : outside);
    EXPECT_EQ(inMark, 0) << box->metaObject()->className();
    EXPECT_EQ(inLetters, 0) << box->metaObject()->className();
    // Still a ring round the caption: across its height on both sides at least.
    EXPECT_GE(outside, 4 * box->height()) << box->metaObject()->className();
  };
  for (const char* sheet : {"", "QCheckBox, QRadioButton { background: rgb(244, 233, 200); padding: 1px 3px; }"}) {
    check(new QCheckBox, QStyle::SE_CheckBoxIndicator, sheet);
    check(new QRadioButton, QStyle::SE_RadioButtonIndicator, sheet);
  }
}

}  // namespace
}  // namespace bv
