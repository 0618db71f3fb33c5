/*
 * Gathers a pilot's career into a ReportInput and writes it out as HTML or PDF. reportInput reads
 * the source and the game files on the calling thread, then draws the mission pictures on several
 * threads and waits for them. writeReport builds the whole file in memory, whichever the format,
 * and hands it over in a single write.
 */
#include "logbook/qt/LogbookExport.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>
#include <future>
#include <map>
#include <thread>

#include "core/GameFs.h"
#include "core/Session.h"
#include "debrief/DebriefLoad.h"
#include "debrief/MapOverlay.h"
#include "debrief/qt/DrawingPainter.h"
#include "logbook/ChartSeries.h"
#include "logbook/Logbook.h"
#include "logbook/qt/ReportPictures.h"
#include "ui/qt/QtPrompter.h"

namespace bv {

namespace {

constexpr QSize kChartSize(720, 400);

// Splits at CR LF pairs and keeps empty lines between them: A, two pairs, B gives A, an empty line
// and B. A pair at the very end adds no further line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// One mission's report part; the pictures are drawn on QImage only, so missions
// are drawn on several threads at once.
void drawMission(ReportMission& rm, const DebriefData& data, const DebriefAnalysis& a, const QImage& base) {
  rm.map = {pngOf(missionMap(base, data)), kMapSize, kMapSize, "Map of the mission: track and crashes"};
  rm.altitude = {pngOf(renderDrawing(a.graph)), kGraphWidth, kGraphHeight, "Altitude over the mission"};
}

}  // namespace

// The window's choice of extension and writeReport's choice of format both rest on this test, so
// they agree.
bool isPdfName(const QString& path) { return path.endsWith(".pdf", Qt::CaseInsensitive); }

ReportInput reportInput(Session& s, LogbookSource& source, const PilotEntry& pilot) {
  ReportInput in;
  in.pilot = pilot;
  in.career = source.career(pilot.id);
  VictoryCharts charts = victoryCharts(source.victories(pilot.id));
  for (ChartKind k : kChartKinds)
    in.charts.push_back({pngOf(chartPicture(k, charts, kChartSize)), kChartSize.width(), kChartSize.height(),
                         us(chartTitle(k))});

  TypeNames names = typeNames(s, CampaignState::Open);
  std::map<std::string, QImage> maps;
  std::vector<DebriefData> logs;
  std::vector<DebriefAnalysis> analyses;
  for (const KeptMission& m : source.missions(pilot.career)) {
    ReportMission rm;
    rm.mission = m;
    // A mission whose log is not found goes on with empty bytes and so keeps its place in the
    // report.
    DebriefData data = debriefDataOf(source.debrief(m.id).value_or(Bytes{}));
    DebriefAnalysis a = analyseDebrief(data, names);
    Geography geo;
    rm.reportLines = linesOf(missionReport(data, a, geo, m.region, m.surname));
    // Each region's map is loaded once, and before the threads start: they share this container
    // without a lock and may only read it.
    if (!maps.count(m.region)) maps[m.region] = regionMap(s.fs, m.region);
    in.missions.push_back(std::move(rm));
    logs.push_back(std::move(data));
    analyses.push_back(std::move(a));
  }

  const std::size_t n = in.missions.size();
  // hardware_concurrency may return 0 when the number is unknown; the result stays between 1 and
  // 8.
  const std::size_t workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::future<void>> running;
  // Worker w takes every workers-th mission: with 4 workers and 10 missions, worker 1 draws 1, 5
  // and 9. No mission has two workers, so their writes do not meet. The three vectors share one
  // index and must not grow from here on.
  for (std::size_t w = 0; w < workers && w < n; ++w)
    running.push_back(std::async(std::launch::async, [&, w] {
      for (std::size_t i = w; i < n; i += workers)
        drawMission(in.missions[i], logs[i], analyses[i], maps.at(in.missions[i].mission.region));
    }));
  // get waits for the worker and passes on an exception thrown in it.
  for (auto& r : running) r.get();
  return in;
}

std::string writeReport(Session& s, const ReportInput& in, const QString& path) {
  Bytes out;
  if (isPdfName(path)) {
    QTextDocument doc;
    std::vector<const ReportImage*> images = reportImages(in);
    // The index links picture and name, so the order of reportImages must be the one reportHtml
    // uses. The pictures are added before the HTML that names them is set.
    for (std::size_t i = 0; i < images.size(); ++i) {
      QImage img;
      img.loadFromData(images[i]->png.data(), static_cast<int>(images[i]->png.size()), "PNG");
      doc.addResource(QTextDocument::ImageResource, QUrl(qs(reportImageName(i))), img);
    }
    doc.setHtml(qs(reportHtml(in, ImageRefs::Named)));
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
      QPdfWriter writer(&buffer);
      writer.setPageSize(QPageSize(QPageSize::A4));
      writer.setResolution(150);
      writer.setTitle(qs("Logbook of " + in.pilot.name));
      writer.setCreator("bv11");
      doc.print(&writer);
    }
    out.assign(pdf.begin(), pdf.end());
  } else {
    std::string html = reportHtml(in);
    out.assign(html.begin(), html.end());
  }
  FsResult r = s.fs.writeWhole(us(path), out);
  return r ? std::string() : us(path) + " could not be written: " + r.message;
}

}  // namespace bv
