/*
 * Turns painting callbacks into image files and supplies drawing helpers for use inside them. A
 * callback draws in fixed design units; savePicture runs it once per scale on a larger canvas, and
 * savePng scales the painter instead. The result of each save is passed to noteWritten. The
 * helpers draw on the caller's painter, or in the case of layerFor make an image to match it.
 */
#include "assetgen/Paint.h"

#include <QPainter>
#include <QPainterPath>

#include "assetgen/Registry.h"

namespace bvtools {

namespace {

void saveBmp(const QImage& img, const std::filesystem::path& file) {
  noteWritten(file, img.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(file.string()), "BMP"));
}

}  // namespace

std::string scaledName(const std::string& file, int scale) {
  if (scale == 1) return file;
  std::size_t dot = file.rfind('.');
  std::size_t at = dot == std::string::npos ? file.size() : dot;
  return file.substr(0, at) + "@" + std::to_string(scale) + "x" + file.substr(at);
}

// The callback runs once for each scale, so it must draw the same picture every time and carry no
// state over.
void savePicture(const std::filesystem::path& out, const std::string& file, QSize size,
                 const Painting& paint) {
  for (int scale : kPictureScales) {
    QImage img(size * scale, QImage::Format_RGB32);
    img.fill(Qt::black);
    // The painter works in 1x units on either canvas.
    img.setDevicePixelRatio(scale);
    QPainter p(&img);
    paint(p);
    p.end();
    saveBmp(img, out / scaledName(file, scale));
  }
}

void savePng(const std::filesystem::path& file, int design, int pixels, const Painting& paint) {
  QImage img(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  // The casts keep the fraction: a design of 64 drawn at 96 pixels needs 1.5, where integer
  // division would give 1.
  p.scale(double(pixels) / design, double(pixels) / design);
  paint(p);
  p.end();
  std::filesystem::create_directories(file.parent_path());
  noteWritten(file, img.save(QString::fromStdString(file.string()), "PNG"));
}

// Takes its size in the painter's 1x units: 242 on a canvas of ratio 2 gives 484 pixels. Only the
// device's ratio counts, not a scale set on the painter.
QImage layerFor(const QPainter& p, int w, int h) {
  qreal ratio = p.device()->devicePixelRatioF();
  QImage layer(static_cast<int>(w * ratio), static_cast<int>(h * ratio), QImage::Format_ARGB32_Premultiplied);
  layer.setDevicePixelRatio(ratio);
  layer.fill(Qt::transparent);
  return layer;
}

void paintPaper(QPainter& p, const QRect& r, QColor light, QColor dark, unsigned seed) {
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, light);
  g.setColorAt(1, dark);
  p.fillRect(r, g);
  unsigned x = seed ? seed : 7;
  p.setPen(Qt::NoPen);
  // One speck per 60 square units, so a 156 by 150 page gets 390. An empty rectangle gets none,
  // which also keeps the remainders below from dividing by zero. The same seed repeats the same
  // specks at each scale.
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

// The plane is drawn 100 units long with its tail at the origin and nose to the right, so "at" is
// the tail and "span" the length: 80 at x 300 puts the nose at 380.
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

}  // namespace bvtools
