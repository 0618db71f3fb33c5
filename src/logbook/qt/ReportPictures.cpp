/*
 * Renders the report's images off screen. regionMap makes a background that missionMap copies and
 * draws one mission on, so a single background can serve every mission of its region; chartPicture
 * draws through the chart kit, and pngOf turns a finished image into bytes.
 */
#include "logbook/qt/ReportPictures.h"

#include <QBuffer>
#include <QPainter>

#include "debrief/DebriefOpening.h"
#include "debrief/MapOverlay.h"
#include "debrief/qt/DrawingPainter.h"
#include "debrief/qt/ImageFiles.h"
#include "ui/qt/QtPrompter.h"

namespace bv {

QImage regionMap(GameFs& fs, const std::string& region) {
  QImage map(kMapSize, kMapSize, QImage::Format_RGB32);
  map.fill(QColor(96, 96, 96));
  QImage picture = readPicture(fs, qs(regionMapFile(region)));
  // The picture is drawn unscaled from the top left corner, so whatever it does not cover stays
  // grey.
  if (!picture.isNull()) QPainter(&map).drawImage(0, 0, picture);
  return map;
}

QImage missionMap(const QImage& regionMap, const DebriefData& data) {
  // A deep copy, so the caller's background stays free of this mission's track.
  QImage map = regionMap.copy();
  paintDrawing(map, flightPath(data));
  paintDrawing(map, crashDots(data));
  return map;
}

Bytes pngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Quick compression: a long career has hundreds of maps, and the file only
  // travels once.
  image.save(&buffer, "PNG", 80);
  return Bytes(bytes.begin(), bytes.end());
}

QImage chartPicture(ChartKind kind, const VictoryCharts& c, QSize size) {
  const ChartKit* kit = chartKit();
  if (!kit) {
    QImage blank(size, QImage::Format_RGB32);
    blank.fill(Qt::white);
    return blank;
  }
  return kit->picture(kit->make(chartData(kind, c)), size);
}

}  // namespace bv
