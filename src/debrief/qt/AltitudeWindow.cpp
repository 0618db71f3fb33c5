/*
 * Shows its own copy of an altitude graph between axis labels, and turns the pointer's place on it
 * into time and altitude text. The owner hands over the picture and the mission's minutes through
 * two separate setters, and the readout is right only when both come from the same result. Pointer
 * events reach the window through an event filter on the graph label. Saving writes the held
 * image, so the file has the graph without the labels around it.
 */
#include "debrief/qt/AltitudeWindow.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

#include "core/Prompter.h"
#include "core/Session.h"
#include "debrief/AltitudeReadout.h"
#include "debrief/DebriefLoad.h"
#include "debrief/DebriefOpening.h"
#include "debrief/qt/ImageFiles.h"
#include "ui/qt/SaveAsDialog.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/Widgets.h"

namespace bv {

namespace {
// The graph's top left corner in the window. Labels, readouts and buttons are placed from it, so
// they follow when it changes.
constexpr int kGraphLeft = 116, kGraphTop = 10;

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect r,
              Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* l = child<QLabel>(parent, name, r, text);
  l->setAlignment(a);
  return l;
}
}  // namespace

AltitudeWindow::AltitudeWindow(Session& s, QWidget* parent) : QWidget(parent, Qt::Window), s_(s) {
  setObjectName("AltitudeWindow");
  setWindowTitle("Mission Altitudes");
  setFont(QFont("Arial", 9));
  setFixedSize(kGraphLeft + kGraphWidth + 12, 232);
  setMouseTracking(true);

  // Tracking has to be on for the label itself: without it Qt sends moves only while a mouse
  // button is held, and the readout would stand still.
  graph_ = child<QLabel>(this, "graph", {kGraphLeft, kGraphTop, kGraphWidth, kGraphHeight});
  graph_->setCursor(Qt::CrossCursor);
  graph_->setMouseTracking(true);
  graph_->installEventFilter(this);
  // A blank graph until setGraph is called, so there is a valid picture to show and to save from
  // the start.
  image_ = QImage(kGraphWidth, kGraphHeight, QImage::Format_RGB32);
  image_.fill(QColor(kGraphGrey.r, kGraphGrey.g, kGraphGrey.b));
  graph_->setPixmap(QPixmap::fromImage(image_));

  // Feet per row: the graph's 145 rows span 16111 feet.
  auto rowOf = [](int feet) { return kGraphTop + int(kGraphHeight * (1 - feet / 16111.0)); };
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  // Each box is 16 high, so taking off 8 centres the text on its row. For 15,000 feet: 145 * (1 -
  // 15000 / 16111) is just under 10 and is cut to 9, which gives row 19 and a box top of 11.
  label(this, "label15000", "15,000", QRect(56, rowOf(15000) - 8, kGraphLeft - 62, 16), right);
  label(this, "label10000", "10,000", QRect(56, rowOf(10000) - 8, kGraphLeft - 62, 16), right);
  label(this, "label5000", "5,000", QRect(56, rowOf(5000) - 8, kGraphLeft - 62, 16), right);
  label(this, "labelFeet", "feet", QRect(4, kGraphTop + kGraphHeight / 2 + 2, 52, 16));
  label(this, "labelAltitude", "Altitude", QRect(4, kGraphTop + kGraphHeight / 2 - 16, 52, 16));
  const int under = kGraphTop + kGraphHeight + 2;
  label(this, "labelZero", "0", QRect(kGraphLeft - 4, under, 30, 16));
  missionTime_ = label(this, "missionTime", "0", QRect(kGraphLeft + kGraphWidth - 76, under, 40, 16), right);
  label(this, "labelMin", "min", QRect(kGraphLeft + kGraphWidth - 32, under, 32, 16));
  timeReadout_ = label(this, "timeReadout", "Time     ", QRect(kGraphLeft, under + 26, 160, 18));
  altitudeReadout_ = label(this, "altitudeReadout", "Altitude", QRect(kGraphLeft + 180, under + 26, 170, 18));

  auto* save = child<QPushButton>(this, "saveImage", {kGraphLeft + kGraphWidth - 210, under + 22, 100, 28},
                                  "Save Image");
  closeButton_ = child<QPushButton>(this, "close", {kGraphLeft + kGraphWidth - 100, under + 22, 100, 28}, "Close");
  connect(save, &QPushButton::clicked, this, &AltitudeWindow::saveImage);
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
  setLeavingButtons(this, {closeButton_});
  giveAccessKeys(this);
}

// Replaces the held image and the shown pixmap together, so that saveImage writes what is on view.
void AltitudeWindow::setGraph(const QImage& graph) {
  image_ = graph.copy();
  graph_->setPixmap(QPixmap::fromImage(image_));
}

// The minutes serve both the end label of the time axis and the readout. Readout text already on
// view changes only with the next pointer move.
void AltitudeWindow::setMissionMinutes(int minutes) {
  minutes_ = minutes;
  missionTime_->setText(QString::number(minutes));
}

// The positions are relative to the graph label, so they need no correction for the window's
// margins. The event is passed on afterwards, and the label still handles it itself.
bool AltitudeWindow::eventFilter(QObject* watched, QEvent* e) {
  if (watched == graph_) {
    if (e->type() == QEvent::MouseMove) {
      QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
      timeReadout_->setText(qs(timeReadout(p.x(), minutes_)));
      altitudeReadout_->setText(qs(altitudeReadout(p.y())));
    } else if (e->type() == QEvent::Leave) {
      timeReadout_->setText(kTimeIdle);
      altitudeReadout_->setText(kAltitudeIdle);
    }
  }
  return QWidget::eventFilter(watched, e);
}

// An empty name means there is nothing to save to, and the method ends silently. Only a failed
// write is reported.
void AltitudeWindow::saveImage() {
  SaveAsResult r = askFileName(s_, this, {"Save Altitude Image", "*.bmp", qs(debriefStartFolder(s_)), "", ""});
  if (r.name.isEmpty()) return;
  if (!writeBitmap(s_.fs, image_, r.fullPath)) s_.prompter.inform(us(r.fullPath) + " could not be written.");
}

}  // namespace bv
