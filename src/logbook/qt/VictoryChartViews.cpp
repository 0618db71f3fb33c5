#include "logbook/qt/VictoryChartViews.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>

#include "ui/qt/QtPrompter.h"

namespace bv {

namespace {

qint64 msOf(GameDate d) {
  DateParts p = partsOf(d);
  return QDateTime(QDate(1900 + p.yearPart, p.month, p.day), QTime(12, 0)).toMSecsSinceEpoch();
}

}  // namespace

QString chartTitle(ChartKind kind) {
  switch (kind) {
    case ChartKind::Cumulative: return "Victories over the campaign";
    case ChartKind::PerMonth: return "Victories per month";
    case ChartKind::ByType: return "Victories by enemy aircraft type";
  }
  return {};
}

ChartData chartData(ChartKind kind, const VictoryCharts& c) {
  ChartData d;
  d.kind = kind;
  d.title = chartTitle(kind);
  d.valueTitle = "Victories";
  switch (kind) {
    case ChartKind::Cumulative: {
      int total = 0;
      for (const CumulativePoint& p : c.cumulative) {
        const auto x = static_cast<qreal>(msOf(p.date));
        d.line << QPointF(x, total);  // the count steps up on the day
        d.line << QPointF(x, p.total);
        total = p.total;
      }
      QDateTime first = QDateTime::fromMSecsSinceEpoch(msOf(150801)), last = QDateTime::fromMSecsSinceEpoch(msOf(151231));
      if (!c.cumulative.empty()) {
        first = QDateTime::fromMSecsSinceEpoch(msOf(c.cumulative.front().date));
        last = QDateTime::fromMSecsSinceEpoch(msOf(c.cumulative.back().date));
        if (first == last) first = first.addDays(-15), last = last.addDays(15);
      }
      d.firstMs = first.toMSecsSinceEpoch();
      d.lastMs = last.toMSecsSinceEpoch();
      // Three dates fit under a narrow chart at any scale; months say enough over a long career.
      d.dateFormat = first.daysTo(last) > 90 ? "MM/yyyy" : "dd/MM/yyyy";
      d.valueTitle = "Victories in all";
      d.highest = total;
      break;
    }
    case ChartKind::PerMonth:
      d.categoryTitle = "Month";
      for (const MonthCount& m : c.perMonth) {
        d.counts << m.count;
        d.categories << qs(monthLabel(m.year, m.month));
        d.highest = std::max(d.highest, m.count);
      }
      break;
    case ChartKind::ByType:
      d.categoryTitle = "Enemy aircraft type";
      // Listed from the bottom up: the most frequent type on top.
      for (auto it = c.byType.rbegin(); it != c.byType.rend(); ++it) {
        d.counts << it->count;
        // Axis labels are drawn as rich text: a name from the plane-name file stays text.
        d.categories << qs(it->type).toHtmlEscaped();
        d.highest = std::max(d.highest, it->count);
      }
      break;
  }
  return d;
}

QChart* makeChart(ChartKind kind, const VictoryCharts& c) {
  const ChartKit* kit = chartKit();
  return kit ? kit->make(chartData(kind, c)) : nullptr;
}

}  // namespace bv
