#include "debrief/MapOverlay.h"

#include "debrief/FloorDiv.h"
#include "debrief/Geography.h"

namespace bv {

// Where a position is drawn: a fraction of a pixel is meaningful to the painter, so
// this one stays in floating point.
MapPoint mapPointOf(std::int64_t x, std::int64_t y) {
  return {kMapSize * double(x) / double(kWorldSpan), kMapSize * (1 - double(y) / double(kWorldSpan))};
}

WorldPoint worldPointOf(int px, int py) {
  // Exact integer arithmetic: X = floor(span * px / 460), Y = floor(span * (1 - py / 460)).
  return {floorDiv(kWorldSpan * px, kMapSize), floorDiv(kWorldSpan * (kMapSize - py), kMapSize)};
}

Drawing flightPath(const DebriefData& data) {
  Drawing d{kMapSize, kMapSize, std::nullopt, {}};
  const std::size_t n = data.count();
  if (n == 0) return d;
  DebriefRecord first = data.at(0);
  MapPoint prev = mapPointOf(first.x, first.y);
  for (std::size_t i = 0; i < n; ++i) {
    DebriefRecord r = data.at(i);
    if (!r.isTrack()) continue;
    MapPoint p = mapPointOf(r.x, r.y);
    d.line(prev.x, prev.y, p.x, p.y, kYellow);
    prev = p;
  }
  return d;
}

Drawing crashDots(const DebriefData& data) {
  Drawing d{kMapSize, kMapSize, std::nullopt, {}};
  for (std::size_t i = 0; i < data.count(); ++i) {
    DebriefRecord r = data.at(i);
    if (!r.is(RecordKind::Crash)) continue;
    MapPoint p = mapPointOf(r.x, r.y);
    d.dot(p.x, p.y, r.object != 0 ? kRed : kWhite, kCrashDotSize);
  }
  return d;
}

}  // namespace bv
