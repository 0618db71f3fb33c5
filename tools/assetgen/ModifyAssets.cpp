// The Modify Campaign screen's picture: an orderly-room desk with the squadron's wall
// calendar, a pocket watch and the pilots' logbook, under a dusk sky.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "assetgen/Paint.h"
#include "assetgen/Registry.h"

namespace {

constexpr int kWidth = 629, kHeight = 448;

void paintCalendar(QPainter& p, QRect page) {
  p.save();
  p.setPen(QPen(QColor(70, 52, 34), 1));
  bvtools::paintPaper(p, page, QColor(236, 222, 186), QColor(196, 172, 126), 41);
  p.setBrush(Qt::NoBrush);
  p.drawRect(page.adjusted(0, 0, -1, -1));
  p.fillRect(QRect(page.left(), page.top(), page.width(), 30), QColor(128, 36, 30));
  p.setPen(QColor(240, 228, 200));
  p.setFont(QFont("Liberation Serif", 13, QFont::Bold));
  p.drawText(QRect(page.left(), page.top(), page.width(), 30), Qt::AlignCenter, "APRIL  1917");
  p.setPen(QColor(60, 44, 30));
  p.setFont(QFont("Liberation Serif", 8));
  const char* days[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
  int cw = page.width() / 7, top = page.top() + 36;
  for (int i = 0; i < 7; ++i)
    p.drawText(QRect(page.left() + i * cw, top, cw, 14), Qt::AlignCenter, days[i]);
  p.setFont(QFont("Liberation Serif", 9));
  for (int d = 1; d <= 30; ++d) {
    int cell = d - 1;  // 1 April 1917 was a Sunday
    QRect r(page.left() + (cell % 7) * cw, top + 16 + (cell / 7) * 17, cw, 17);
    p.drawText(r, Qt::AlignCenter, QString::number(d));
    if (d <= 11) {  // the days already gone, crossed out in pencil
      p.save();
      p.setPen(QPen(QColor(90, 70, 60, 150), 1.2));
      p.drawLine(r.topLeft() + QPoint(5, 3), r.bottomRight() - QPoint(5, 3));
      p.restore();
    }
    if (d == 12) {
      p.save();
      p.setPen(QPen(QColor(150, 30, 24), 1.5));
      p.drawEllipse(r.adjusted(3, 1, -3, -1));
      p.restore();
    }
  }
  // The nail it hangs from.
  p.setBrush(QColor(50, 40, 30));
  p.drawEllipse(QPoint(page.center().x(), page.top() - 6), 3, 3);
  p.restore();
}

void paintWatch(QPainter& p, QPointF c, double r) {
  p.save();
  p.setPen(QPen(QColor(110, 84, 30), 3));
  p.setBrush(QColor(196, 160, 80));
  p.drawEllipse(QPointF(c.x(), c.y() - r - 8), 7, 7);  // the bow
  p.drawEllipse(c, r + 4, r + 4);
  p.setPen(QPen(QColor(60, 50, 40), 1));
  p.setBrush(QColor(240, 232, 212));
  p.drawEllipse(c, r, r);
  p.setFont(QFont("Liberation Serif", 7));
  for (int h = 3; h <= 12; h += 3) {
    double a = h * M_PI / 6;
    QPointF at(c.x() + std::sin(a) * (r - 9), c.y() - std::cos(a) * (r - 9));
    p.drawText(QRectF(at.x() - 8, at.y() - 6, 16, 12), Qt::AlignCenter, QString::number(h));
  }
  p.setPen(QPen(QColor(30, 26, 22), 2.2, Qt::SolidLine, Qt::RoundCap));
  double hour = (6 + 0.0) * M_PI / 6, minute = 0;
  p.drawLine(c, QPointF(c.x() + std::sin(hour) * r * 0.45, c.y() - std::cos(hour) * r * 0.45));
  p.setPen(QPen(QColor(30, 26, 22), 1.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, QPointF(c.x() + std::sin(minute) * r * 0.75, c.y() - std::cos(minute) * r * 0.75));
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

void drawModify(const std::filesystem::path& out) {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Dusk behind the hangar window, dark enough for the light summary text.
  QLinearGradient wall(0, 0, 0, kHeight);
  wall.setColorAt(0, QColor(46, 38, 34));
  wall.setColorAt(0.5, QColor(88, 64, 42));
  wall.setColorAt(1, QColor(62, 46, 32));
  p.fillRect(img.rect(), wall);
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
  paintCalendar(p, QRect(452, 226, 156, 150));
  paintLogbook(p, QRectF(170, 330, 170, 66));
  paintWatch(p, QPointF(396, 360), 28);
  p.end();
  bvtools::saveBmp(img, out / "modify.bmp");
}

}  // namespace

BV_ASSETS(modify, drawModify);
