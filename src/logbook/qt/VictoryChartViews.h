#pragma once
// The career's three charts, each with its title and labelled axes: victories over the
// campaign calendar (cumulative), per month, by enemy type. Drawn by the chart module
// (ChartKit.h).

#include <QString>

#include "logbook/ChartSeries.h"
#include "logbook/qt/ChartKit.h"

class QChart;

namespace bv {

inline constexpr ChartKind kChartKinds[] = {ChartKind::Cumulative, ChartKind::PerMonth, ChartKind::ByType};

QString chartTitle(ChartKind kind);
// What the chart of `kind` shows of the series.
ChartData chartData(ChartKind kind, const VictoryCharts& c);
// A new chart (the caller owns it) of the series; null without the chart module.
QChart* makeChart(ChartKind kind, const VictoryCharts& c);

}  // namespace bv
