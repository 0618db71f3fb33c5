/*
 * Paints a mission's flight path and crash dots onto a region map and feeds the report and
 * altitude windows from one shared debrief state. The opening, a logbook log and a load by hand
 * all end in afterLoad, which switches the data buttons and renews the graph and report. Loading a
 * map wipes what was painted, painting adds to it, and showMap must follow before either is seen.
 * The file dialogs for data and map images lead to the region chooser, whose OK starts the load.
 */
#include "debrief/qt/DebriefScreen.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "core/GameFs.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "debrief/DebriefOpening.h"
#include "debrief/MapOverlay.h"
#include "debrief/qt/AltitudeWindow.h"
#include "debrief/qt/DrawingPainter.h"
#include "debrief/qt/ImageFiles.h"
#include "debrief/qt/RegionChooser.h"
#include "debrief/qt/ReportWindow.h"
#include "ui/qt/SaveAsDialog.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/HelpWindow.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/Pictures.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/ScreenPage.h"
#include "ui/qt/Widgets.h"

namespace bv {

namespace {
constexpr int kMargin = 10;
constexpr int kColumn = kMargin + kMapSize + 14;  // the button column
constexpr int kColumnWidth = 190;
// The step from one button to the next. The buttons are 6 less in height, which leaves the gap
// between them.
constexpr int kRow = 34;
const QColor kNoMap(96, 96, 96);
}  // namespace

DebriefScreen::DebriefScreen(AppContext& app, DebriefState& state, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), state_(state) {
  setObjectName("DebriefScreen");
  setWindowTitle("Mission Debrief");
  // Closing destroys the screen and its child windows, so a pointer kept elsewhere must be one
  // that clears itself, such as a QPointer.
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(QFont("Arial", 9));
  // Where the screen has less room (a large scale factor) the page scrolls.
  QWidget* page = screenPage(this, {kColumn + kColumnWidth + kMargin, kMargin + kMapSize + 62}, app.mainWindow, "Debrief");

  // A new QImage has undefined pixels, so both canvases are filled before anything can show or
  // copy them.
  map_ = QImage(kMapSize, kMapSize, QImage::Format_RGB32);
  map_.fill(kNoMap);
  graph_ = QImage(kGraphWidth, kGraphHeight, QImage::Format_RGB32);
  graph_.fill(QColor(kGraphGrey.r, kGraphGrey.g, kGraphGrey.b));

  mapView_ = child<QLabel>(page, "map", {kMargin, kMargin, kMapSize, kMapSize});
  mapView_->setCursor(Qt::CrossCursor);
  mapView_->setMouseTracking(true);
  mapView_->installEventFilter(this);

  const int under = kMargin + kMapSize + 8;
  xLabel_ = child<QLabel>(page, "xLabel", {kMargin, under, 130, 20}, "x=");
  yLabel_ = child<QLabel>(page, "yLabel", {kMargin + 140, under, 130, 20}, "y=");
  distance_ = child<QLabel>(page, "distanceLabel", {kMargin, under + 22, kMapSize, 20}, "distance = ");

  int y = kMargin;
  // Hands out the next rectangle in the button column and moves y down. The first button is at y
  // 10 and the second at 44; the separate additions to y below make the wider gaps between groups.
  auto next = [&](int rows = 1) {
    QRect r(kColumn, y, kColumnWidth, kRow - 6);
    y += kRow * rows;
    return r;
  };
  auto button = [this, page](const char* name, const char* caption, QRect r, void (DebriefScreen::*act)()) {
    auto* b = child<QPushButton>(page, name, r, caption);
    connect(b, &QPushButton::clicked, this, act);
    return b;
  };
  flightPathButton_ = button("displayFlightPath", "Display Flight Path", next(), &DebriefScreen::displayFlightPath);
  crashesButton_ = button("displayCrashes", "Display Crashes", next(), &DebriefScreen::displayCrashes);
  reportButton_ = button("showReport", "Show Report", next(), &DebriefScreen::showReport);
  altitudesButton_ = button("showAltitudes", "Show Altitudes", next(), &DebriefScreen::showAltitudes);
  y += 8;
  button("loadData", "Load Data", next(), &DebriefScreen::loadData);
  saveDataButton_ = button("saveData", "Save Data...", next(), &DebriefScreen::saveData);
  y += 8;

  auto* frame = child<QGroupBox>(page, "regionFrame", {kColumn, y, kColumnWidth, 92}, "Region");
  const char* regions[] = {"Flanders", "Marne", "Verdun", "Alsace"};
  // Two columns and two rows: i = 3 gives x = 8 + 90 = 98 and y = 22 + 34 = 56 within the frame.
  for (int i = 0; i < 4; ++i) {
    QRect r(8 + (i % 2) * 90, 22 + (i / 2) * 34, 84, 28);
    const char* region = regions[i];
    // The pointer is captured by value. It points to a string literal, so it stays valid after the
    // local array is gone.
    connect(child<QPushButton>(frame, region, r, region), &QPushButton::clicked, this,
            [this, region] { chooseRegion(region); });
  }
  y += 92 + 14;
  button("loadMapImage", "Load Map Image", next(), &DebriefScreen::loadMapImage);
  button("saveMapImage", "Save Map Image...", next(), &DebriefScreen::saveMapImage);
  y += 8;
  button("help", "&Help", next(), &DebriefScreen::showHelpText);
  closeButton_ = child<QPushButton>(page, "close", next(), "Close");
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

  report_ = new ReportWindow(this);
  setLeavingButtons(this, {closeButton_});
  giveAccessKeys(this);
  // Nothing has been loaded yet, so the buttons that need data start disabled.
  setDataButtons(false);
  showMap();
}

DebriefScreen::~DebriefScreen() = default;

// The hook that looks for a mission is optional and runs before the region is worked out and the
// data is loaded. The map is shown first, so it is there even when the load fails. Loading does
// not draw the path: that waits for its button.
void DebriefScreen::open() {
  show();
  Session& s = app_.session;
  if (app_.lookForMission) app_.lookForMission();
  loadMap(qs(regionMapFile(openingRegion(s))));
  bool loaded;
  {
    BusyScope busy(s.prompter);
    loaded = openDebrief(s, state_, s.campaignState());
  }
  afterLoad(loaded);
}

// Does its own reading and analysis instead of calling loadDebrief, because region and surname
// come from the caller. The region is also stored in the session, where readOut looks for it.
void DebriefScreen::openLog(const Bytes& log, const std::string& region, const std::string& surname) {
  show();
  Session& s = app_.session;
  s.region = region;
  loadMap(qs(regionMapFile(region)));
  bool loaded = false;
  {
    BusyScope busy(s.prompter);
    if (FsResult w = s.fs.writeWhole(kShownLogFile, log); !w) {
      s.prompter.inform(s.fs.nativePath(kShownLogFile) + " could not be written: " + w.message);
    } else {
      // Set only once the bytes are written. After a failed write the state keeps its earlier
      // path, and loaded stays false, which disables the data buttons.
      state_.dataPath = kShownLogFile;
      DebriefData shown = readDebriefData(s.fs, kShownLogFile);
      state_.result = analyseDebrief(shown, typeNames(s, s.campaignState()));
      state_.report = missionReport(shown, state_.result, state_.geography, region, surname);
      s.fs.writeWhole(kCrashReportFile, toBytes(state_.report));
      loaded = true;
    }
  }
  afterLoad(loaded);
}

// Puts a new picture under everything, which removes any path or dots painted before. The ordinary
// map is always renewed; the sharp one is built only when this widget wants it.
void DebriefScreen::loadMap(const QString& path) {
  QImage picture = readPicture(app_.session.fs, path);
  if (picture.isNull()) return;  // a missing or unreadable picture leaves the map as it was
  // The fill comes first so that a picture smaller than the map leaves no remains of the old one
  // around it.
  map_.fill(kNoMap);
  QPainter(&map_).drawImage(0, 0, picture);
  // A null sharp map makes showMap use the ordinary one, so an old sharp map must not survive a
  // change of picture.
  sharpMap_ = QImage();
  if (wantsSharpPictures(this)) {
    // The 2x picture beside it where there is one (the program's region maps), else
    // this one enlarged (a map image the user saved).
    sharpMap_ = QImage(map_.size() * kSharpPictureRatio, QImage::Format_RGB32);
    // With the ratio set, painters on this image take map coordinates. At a ratio of 2, map point
    // (10, 10) falls on pixel (20, 20), so the same drawing fits both maps.
    sharpMap_.setDevicePixelRatio(kSharpPictureRatio);
    sharpMap_.fill(kNoMap);
    QImage sharp = readPicture(app_.session.fs, qs(sharpPicturePath(us(path))));
    QPainter p(&sharpMap_);
    if (sharp.isNull()) {
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(QRectF(0, 0, picture.width(), picture.height()), picture);
    } else {
      // The loaded picture needs the ratio too; without it, it would be drawn too large by that
      // factor.
      sharp.setDevicePixelRatio(kSharpPictureRatio);
      p.drawImage(0, 0, sharp);
    }
  }
  showMap();
}

// Drawn in map pixels on both maps, so the shown one matches the saved one at any scale.
void DebriefScreen::paintMap(const Drawing& d) {
  paintDrawing(map_, d);
  if (!sharpMap_.isNull()) paintDrawing(sharpMap_, d);
}

// The label holds a snapshot, so painting on the maps stays unseen until this is called again.
void DebriefScreen::showMap() { mapView_->setPixmap(QPixmap::fromImage(sharpMap_.isNull() ? map_ : sharpMap_)); }

// Runs as the region chooser's callback, when the session's region is already set and the chooser
// is still open.
void DebriefScreen::runLoad() {
  bool loaded;
  {
    BusyScope busy(app_.session.prompter);
    loaded = loadDebrief(app_.session, state_, app_.session.campaignState());
  }
  afterLoad(loaded);
}

// The common end of each load. When it failed only the buttons change, and the graph and report
// keep their earlier contents.
void DebriefScreen::afterLoad(bool loaded) {
  setDataButtons(loaded);
  if (!loaded) return;
  graph_ = renderDrawing(state_.result.graph);
  report_->setReport(qs(state_.report));
}

void DebriefScreen::setDataButtons(bool on) {
  for (QPushButton* b : {flightPathButton_, crashesButton_, reportButton_, altitudesButton_, saveDataButton_})
    b->setEnabled(on);
}

// Without a path nothing changes. Otherwise the path is painted over what the map already shows,
// and the graph is rendered again from the state that flightPathOf was given.
void DebriefScreen::displayFlightPath() {
  std::optional<Drawing> path;
  {
    BusyScope busy(app_.session.prompter);
    path = flightPathOf(app_.session, state_, app_.session.campaignState());
  }
  if (!path) return;
  paintMap(*path);
  showMap();
  graph_ = renderDrawing(state_.result.graph);
  if (altitude_) altitude_->setMissionMinutes(state_.result.missionMinutes);
  crashesButton_->setEnabled(true);
}

// Reads the log again from the state's data path, so that file must still be there. The dots go on
// top of a path already drawn.
void DebriefScreen::displayCrashes() {
  DebriefData crashData = readDebriefData(app_.session.fs, state_.dataPath);
  paintMap(crashDots(crashData));
  showMap();
}

void DebriefScreen::showReport() {
  report_->show();
  report_->raise();
}

// The altitude window is made at the first call and then reused, since closing it only hides it.
// It gets a copy of the graph each time, so pressing the button again brings an open window up to
// date.
void DebriefScreen::showAltitudes() {
  if (!altitude_) altitude_ = new AltitudeWindow(app_.session, this);
  altitude_->setGraph(graph_);
  altitude_->setMissionMinutes(state_.result.missionMinutes);
  altitude_->show();
  altitude_->raise();
}

// Changes the region and the map but loads no data. The path and crashes have to be displayed
// again on the new map.
void DebriefScreen::chooseRegion(const char* region) {
  app_.session.region = region;
  loadMap(qs(regionMapFile(region)));
  app_.session.prompter.inform(regionShownMessage(region));
}

void DebriefScreen::loadData() {
  SaveAsResult r = askFileName(app_.session, this, {"Load Data", "*.dat", qs(debriefStartFolder(app_.session)), "", ""});
  if (r.name.isEmpty()) return;
  // Must be set before the region is asked for: the load started by the chooser learns the file's
  // place from the state.
  state_.dataPath = us(r.fullPath);
  askRegion();
}

// Copies the log file as it is, rather than writing out the analysed data.
void DebriefScreen::saveData() {
  SaveAsResult r =
      askFileName(app_.session, this, {"Save Debrief Data", "*.dat", qs(debriefStartFolder(app_.session)), "", ""});
  if (r.name.isEmpty()) return;
  if (!app_.session.fs.copyFile(state_.dataPath, us(r.fullPath)))
    app_.session.prompter.inform(us(r.fullPath) + " could not be written.");
}

// The picture comes first and the region after it. The load that follows leaves the map alone, so
// the chosen image stays on view.
void DebriefScreen::loadMapImage() {
  SaveAsResult r =
      askFileName(app_.session, this, {"Load Map Image", "*.bmp", qs(debriefStartFolder(app_.session)), "", ""});
  if (r.name.isEmpty()) return;
  loadMap(r.fullPath);
  askRegion();
}

// Saves the map with whatever has been painted on it.
void DebriefScreen::saveMapImage() {
  SaveAsResult r =
      askFileName(app_.session, this, {"Save Map Image", "*.bmp", qs(debriefStartFolder(app_.session)), "", ""});
  if (r.name.isEmpty()) return;
  if (!writeBitmap(app_.session.fs, map_, r.fullPath)) app_.session.prompter.inform(us(r.fullPath) + " could not be written.");
}

// exec blocks until the chooser is closed, so the local object outlives the callback that runs
// inside it.
void DebriefScreen::askRegion() {
  RegionChooser chooser(app_.session, [this] { runLoad(); }, this);
  chooser.exec();
}

void DebriefScreen::showHelpText() { showHelpFile(this, app_.session.fs, kDebriefHelpFile); }

// When the pointer leaves, the coordinates are cleared but the distance text stays at its last
// value.
bool DebriefScreen::eventFilter(QObject* watched, QEvent* e) {
  if (watched == mapView_) {
    if (e->type() == QEvent::MouseMove) {
      readOut(static_cast<QMouseEvent*>(e)->position().toPoint());
    } else if (e->type() == QEvent::Leave) {
      xLabel_->setText("x=");
      yLabel_->setText("y=");
    }
  }
  return QWidget::eventFilter(watched, e);
}

void DebriefScreen::readOut(QPoint p) {
  WorldPoint w = worldPointOf(p.x(), p.y());
  xLabel_->setText("x=" + QString::number(w.x));
  yLabel_->setText("y=" + QString::number(w.y));
  // The lookup has to come before the phrase, which is given no position and words the place last
  // looked up.
  state_.geography.lookup(app_.session.region, w.x, w.y);
  distance_->setText(qs(state_.geography.phrase(PhraseForm::ReadOut)));
}

// The report and altitude windows are windows of their own, so they are closed along with the
// screen. The altitude window is null until it is first asked for.
void DebriefScreen::closeEvent(QCloseEvent* e) {
  if (altitude_) altitude_->close();
  report_->close();
  e->accept();
}

}  // namespace bv
