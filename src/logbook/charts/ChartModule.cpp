// The chart module: the Logbook's charts drawn with Qt Charts, loaded by bv11 when the
// first chart is made (see logbook/qt/ChartKit.h). It holds nothing of the program but
// this drawing, so it needs nothing from it.

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <algorithm>

#include "logbook/qt/ChartKit.h"

namespace bv {

namespace {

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

QChart* baseChart(const ChartData& d) {
  auto* chart = new QChart;
  chart->setTitle(d.title);
  QFont f = chart->titleFont();
  f.setBold(true);
  f.setPointSize(11);
  chart->setTitleFont(f);
  chart->legend()->hide();
  chart->setAnimationOptions(QChart::NoAnimation);
  return chart;
}

QChart* cumulativeChart(const ChartData& d) {
  QChart* chart = baseChart(d);
  auto* line = new QLineSeries;
  line->setName("Victories");
  line->append(d.line);
  chart->addSeries(line);
  auto* x = new QDateTimeAxis;
  x->setTitleText("Campaign date");
  x->setRange(QDateTime::fromMSecsSinceEpoch(d.firstMs), QDateTime::fromMSecsSinceEpoch(d.lastMs));
  x->setFormat(d.dateFormat);
  x->setTickCount(3);
  chart->addAxis(x, Qt::AlignBottom);
  QValueAxis* y = countAxis(d.valueTitle, d.highest);
  chart->addAxis(y, Qt::AlignLeft);
  line->attachAxis(x);
  line->attachAxis(y);
  return chart;
}

QChart* barChart(const ChartData& d) {
  QChart* chart = baseChart(d);
  auto* set = new QBarSet("Victories");
  for (int n : d.counts) *set << n;
  auto* categories = new QBarCategoryAxis;
  categories->setTitleText(d.categoryTitle);
  categories->append(d.categories);
  QValueAxis* counts = countAxis(d.valueTitle, d.highest);
  QAbstractBarSeries* bars = nullptr;
  if (d.kind == ChartKind::ByType) {
    bars = new QHorizontalBarSeries;
    bars->append(set);
    chart->addSeries(bars);
    chart->addAxis(categories, Qt::AlignLeft);
    chart->addAxis(counts, Qt::AlignBottom);
  } else {
    bars = new QBarSeries;
    bars->append(set);
    chart->addSeries(bars);
    if (d.categories.size() > 6) categories->setLabelsAngle(-90);
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(counts, Qt::AlignLeft);
  }
  bars->attachAxis(counts);
  bars->attachAxis(categories);
  return chart;
}

QChart* make(const ChartData& d) { return d.kind == ChartKind::Cumulative ? cumulativeChart(d) : barChart(d); }

ChartKit::View newView(QWidget* parent) {
  auto* view = new QChartView(new QChart, parent);
  view->setRenderHint(QPainter::Antialiasing);
  return {view, view};
}

void show(QChartView* view, QChart* chart) {
  QChart* old = view->chart();
  view->setChart(chart);
  delete old;
}

QImage picture(QChart* chart, QSize size) {
  // The chart laid out in a scene of its own: a chart view that is never shown keeps
  // its first, tiny size.
  QGraphicsScene scene;
  scene.addItem(chart);
  chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
  chart->layout()->activate();
  scene.setSceneRect(chart->geometry());
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  scene.render(&p, QRectF(QPointF(0, 0), QSizeF(size)), chart->geometry());
  return image;
}

const ChartKit kKit = {make, newView, show, picture};

}  // namespace

}  // namespace bv

extern "C" Q_DECL_EXPORT const bv::ChartKit* bv11_chart_kit() { return &bv::kKit; }
