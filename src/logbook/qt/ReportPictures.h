#pragma once
// The pictures of the career report: a kept mission's map with its track and
// crashes, its altitude graph, and the charts, as PNG bytes.

#include <QImage>
#include <string>

#include "core/Bytes.h"
#include "debrief/DebriefLoad.h"
#include "logbook/ChartSeries.h"
#include "logbook/qt/VictoryChartViews.h"

namespace bv {

class GameFs;

// The region's map of the program folder (grey when it cannot be read) with the
// yellow track and the crash dots drawn as the Mission Debrief screen draws them.
QImage regionMap(GameFs& fs, const std::string& region);
QImage missionMap(const QImage& regionMap, const DebriefData& data);
Bytes pngOf(const QImage& image);

// The chart drawn off screen at the given size in pixels; blank without the chart module.
QImage chartPicture(ChartKind kind, const VictoryCharts& c, QSize size);

}  // namespace bv
