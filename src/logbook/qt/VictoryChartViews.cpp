#include "logbook/qt/VictoryChartViews.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

#include "ui/qt/QtPrompter.h"

namespace bv {

namespace {

QDateTime dateTimeOf(GameDate d) {
  DateParts p = partsOf(d);
  return QDateTime(QDate(1900 + p.yearPart, p.month, p.day), QTime(12, 0));
}

// A count axis with whole-number ticks and a little room above the highest value.
QValueAxis* countAxis(const QString& title, int highest) {
  auto* a = new QValueAxis;
  a->setTitleText(title);
  a->setLabelFormat("%d");
  const int top = std::max(1, highest);
  int step = 1;
  for (int s : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000}) {
    step = s;
    if (top / s <= 8) break;
  }
  a->setTickType(QValueAxis::TicksDynamic);
  a->setTickAnchor(0);
  a->setTickInterval(step);
  a->setRange(0, (top + step - 1) / step * step);
  return a;
}

QChart* baseChart(ChartKind kind) {
  auto* chart = new QChart;
  chart->setTitle(chartTitle(kind));
  QFont f = chart->titleFont();
  f.setBold(true);
  f.setPointSize(11);
  chart->setTitleFont(f);
  chart->legend()->hide();
  chart->setAnimationOptions(QChart::NoAnimation);
  return chart;
}

QChart* cumulativeChart(const VictoryCharts& c) {
  QChart* chart = baseChart(ChartKind::Cumulative);
  auto* line = new QLineSeries;
  line->setName("Victories");
  int total = 0;
  for (const CumulativePoint& p : c.cumulative) {
    qreal x = qreal(dateTimeOf(p.date).toMSecsSinceEpoch());
    line->append(x, total);  // the count steps up on the day
    line->append(x, p.total);
    total = p.total;
  }
  chart->addSeries(line);
  auto* x = new QDateTimeAxis;
  x->setTitleText("Campaign date");
  QDateTime first = dateTimeOf(150801), last = dateTimeOf(151231);
  if (!c.cumulative.empty()) {
    first = dateTimeOf(c.cumulative.front().date);
    last = dateTimeOf(c.cumulative.back().date);
    if (first == last) first = first.addDays(-15), last = last.addDays(15);
  }
  x->setRange(first, last);
  // Three dates fit under a narrow chart at any scale; months say enough over a long career.
  x->setFormat(first.daysTo(last) > 90 ? "MM/yyyy" : "dd/MM/yyyy");
  x->setTickCount(3);
  chart->addAxis(x, Qt::AlignBottom);
  QValueAxis* y = countAxis("Victories in all", total);
  chart->addAxis(y, Qt::AlignLeft);
  line->attachAxis(x);
  line->attachAxis(y);
  return chart;
}

QChart* perMonthChart(const VictoryCharts& c) {
  QChart* chart = baseChart(ChartKind::PerMonth);
  auto* set = new QBarSet("Victories");
  QStringList months;
  int highest = 0;
  for (const MonthCount& m : c.perMonth) {
    *set << m.count;
    months << qs(monthLabel(m.year, m.month));
    highest = std::max(highest, m.count);
  }
  auto* bars = new QBarSeries;
  bars->append(set);
  chart->addSeries(bars);
  auto* x = new QBarCategoryAxis;
  x->setTitleText("Month");
  x->append(months);
  if (months.size() > 6) x->setLabelsAngle(-90);
  chart->addAxis(x, Qt::AlignBottom);
  QValueAxis* y = countAxis("Victories", highest);
  chart->addAxis(y, Qt::AlignLeft);
  bars->attachAxis(x);
  bars->attachAxis(y);
  return chart;
}

QChart* byTypeChart(const VictoryCharts& c) {
  QChart* chart = baseChart(ChartKind::ByType);
  auto* set = new QBarSet("Victories");
  QStringList types;
  int highest = 0;
  // Listed from the bottom up: the most frequent type on top.
  for (auto it = c.byType.rbegin(); it != c.byType.rend(); ++it) {
    *set << it->count;
    // Axis labels are drawn as rich text: a name from the plane-name file stays text.
    types << qs(it->type).toHtmlEscaped();
    highest = std::max(highest, it->count);
  }
  auto* bars = new QHorizontalBarSeries;
  bars->append(set);
  chart->addSeries(bars);
  auto* y = new QBarCategoryAxis;
  y->setTitleText("Enemy aircraft type");
  y->append(types);
  chart->addAxis(y, Qt::AlignLeft);
  QValueAxis* x = countAxis("Victories", highest);
  chart->addAxis(x, Qt::AlignBottom);
  bars->attachAxis(x);
  bars->attachAxis(y);
  return chart;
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

QChart* makeChart(ChartKind kind, const VictoryCharts& c) {
  switch (kind) {
    case ChartKind::Cumulative: return cumulativeChart(c);
    case ChartKind::PerMonth: return perMonthChart(c);
    case ChartKind::ByType: return byTypeChart(c);
  }
  return nullptr;
}

}  // namespace bv
