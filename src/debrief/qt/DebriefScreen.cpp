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
#include "debrief/qt/SaveAsDialog.h"
#include "shell/qt/AppContext.h"
#include "shell/qt/HelpWindow.h"
#include "shell/qt/Pictures.h"
#include "shell/qt/QtPrompter.h"

namespace bv {

namespace {
constexpr int kMargin = 10;
constexpr int kColumn = kMargin + kMapSize + 14;  // the button column
constexpr int kColumnWidth = 190;
constexpr int kRow = 34;
// The five buttons a successful load enables.
constexpr const char* kDataButtons[] = {"displayFlightPath", "displayCrashes", "showReport", "showAltitudes",
                                        "saveData"};
const QColor kNoMap(96, 96, 96);
}  // namespace

DebriefScreen::DebriefScreen(AppContext& app, DebriefState& state, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), state_(state) {
  setObjectName("DebriefScreen");
  setWindowTitle("Mission Debrief");
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(QFont("Arial", 9));
  setFixedSize(kColumn + kColumnWidth + kMargin, kMargin + kMapSize + 62);

  map_ = QImage(kMapSize, kMapSize, QImage::Format_RGB32);
  map_.fill(kNoMap);
  graph_ = QImage(kGraphWidth, kGraphHeight, QImage::Format_RGB32);
  graph_.fill(QColor(kGraphGrey.r, kGraphGrey.g, kGraphGrey.b));

  mapView_ = new QLabel(this);
  mapView_->setObjectName("map");
  mapView_->setGeometry(kMargin, kMargin, kMapSize, kMapSize);
  mapView_->setCursor(Qt::CrossCursor);
  mapView_->setMouseTracking(true);
  mapView_->installEventFilter(this);

  const int under = kMargin + kMapSize + 8;
  xLabel_ = new QLabel("x=", this);
  xLabel_->setObjectName("xLabel");
  xLabel_->setGeometry(kMargin, under, 130, 20);
  yLabel_ = new QLabel("y=", this);
  yLabel_->setObjectName("yLabel");
  yLabel_->setGeometry(kMargin + 140, under, 130, 20);
  distance_ = new QLabel("distance = ", this);
  distance_->setObjectName("distanceLabel");
  distance_->setGeometry(kMargin, under + 22, kMapSize, 20);

  int y = kMargin;
  auto next = [&](int rows = 1) {
    QRect r(kColumn, y, kColumnWidth, kRow - 6);
    y += kRow * rows;
    return r;
  };
  connect(addButton("displayFlightPath", "Display Flight Path", next()), &QPushButton::clicked, this,
          &DebriefScreen::displayFlightPath);
  connect(addButton("displayCrashes", "Display Crashes", next()), &QPushButton::clicked, this,
          &DebriefScreen::displayCrashes);
  connect(addButton("showReport", "Show Report", next()), &QPushButton::clicked, this, &DebriefScreen::showReport);
  connect(addButton("showAltitudes", "Show Altitudes", next()), &QPushButton::clicked, this,
          &DebriefScreen::showAltitudes);
  y += 8;
  connect(addButton("loadData", "Load Data", next()), &QPushButton::clicked, this, &DebriefScreen::loadData);
  connect(addButton("saveData", "Save Data...", next()), &QPushButton::clicked, this, &DebriefScreen::saveData);
  y += 8;

  auto* frame = new QGroupBox("Region", this);
  frame->setObjectName("regionFrame");
  frame->setGeometry(kColumn, y, kColumnWidth, 92);
  const char* regions[] = {"Flanders", "Marne", "Verdun", "Alsace"};
  for (int i = 0; i < 4; ++i) {
    QRect r(8 + (i % 2) * 90, 22 + (i / 2) * 34, 84, 28);
    const char* region = regions[i];
    connect(addButton(region, region, r, frame), &QPushButton::clicked, this, [this, region] { chooseRegion(region); });
  }
  y += 92 + 14;
  connect(addButton("loadMapImage", "Load Map Image", next()), &QPushButton::clicked, this,
          &DebriefScreen::loadMapImage);
  connect(addButton("saveMapImage", "Save Map Image...", next()), &QPushButton::clicked, this,
          &DebriefScreen::saveMapImage);
  y += 8;
  connect(addButton("help", "&Help", next()), &QPushButton::clicked, this, &DebriefScreen::showHelpText);
  connect(addButton("close", "Close", next()), &QPushButton::clicked, this, &QWidget::close);

  report_ = new ReportWindow(this);
  setDataButtons(false);
  showMap();
}

DebriefScreen::~DebriefScreen() = default;

QPushButton* DebriefScreen::addButton(const char* name, const char* caption, QRect r, QWidget* parent) {
  auto* b = new QPushButton(caption, parent ? parent : this);
  b->setObjectName(name);
  b->setGeometry(r);
  return b;
}

void DebriefScreen::open() {
  show();
  Session& s = app_.session;
  loadMap(qs(regionMapFile(openingRegion(s))));
  bool loaded;
  {
    BusyScope busy(s.prompter);
    loaded = openDebrief(s, state_);
  }
  afterLoad(loaded);
}

void DebriefScreen::loadMap(const QString& path) {
  QImage picture = readPicture(app_.session.fs, path);
  if (picture.isNull()) return;  // a missing or unreadable picture leaves the map as it was
  map_.fill(kNoMap);
  QPainter(&map_).drawImage(0, 0, picture);
  sharpMap_ = QImage();
  if (wantsSharpPictures(this)) {
    // The 2x picture beside it where there is one (the program's region maps), else
    // this one enlarged (a map image the user saved).
    sharpMap_ = QImage(map_.size() * kSharpPictureRatio, QImage::Format_RGB32);
    sharpMap_.setDevicePixelRatio(kSharpPictureRatio);
    sharpMap_.fill(kNoMap);
    QImage sharp = readPicture(app_.session.fs, qs(sharpPicturePath(us(path))));
    QPainter p(&sharpMap_);
    if (sharp.isNull()) {
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(QRectF(0, 0, picture.width(), picture.height()), picture);
    } else {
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

void DebriefScreen::showMap() { mapView_->setPixmap(QPixmap::fromImage(sharpMap_.isNull() ? map_ : sharpMap_)); }

void DebriefScreen::runLoad() {
  bool loaded;
  {
    BusyScope busy(app_.session.prompter);
    loaded = loadDebrief(app_.session, state_);
  }
  afterLoad(loaded);
}

void DebriefScreen::afterLoad(bool loaded) {
  setDataButtons(loaded);
  if (!loaded) return;
  graph_ = renderDrawing(state_.result.graph);
  report_->setReport(qs(state_.report));
}

void DebriefScreen::setDataButtons(bool on) {
  for (const char* name : kDataButtons) findChild<QPushButton*>(name)->setEnabled(on);
}

void DebriefScreen::displayFlightPath() {
  std::optional<Drawing> path;
  {
    BusyScope busy(app_.session.prompter);
    path = flightPathOf(app_.session, state_);
  }
  if (!path) return;
  paintMap(*path);
  showMap();
  graph_ = renderDrawing(state_.result.graph);
  if (altitude_) altitude_->setMissionMinutes(state_.result.missionMinutes);
  findChild<QPushButton*>("displayCrashes")->setEnabled(true);
}

void DebriefScreen::displayCrashes() {
  DebriefData crashData = readDebriefData(app_.session.fs, state_.dataPath);
  paintMap(crashDots(crashData));
  showMap();
}

void DebriefScreen::showReport() {
  report_->show();
  report_->raise();
}

void DebriefScreen::showAltitudes() {
  if (!altitude_) altitude_ = new AltitudeWindow(app_.session, this);
  altitude_->setGraph(graph_);
  altitude_->setMissionMinutes(state_.result.missionMinutes);
  altitude_->show();
  altitude_->raise();
}

void DebriefScreen::chooseRegion(const char* region) {
  app_.session.region = region;
  loadMap(qs(regionMapFile(region)));
  app_.session.prompter.inform(regionShownMessage(region));
}

void DebriefScreen::loadData() {
  SaveAsResult r = askFileName(app_.session, this, {"Load Data", "*.dat", qs(debriefStartFolder(app_.session)), "", ""});
  if (r.name.isEmpty()) return;
  state_.dataPath = us(r.fullPath);
  askRegion();
}

void DebriefScreen::saveData() {
  SaveAsResult r =
      askFileName(app_.session, this, {"Save Debrief Data", "*.dat", qs(debriefStartFolder(app_.session)), "", ""});
  if (r.name.isEmpty()) return;
  if (!app_.session.fs.copyFile(state_.dataPath, us(r.fullPath)))
    app_.session.prompter.inform(us(r.fullPath) + " could not be written.");
}

void DebriefScreen::loadMapImage() {
  SaveAsResult r =
      askFileName(app_.session, this, {"Load Map Image", "*.bmp", qs(debriefStartFolder(app_.session)), "", ""});
  if (r.name.isEmpty()) return;
  loadMap(r.fullPath);
  askRegion();
}

void DebriefScreen::saveMapImage() {
  SaveAsResult r =
      askFileName(app_.session, this, {"Save Map Image", "*.bmp", qs(debriefStartFolder(app_.session)), "", ""});
  if (r.name.isEmpty()) return;
  if (!writeBitmap(app_.session.fs, map_, r.fullPath)) app_.session.prompter.inform(us(r.fullPath) + " could not be written.");
}

void DebriefScreen::askRegion() {
  RegionChooser chooser(app_.session, [this] { runLoad(); }, this);
  chooser.exec();
}

void DebriefScreen::showHelpText() { showHelp(this, qs(debriefHelpText())); }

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
  state_.geography.lookup(app_.session.region, w.x, w.y);
  distance_->setText(qs(state_.geography.phrase(PhraseForm::ReadOut)));
}

void DebriefScreen::closeEvent(QCloseEvent* e) {
  if (altitude_) altitude_->close();
  report_->close();
  e->accept();
}

}  // namespace bv
