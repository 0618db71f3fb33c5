// The main window's picture and the program's icon.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <string>

#include "assetgen/Paint.h"
#include "assetgen/Registry.h"

namespace {

void paintMain(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  // Evening sky over the lines.
  QLinearGradient sky(0, 0, 0, 480);
  sky.setColorAt(0, QColor(58, 46, 38));
  sky.setColorAt(0.6, QColor(150, 96, 52));
  sky.setColorAt(1, QColor(92, 70, 44));
  p.fillRect(QRect(0, 0, 640, 480), sky);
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
}

void drawMain(const std::filesystem::path& out) {
  bvtools::savePicture(out, "main.bmp", QSize(640, 480), paintMain);
}

// The icon, in a 64-unit square: a biplane against the dusk sky of the main window,
// on a rounded tile that reads at 16 pixels as well as at 256.
constexpr int kIconDesign = 64;

void paintIcon(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 4, 0, 60);
  sky.setColorAt(0, QColor(58, 46, 38));
  sky.setColorAt(0.7, QColor(170, 108, 56));
  sky.setColorAt(1, QColor(110, 80, 46));
  p.setPen(QPen(QColor(36, 26, 20), 2));
  p.setBrush(sky);
  p.drawRoundedRect(QRectF(3, 3, 58, 58), 10, 10);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(236, 200, 120));
  p.drawEllipse(QPointF(44, 22), 8, 8);  // the low sun
  bvtools::paintBiplane(p, QPointF(8, 38), 48, QColor(34, 26, 22));
}

// The desktop's icon theme layout: each size, and each at twice the pixels for
// screens scaled by two.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

void drawIcons(const std::filesystem::path& out) {
  for (int size : kIconSizes) {
    for (int scale : bvtools::kPictureScales) {
      std::string folder = std::to_string(size) + "x" + std::to_string(size);
      if (scale > 1) folder += "@" + std::to_string(scale);
      bvtools::savePng(out / "icons" / "hicolor" / folder / "apps" / "bv11.png", kIconDesign, size * scale,
                       paintIcon);
    }
  }
}

}  // namespace

BV_ASSETS(shell, drawMain);
BV_ASSETS(icon, drawIcons);
