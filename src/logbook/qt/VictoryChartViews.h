#pragma once
// The career's three charts drawn with Qt Charts, each with its title and labelled
// axes: victories over the campaign calendar (cumulative), per month, by enemy type.

#include <QString>

#include "logbook/ChartSeries.h"

class QChart;

namespace bv {

enum class ChartKind { Cumulative, PerMonth, ByType };
inline constexpr ChartKind kChartKinds[] = {ChartKind::Cumulative, ChartKind::PerMonth, ChartKind::ByType};

QString chartTitle(ChartKind kind);
// A new chart (the caller owns it) of the series.
QChart* makeChart(ChartKind kind, const VictoryCharts& c);

}  // namespace bv
