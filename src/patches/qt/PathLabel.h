#pragma once
// A one-line label for paths: it keeps the whole text (what a screen reader and the
// tooltip give) but draws it shortened in the middle when it does not fit, so the
// folder's start and the file name stay visible.

#include <QLabel>
#include <QPainter>

#include "ui/qt/Widgets.h"

namespace bv {

class PathLabel : public QLabel {
 public:
  using QLabel::QLabel;

  void setPath(const QString& text) {
    setText(text);
    setToolTip(plainToolTip(text));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width()));
  }
};

}  // namespace bv
