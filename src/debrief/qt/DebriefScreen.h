#pragma once
// "Mission Debrief": the last mission's flight path and crashes on a region map,
// the read-out of the position under the pointer, the altitude and report
// windows, and saving and loading of logs and map images.

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "debrief/DebriefLoad.h"
#include "debrief/qt/AltitudeWindow.h"
#include "debrief/qt/ReportWindow.h"

inline constexpr const char* kShownLogFile = "logbook-mission.dat";

class QLabel;
class QPushButton;

namespace bv {

struct AppContext;

class DebriefScreen : public QWidget {
  Q_OBJECT
 public:
  // The state outlives the screen: the data path and the last result stay.
  DebriefScreen(AppContext& app, DebriefState& state, QWidget* parent = nullptr);
  ~DebriefScreen() override;

  // Shows the screen and runs the opening: region, map, data path and load.
  void open();
  // Shows a log given as bytes (a mission the logbook kept) as the opening shows the
  // last mission: the region's map, then the load, the report naming the pilot by the
  // surname. The bytes go to kShownLogFile in the program folder, never over the
  // game's own file, so "Save Data..." and "Display Flight Path" work on them.
  void openLog(const Bytes& log, const std::string& region, const std::string& surname);

  const QImage& mapImage() const { return map_; }
  const QImage& graphImage() const { return graph_; }
  AltitudeWindow* altitudeWindow() const { return altitude_; }
  QPushButton* closeButton() const { return closeButton_; }
  ReportWindow* reportWindow() const { return report_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void loadMap(const QString& path);
  void paintMap(const Drawing& d);
  void showMap();
  void runLoad();
  void afterLoad(bool loaded);
  void setDataButtons(bool on);

  void displayFlightPath();
  void displayCrashes();
  void showReport();
  void showAltitudes();
  void chooseRegion(const char* region);
  void loadData();
  void saveData();
  void loadMapImage();
  void saveMapImage();
  void askRegion();
  void showHelpText();
  void readOut(QPoint p);

  AppContext& app_;
  DebriefState& state_;
  QImage map_;       // the map in its own pixels: what is saved and what positions count in
  QImage sharpMap_;  // on a dense screen, the same map at 2x for showing; else null
  QImage graph_;  // the hidden graph canvas the altitude window copies
  QLabel* mapView_;
  QLabel* distance_;
  QLabel* xLabel_;
  QLabel* yLabel_;
  // The five buttons a successful load enables.
  QPushButton* flightPathButton_;
  QPushButton* crashesButton_;
  QPushButton* reportButton_;
  QPushButton* altitudesButton_;
  QPushButton* saveDataButton_;
  QPushButton* closeButton_;
  QPointer<AltitudeWindow> altitude_;
  QPointer<ReportWindow> report_;
};

}  // namespace bv
