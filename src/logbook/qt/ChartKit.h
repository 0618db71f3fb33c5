#pragma once
// The Logbook's charts are drawn by Qt Charts, which needs OpenGL's libraries too: linked
// into bv11, all of them would be loaded and relocated at every start, before the main
// menu could show. The drawing lives in a module of its own instead (bv11-charts.so in
// the program folder), loaded when the first chart is made. ChartKit is what it offers;
// what a chart shows is worked out here and handed over in the toolkit's own types.

#include <QImage>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

class QChart;
class QChartView;
class QWidget;

namespace bv {

enum class ChartKind { Cumulative, PerMonth, ByType };

struct ChartData {
  ChartKind kind = ChartKind::Cumulative;
  QString title;
  QString valueTitle;  // the count axis
  int highest = 0;     // the largest count shown
  // Cumulative: the stepped line (x in milliseconds since the epoch) over [first, last].
  QList<QPointF> line;
  qint64 firstMs = 0, lastMs = 0;
  QString dateFormat;
  // Per month and by type: one bar a category, in the order drawn.
  QString categoryTitle;
  QStringList categories;
  QList<int> counts;
};

struct ChartKit {
  // A new chart (the caller owns it).
  QChart* (*make)(const ChartData& data);
  // A new view holding an empty chart, as a widget and as the view it is.
  struct View {
    QWidget* widget;
    QChartView* view;
  };
  View (*newView)(QWidget* parent);
  // The view shows `chart` (it owns it from now on); the chart it showed is deleted.
  void (*show)(QChartView* view, QChart* chart);
  // `chart` drawn off screen at `size` in pixels on white; the chart is deleted.
  QImage (*picture)(QChart* chart, QSize size);
};

// The module's kit, loaded at the first call (beside the program, else where the build
// made it); null when it cannot be loaded, with the reason in `why`.
const ChartKit* chartKit(QString* why = nullptr);

// The kit of the first of `places` (module files) that loads; null when none does, with
// the reason in `why`. What chartKit does once.
const ChartKit* loadChartKit(const QStringList& places, QString* why);

}  // namespace bv
