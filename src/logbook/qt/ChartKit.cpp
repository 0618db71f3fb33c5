#include "logbook/qt/ChartKit.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace bv {

namespace {

constexpr const char* kModuleFile = "bv11-charts.so";

struct Loaded {
  const ChartKit* kit = nullptr;
  QString problem;
};

}  // namespace

const ChartKit* loadChartKit(const QStringList& places, QString* why) {
  QString problem;
  for (const QString& place : places) {
    if (!QFileInfo::exists(place)) continue;
    QLibrary module(place);
    using Entry = const ChartKit* (*)();
    auto entry = reinterpret_cast<Entry>(module.resolve("bv11_chart_kit"));
    if (entry)
      if (const ChartKit* kit = entry()) return kit;
    problem = module.errorString();
  }
  if (why) *why = problem.isEmpty() ? QString(kModuleFile) + " is not in the program folder" : problem;
  return nullptr;
}

const ChartKit* chartKit(QString* why) {
  // Loaded once: a module stays loaded for the program's life.
  static const Loaded loaded = [] {
    // Beside the program; a program run from the build tree (a test, a benchmark)
    // takes the one the build made.
    QStringList places = {QCoreApplication::applicationDirPath() + "/" + kModuleFile};
#ifdef BV_CHARTS_MODULE
    places << QString::fromUtf8(BV_CHARTS_MODULE);
#endif
    Loaded l;
    l.kit = loadChartKit(places, &l.problem);
    return l;
  }();
  if (why) *why = loaded.problem;
  return loaded.kit;
}

}  // namespace bv
