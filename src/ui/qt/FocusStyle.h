#pragma once
// The application's style: the platform's own, with a keyboard focus that can be
// found on any background picture. The control with the focus gets a two-tone
// outline (bright outside, dark inside), so one of the two stands out on a light or
// a dark picture; it is drawn in device-independent pixels and so keeps its weight
// at every scale. On a check box or a radio button it rounds the caption, clear of
// the box or circle. A text box shows it in its frame: one that wants no visible
// frame keeps a plain one in its background colour, which the outline covers
// (see plainTextFrame). bv11's main() installs it once for every window.

#include <QProxyStyle>

class QAbstractScrollArea;
class QColor;

namespace bv {

class FocusStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  static const QColor kBright;
  static const QColor kDark;

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// A text box that looks frameless on its background (a page of the journal): a plain
// frame of the outline's width in that colour, where the focus outline shows.
void plainTextFrame(QAbstractScrollArea* box, const QColor& background, const QColor& text);

}  // namespace bv
