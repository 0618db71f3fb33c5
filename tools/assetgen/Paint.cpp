#include "assetgen/Paint.h"

#include <QPainter>
#include <QPainterPath>

namespace bvtools {

void paintPaper(QPainter& p, const QRect& r, QColor light, QColor dark, unsigned seed) {
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, light);
  g.setColorAt(1, dark);
  p.fillRect(r, g);
  unsigned x = seed ? seed : 7;
  p.setPen(Qt::NoPen);
  for (int i = 0; i < r.width() * r.height() / 60; ++i) {
    x = x * 1103515245u + 12345u;
    int px = r.left() + static_cast<int>((x >> 8) % static_cast<unsigned>(r.width()));
    x = x * 1103515245u + 12345u;
    int py = r.top() + static_cast<int>((x >> 8) % static_cast<unsigned>(r.height()));
    QColor c = dark;
    c.setAlpha(static_cast<int>(20 + (x >> 4) % 40));
    p.setBrush(c);
    p.drawEllipse(QPointF(px, py), 0.8, 0.8);
  }
}

void paintBiplane(QPainter& p, QPointF at, double span, QColor color) {
  p.save();
  p.translate(at);
  p.scale(span / 100.0, span / 100.0);
  p.setPen(QPen(color.darker(140), 1.2));
  p.setBrush(color);
  QPainterPath body;
  body.moveTo(0, 0);
  body.cubicTo(20, -8, 70, -10, 92, -6);
  body.lineTo(100, -4);
  body.lineTo(100, 4);
  body.lineTo(92, 5);
  body.cubicTo(70, 8, 20, 4, 0, 2);
  body.closeSubpath();
  p.drawPath(body);
  p.drawRect(QRectF(40, -28, 46, 5));  // upper wing
  p.drawRect(QRectF(44, 4, 40, 5));    // lower wing
  p.drawLine(QPointF(50, -23), QPointF(52, 4));
  p.drawLine(QPointF(78, -23), QPointF(76, 4));
  QPainterPath tail;
  tail.moveTo(0, 0);
  tail.lineTo(-4, -14);
  tail.lineTo(10, -3);
  tail.closeSubpath();
  p.drawPath(tail);
  p.drawEllipse(QPointF(66, 14), 4, 4);  // wheel
  p.drawLine(QPointF(100, -12), QPointF(100, 12));  // propeller
  p.restore();
}

bool saveBmp(const QImage& img, const std::filesystem::path& file) {
  return img.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(file.string()), "BMP");
}

}  // namespace bvtools
