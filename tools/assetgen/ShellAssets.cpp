// The main window's picture.

#include <QFont>
#include <QImage>
#include <QPainter>

#include "assetgen/Paint.h"
#include "assetgen/Registry.h"

namespace {

void drawMain(const std::filesystem::path& out) {
  QImage img(640, 480, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Evening sky over the lines.
  QLinearGradient sky(0, 0, 0, 480);
  sky.setColorAt(0, QColor(58, 46, 38));
  sky.setColorAt(0.6, QColor(150, 96, 52));
  sky.setColorAt(1, QColor(92, 70, 44));
  p.fillRect(img.rect(), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 48, 30));
  QPolygonF hills;
  hills << QPointF(0, 480) << QPointF(0, 420);
  for (int x = 0; x <= 640; x += 40) hills << QPointF(x, 410 + 14 * ((x / 40) % 3));
  hills << QPointF(640, 480);
  p.drawPolygon(hills);
  bvtools::paintBiplane(p, QPointF(40, 455), 90, QColor(40, 30, 24));
  bvtools::paintBiplane(p, QPointF(520, 100), 70, QColor(50, 36, 28));
  p.setPen(QColor(244, 233, 200));
  p.setFont(QFont("Liberation Serif", 13, QFont::Bold));
  p.drawText(QRect(0, 440, 640, 30), Qt::AlignRight | Qt::AlignVCenter, "Brevant  ");
  p.end();
  bvtools::saveBmp(img, out / "main.bmp");
}

}  // namespace

BV_ASSETS(shell, drawMain);
