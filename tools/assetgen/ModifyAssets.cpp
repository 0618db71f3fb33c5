// The Modify Campaign screen's picture: an orderly-room desk with the squadron's orders
// on the wall, a closed pocket watch and the pilots' logbook, under a dusk sky. It
// shows no date and no hour: the screen edits both and shows them in its summary.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "assetgen/Paint.h"
#include "assetgen/Registry.h"

namespace {

constexpr int kWidth = 629, kHeight = 448;

// The squadron's orders pinned to the wall: handwritten lines too small to read, so
// the picture names no date; the campaign's own date is on the summary line.
void paintOrders(QPainter& p, QRect page) {
  p.save();
  p.setPen(QPen(QColor(70, 52, 34), 1));
  bvtools::paintPaper(p, page, QColor(236, 222, 186), QColor(196, 172, 126), 41);
  p.setBrush(Qt::NoBrush);
  p.drawRect(page.adjusted(0, 0, -1, -1));
  p.setPen(QColor(60, 44, 30));
  p.setFont(QFont("Liberation Serif", 11, QFont::Bold));
  p.drawText(QRect(page.left(), page.top() + 6, page.width(), 20), Qt::AlignCenter, "ORDERS");
  p.setPen(QPen(QColor(60, 50, 70, 170), 1.1, Qt::SolidLine, Qt::RoundCap));
  unsigned x = 5;
  for (int y = page.top() + 36; y < page.bottom() - 14; y += 11) {
    // A line of handwriting: short strokes of uneven length with gaps between words.
    double left = page.left() + 12, right = page.right() - 12 - static_cast<int>(x % 30);
    for (double at = left; at < right;) {
      x = x * 1103515245u + 12345u;
      double word = 8 + (x >> 8) % 22;
      QPainterPath stroke(QPointF(at, y));
      for (double t = at; t < std::min(at + word, right); t += 3)
        stroke.lineTo(t, y - 1.5 * std::sin(t * 1.7));
      p.drawPath(stroke);
      at += word + 5;
    }
  }
  // The signature at the foot.
  QPainterPath signature(QPointF(page.right() - 60, page.bottom() - 10));
  signature.cubicTo(page.right() - 50, page.bottom() - 22, page.right() - 40, page.bottom(),
                    page.right() - 18, page.bottom() - 14);
  p.drawPath(signature);
  // The drawing pins.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 30, 24));
  p.drawEllipse(QPoint(page.left() + 8, page.top() + 6), 3, 3);
  p.drawEllipse(QPoint(page.right() - 8, page.top() + 6), 3, 3);
  p.restore();
}

// A closed hunter-case pocket watch: it shows no hour.
void paintWatch(QPainter& p, QPointF c, double r) {
  p.save();
  p.setPen(QPen(QColor(110, 84, 30), 3));
  p.setBrush(QColor(196, 160, 80));
  p.drawEllipse(QPointF(c.x(), c.y() - r - 8), 7, 7);  // the bow
  QRadialGradient lid(c - QPointF(r * 0.35, r * 0.35), r * 1.4);
  lid.setColorAt(0, QColor(236, 206, 128));
  lid.setColorAt(1, QColor(150, 112, 44));
  p.setBrush(lid);
  p.drawEllipse(c, r + 4, r + 4);
  // The engraving on the lid.
  p.setPen(QPen(QColor(120, 90, 36), 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r - 6, r - 6);
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    p.drawLine(QPointF(c.x() + std::cos(a) * 5, c.y() + std::sin(a) * 5),
               QPointF(c.x() + std::cos(a) * (r - 10), c.y() + std::sin(a) * (r - 10)));
  }
  p.restore();
}

void paintLogbook(QPainter& p, QRectF book) {
  p.save();
  p.setPen(QPen(QColor(40, 24, 16), 1.5));
  p.setBrush(QColor(84, 44, 28));
  p.drawRoundedRect(book, 4, 4);
  QRectF pages = book.adjusted(8, 6, -6, -8);
  p.setBrush(QColor(230, 214, 176));
  p.drawRect(pages);
  p.drawLine(QPointF(pages.center().x(), pages.top()), QPointF(pages.center().x(), pages.bottom()));
  p.setPen(QPen(QColor(120, 110, 140, 160), 0.8));
  for (double y = pages.top() + 12; y < pages.bottom() - 4; y += 9) {
    p.drawLine(QPointF(pages.left() + 6, y), QPointF(pages.center().x() - 6, y));
    p.drawLine(QPointF(pages.center().x() + 6, y), QPointF(pages.right() - 6, y));
  }
  p.setPen(QColor(50, 40, 60));
  p.setFont(QFont("Liberation Serif", 8, QFont::Bold, true));
  p.drawText(QRectF(pages.left(), pages.top() + 1, pages.width() / 2, 12), Qt::AlignCenter,
             "Flying Log");
  p.restore();
}

void paintModify(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  // Dusk behind the hangar window, dark enough for the light summary text.
  QLinearGradient wall(0, 0, 0, kHeight);
  wall.setColorAt(0, QColor(46, 38, 34));
  wall.setColorAt(0.5, QColor(88, 64, 42));
  wall.setColorAt(1, QColor(62, 46, 32));
  p.fillRect(QRect(0, 0, kWidth, kHeight), wall);
  // Planks of the hut wall.
  p.setPen(QPen(QColor(30, 22, 16, 120), 1));
  for (int x = 140; x < kWidth; x += 38) p.drawLine(x, 24, x + 2, 300);
  // The window with a patrol going out.
  QRect window(150, 228, 200, 88);
  QLinearGradient sky(window.topLeft(), window.bottomLeft());
  sky.setColorAt(0, QColor(120, 90, 70));
  sky.setColorAt(1, QColor(210, 150, 84));
  p.fillRect(window, sky);
  bvtools::paintBiplane(p, QPointF(176, 270), 46, QColor(46, 36, 30));
  bvtools::paintBiplane(p, QPointF(258, 254), 34, QColor(56, 42, 34));
  p.setPen(QPen(QColor(40, 28, 20), 6));
  p.setBrush(Qt::NoBrush);
  p.drawRect(window);
  p.drawLine(window.center().x(), window.top(), window.center().x(), window.bottom());
  // The desk.
  QLinearGradient desk(0, 318, 0, kHeight);
  desk.setColorAt(0, QColor(104, 66, 38));
  desk.setColorAt(1, QColor(58, 36, 22));
  p.fillRect(QRect(136, 318, kWidth - 136, kHeight - 318), desk);
  p.setPen(QPen(QColor(40, 26, 16), 2));
  p.drawLine(136, 318, kWidth, 318);
  paintOrders(p, QRect(452, 226, 156, 150));
  paintLogbook(p, QRectF(170, 330, 170, 66));
  paintWatch(p, QPointF(396, 360), 28);
}

void drawModify(const std::filesystem::path& out) {
  bvtools::savePicture(out, "modify.bmp", QSize(kWidth, kHeight), paintModify);
}

}  // namespace

BV_ASSETS(modify, drawModify);
