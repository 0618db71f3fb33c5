/*
 * Turns a drawing's strokes into pixels in list order, so later strokes cover earlier ones.
 */
#include "debrief/qt/DrawingPainter.h"

#include <QPainter>

namespace bv {

namespace {
QColor colorOf(Rgb c) { return QColor(c.r, c.g, c.b); }
}  // namespace

void paintDrawing(QImage& image, const Drawing& d) {
  QPainter p(&image);
  if (d.background) p.fillRect(image.rect(), colorOf(*d.background));
  for (const Stroke& s : d.strokes) {
    if (s.shape == Stroke::Shape::Line) {
      p.setPen(QPen(colorOf(s.color), s.width));
      p.drawLine(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2));
    } else {
      // No pen, since an outline would enlarge the dot. The width is its diameter: 5 gives a
      // radius of 2.5.
      p.setPen(Qt::NoPen);
      p.setBrush(colorOf(s.color));
      double r = s.width / 2.0;
      p.drawEllipse(QPointF(s.x1, s.y1), r, r);
      p.setBrush(Qt::NoBrush);
    }
  }
}

QImage renderDrawing(const Drawing& d) {
  QImage img(d.width, d.height, QImage::Format_RGB32);
  // New image pixels are undefined until filled.
  img.fill(Qt::white);
  paintDrawing(img, d);
  return img;
}

}  // namespace bv
