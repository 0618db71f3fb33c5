#include "ui/qt/FocusStyle.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QRadioButton>
#include <QPainter>
#include <QStyleOption>

namespace bv {

const QColor FocusStyle::kBright(255, 200, 0);
const QColor FocusStyle::kDark(16, 16, 16);

namespace {

// A ring `width` wide just inside r.
void ring(QPainter* painter, const QRect& r, int width, const QColor& color) {
  painter->fillRect(QRect(r.left(), r.top(), r.width(), width), color);
  painter->fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), color);
  painter->fillRect(QRect(r.left(), r.top(), width, r.height()), color);
  painter->fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), color);
}

// The bright ring at the control's edge, where a list's or a box's own contents
// cannot cover it, and a dark line inside it.
void outline(const QStyleOption* option, QPainter* painter) {
  if (!(option->state & QStyle::State_HasFocus)) return;
  painter->save();
  ring(painter, option->rect, 2, FocusStyle::kBright);
  ring(painter, option->rect.adjusted(2, 2, -2, -2), 1, FocusStyle::kDark);
  painter->restore();
}

}  // namespace

void FocusStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  switch (element) {
    case CE_PushButton:
    case CE_ShapedFrame:
      outline(option, painter);
      break;
    default:
      break;
  }
}

void FocusStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
  QProxyStyle::drawComplexControl(control, option, painter, widget);
  if (control == CC_ComboBox || control == CC_ScrollBar) outline(option, painter);
}

void FocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
  // On buttons the outline replaces the platform's faint focus rectangle; lists keep
  // theirs, which marks the current row. A check box or a radio button asks for it
  // round its caption (also when a style sheet draws the rest): the outline goes
  // round the caption's side of the control, its full height, clear of the box or
  // circle before it.
  auto* check = qobject_cast<const QCheckBox*>(widget);
  auto* radio = qobject_cast<const QRadioButton*>(widget);
  if (element == PE_FrameFocusRect && (check || radio)) {
    // Where the caption starts, as the control's own style (a style sheet's) lays it out.
    QStyleOptionButton button;
    button.initFrom(widget);
    button.text = static_cast<const QAbstractButton*>(widget)->text();
    QRect contents = widget->style()->subElementRect(check ? SE_CheckBoxContents : SE_RadioButtonContents,
                                                     &button, widget);
    QRect mark = widget->style()->subElementRect(check ? SE_CheckBoxIndicator : SE_RadioButtonIndicator,
                                                 &button, widget);
    // The caption is drawn from the contents' left edge: the ring (three pixels) and a
    // pixel of air go in the gap before it, as far as the gap allows.
    int left = std::max(contents.left() - 4, mark.isEmpty() ? 0 : mark.right() + 1);
    QStyleOption caption(*option);
    caption.state |= State_HasFocus;
    caption.rect = QRect(left, 0, widget->width() - left, widget->height());
    outline(caption.rect.width() > 6 ? &caption : option, painter);
    return;
  }
  if (element == PE_FrameFocusRect && qobject_cast<const QAbstractButton*>(widget)) return;
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  if (element == PE_FrameLineEdit) outline(option, painter);
}

void plainTextFrame(QAbstractScrollArea* box, const QColor& background, const QColor& text) {
  QPalette p = box->palette();
  p.setColor(QPalette::Base, background);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::WindowText, background);  // a plain frame's colour
  box->setPalette(p);
  box->setFrameStyle(QFrame::Box | QFrame::Plain);
  box->setLineWidth(3);  // the outline's bright and dark rings
}

}  // namespace bv
