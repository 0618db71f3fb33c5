// The four region maps of the Mission Debrief screen, drawn from the same town
// tables the read-out uses, so a town's dot lies exactly where the read-out names it.

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <string>
#include <vector>

#include "assetgen/Paint.h"
#include "assetgen/Registry.h"
#include "debrief/DebriefOpening.h"
#include "debrief/Geography.h"
#include "debrief/MapOverlay.h"

namespace {

QPointF at(double x, double y) {
  bv::MapPoint p = bv::mapPointOf(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y));
  return {p.x, p.y};
}

// A river or coast as a smooth line through points given in world units.
void paintWater(QPainter& p, const std::vector<QPointF>& world, double width) {
  if (world.size() < 2) return;
  QPainterPath path(at(world[0].x(), world[0].y()));
  for (std::size_t i = 1; i < world.size(); ++i) {
    QPointF a = at(world[i - 1].x(), world[i - 1].y()), b = at(world[i].x(), world[i].y());
    path.quadTo(a, (a + b) / 2);
  }
  path.lineTo(at(world.back().x(), world.back().y()));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(92, 120, 140, 200), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
}

// The waters that give each region its shape, in world units.
std::vector<std::vector<QPointF>> waters(const std::string& region) {
  if (region == "Alsace")  // the Rhine, east of the plain
    return {{{4194303, 3700000}, {4060000, 3200000}, {3950000, 2500000}, {3900000, 1800000},
             {3870000, 1000000}, {4000000, 350000}, {4194303, 150000}}};
  if (region == "Flanders")  // the coast, and the Lys and Scarpe
    return {{{0, 3300000}, {273541, 3520000}, {756798, 3640000}, {1230936, 3760000}, {2015089, 4110000},
             {2300000, 4194303}},
            {{1312999, 2560000}, {2215686, 2630000}, {2900000, 2900000}, {3500000, 3200000}},
            {{2060679, 1470000}, {2580408, 1620000}, {3419268, 1700000}}};
  if (region == "Marne")  // the Marne, the Aisne and the Oise
    return {{{3628983, 1430000}, {2726296, 1660000}, {1723311, 1730000}, {692971, 1380000}, {0, 1250000}},
            {{3610747, 3100000}, {2279512, 2600000}, {1431533, 2720000}, {446784, 2680000}},
            {{1331235, 4194303}, {847978, 3300000}, {446784, 2680000}, {227951, 2050000}}};
  if (region == "Verdun")  // the Meuse and the Moselle
    return {{{1641249, 4194303}, {1841846, 2820000}, {2252158, 2050000}, {2500000, 1200000}, {2400000, 0}},
            {{3600000, 4194303}, {3318970, 3370000}, {3346324, 2610000}, {3455740, 1300000}, {3300000, 0}}};
  return {};
}

void paintNorthArrow(QPainter& p, QPointF c) {
  p.setPen(QPen(QColor(60, 44, 30), 1.2));
  p.setBrush(QColor(60, 44, 30));
  QPolygonF arrow;
  arrow << c + QPointF(0, -18) << c + QPointF(6, 6) << c + QPointF(0, 1) << c + QPointF(-6, 6);
  p.drawPolygon(arrow);
  p.setFont(QFont("Liberation Serif", 10, QFont::Bold));
  p.drawText(QRectF(c.x() - 10, c.y() + 6, 20, 16), Qt::AlignCenter, "N");
}

void paintScaleBar(QPainter& p, QPointF left) {
  const double tenMiles = bv::kMapSize * 10.0 * bv::kUnitsPerMile / bv::kWorldSpan;
  p.setPen(QPen(QColor(60, 44, 30), 1));
  for (int i = 0; i < 2; ++i) {
    p.setBrush(i == 0 ? QColor(60, 44, 30) : QColor(236, 222, 186));
    p.drawRect(QRectF(left.x() + i * tenMiles / 2, left.y(), tenMiles / 2, 4));
  }
  p.setFont(QFont("Liberation Serif", 8));
  p.drawText(QRectF(left.x() - 10, left.y() + 5, 20, 12), Qt::AlignCenter, "0");
  p.drawText(QRectF(left.x() + tenMiles - 30, left.y() + 5, 60, 12), Qt::AlignCenter, "10 miles");
}

// Painted in map pixels, so at 2x every town, water and name lies exactly twice as far
// from the corner as on the 1x map the read-out's units are counted in.
void paintRegion(QPainter& p, const char* region, unsigned seed) {
  const int n = bv::kMapSize;
  bvtools::paintPaper(p, QRect(0, 0, n, n), QColor(238, 226, 192), QColor(214, 196, 152), seed);
  p.setRenderHint(QPainter::Antialiasing);

  // A faint ten-mile grid.
  p.setPen(QPen(QColor(150, 128, 90, 60), 1, Qt::DotLine));
  const double step = n * 10.0 * bv::kUnitsPerMile / bv::kWorldSpan;
  for (double v = step; v < n; v += step) {
    p.drawLine(QPointF(v, 0), QPointF(v, n));
    p.drawLine(QPointF(0, n - v), QPointF(n, n - v));
  }
  for (const auto& w : waters(region)) paintWater(p, w, 2.2);

  p.setPen(QPen(QColor(70, 52, 36), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1, 1, n - 2, n - 2));

  QFont font("Liberation Serif", 8);
  QFontMetrics fm(font);
  p.setFont(font);
  auto towns = bv::regionTowns(region);
  std::vector<QRectF> taken;  // dots and names already placed
  for (const bv::Town& t : towns) {
    QPointF c = at(double(t.x), double(t.y));
    taken.push_back(QRectF(c - QPointF(4, 4), QSizeF(8, 8)));
  }
  taken.push_back(QRectF(0, 0, 120, 30));         // the title
  taken.push_back(QRectF(0, n - 34, 110, 34));    // the scale bar
  taken.push_back(QRectF(n - 40, 36, 32, 50));    // the north arrow
  for (std::size_t k = 0; k < towns.size(); ++k) {
    const bv::Town& t = towns[k];
    QPointF c = at(double(t.x), double(t.y));
    p.setPen(QPen(QColor(40, 28, 20), 1));
    p.setBrush(QColor(150, 40, 30));
    p.drawEllipse(c, 3, 3);
    bool twin = false;  // a second row at the same place is named once
    for (std::size_t j = 0; j < k; ++j) twin = twin || (towns[j].x == t.x && towns[j].y == t.y);
    if (twin) continue;
    // The name beside its dot: right, left, above or below, the first that is free
    // and inside the map (else the first inside it).
    QString name = QString::fromLatin1(t.name);
    QSizeF size(fm.horizontalAdvance(name) + 4, fm.height());
    const QPointF offsets[] = {{6, -size.height() / 2}, {-6 - size.width(), -size.height() / 2},
                               {-size.width() / 2, -5 - size.height()}, {-size.width() / 2, 5}};
    QRectF chosen;
    for (const QPointF& o : offsets) {
      QRectF r(c + o, size);
      if (r.left() < 3 || r.right() > n - 3 || r.top() < 3 || r.bottom() > n - 3) continue;
      bool clear = std::none_of(taken.begin(), taken.end(), [&](const QRectF& q) {
        return !(q.width() == 8 && q.contains(c)) && q.intersects(r);
      });
      if (clear) {
        chosen = r;
        break;
      }
      if (chosen.isNull()) chosen = r;
    }
    if (chosen.isNull()) chosen = QRectF(c + offsets[0], size);
    taken.push_back(chosen);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(238, 226, 192, 170));
    p.drawRoundedRect(chosen, 2, 2);
    p.setPen(QColor(40, 28, 20));
    p.drawText(chosen, Qt::AlignCenter, name);
  }

  p.setFont(QFont("Liberation Serif", 13, QFont::Bold));
  p.setPen(QColor(70, 52, 36));
  p.drawText(QRectF(10, 6, 120, 22), Qt::AlignLeft | Qt::AlignVCenter, region);
  paintScaleBar(p, QPointF(14, n - 24));
  paintNorthArrow(p, QPointF(n - 24, 60));
}

void drawRegionMaps(const std::filesystem::path& out) {
  unsigned seed = 11;
  for (const char* region : bv::kRegionNames) {
    bvtools::savePicture(out, bv::regionMapFile(region), QSize(bv::kMapSize, bv::kMapSize),
                         [region, seed](QPainter& p) { paintRegion(p, region, seed); });
    ++seed;
  }
}

}  // namespace

BV_ASSETS(debrief, drawRegionMaps);
