/*
 * Drives the altitude window with synthetic mouse events and checks what its labels show. A move
 * over the graph turns the column into a time, scaled by the mission minutes set beforehand, and
 * the row into an altitude; leaving the graph blanks both. Saving the graph is followed through
 * the dialog to the file on disk.
 */
#include "debrief/qt/AltitudeWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "debrief/AltitudeReadout.h"
#include "support/GameFolder.h"
#include "support/qt/Widgets.h"

namespace bv {
namespace {

using test::need;

// Sends the event straight to the widget, so its handler has finished when this returns and the
// real pointer plays no part.
void moveOver(QWidget* w, QPoint p) {
  QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

struct ReadoutCase {
  int minutes;
  QPoint at;
  const char* time;
  const char* altitude;
  friend void PrintTo(const ReadoutCase& c, std::ostream* os) { *os << c.minutes << "min@" << c.at.x() << "," << c.at.y(); }
};

class AltitudeReadoutCase : public ::testing::TestWithParam<ReadoutCase> {};

TEST_P(AltitudeReadoutCase, UnderThePointer) {
  test::GameFolder g;
  AltitudeWindow w(g.session);
  w.setMissionMinutes(GetParam().minutes);
  auto* graph = need<QLabel>(&w, "graph");
  moveOver(graph, GetParam().at);
  EXPECT_EQ(need<QLabel>(&w, "timeReadout")->text(), GetParam().time);
  EXPECT_EQ(need<QLabel>(&w, "altitudeReadout")->text(), GetParam().altitude);
  EXPECT_EQ(graph->cursor().shape(), Qt::CrossCursor);
}

// Time is x * minutes / 583 rounded down: 291 * 27 / 583 = 13.48 gives 13. Row 145 is 0 ft and a
// row is worth about 111 ft, shown in hundreds.
INSTANTIATE_TEST_SUITE_P(
    Altitude, AltitudeReadoutCase,
    ::testing::Values(ReadoutCase{0, {0, 0}, "Time    : 0 min", "Altitude: 16100ft"},
                      ReadoutCase{0, {584, 72}, "Time    : 0 min", "Altitude: 8100ft"},
                      ReadoutCase{27, {583, 144}, "Time    : 27 min", "Altitude: 100ft"},
                      ReadoutCase{27, {291, 145}, "Time    : 13 min", "Altitude: 0ft"}));

TEST(Altitude, BelowTheBottomRowReadsBelowZero) {
  // One row below zero is about -111 ft. Rounding goes down, not towards zero, so it reads -200.
  EXPECT_EQ(altitudeReadout(146), "Altitude: -200ft");
  EXPECT_EQ(timeReadout(600, 10), "Time    : 10 min");
}

TEST(Altitude, LabelsAndLeavingTheGraph) {
  test::GameFolder g;
  AltitudeWindow w(g.session);
  EXPECT_EQ(w.windowTitle(), "Mission Altitudes");
  EXPECT_EQ(need<QLabel>(&w, "missionTime")->text(), "0");
  EXPECT_EQ(need<QLabel>(&w, "timeReadout")->text(), "Time     ");
  w.setMissionMinutes(42);
  EXPECT_EQ(need<QLabel>(&w, "missionTime")->text(), "42");
  auto* graph = need<QLabel>(&w, "graph");
  moveOver(graph, {10, 10});
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(graph, &leave);
  // The text after leaving is shorter than the initial one, which has more trailing spaces.
  EXPECT_EQ(need<QLabel>(&w, "timeReadout")->text(), "Time ");
  EXPECT_EQ(need<QLabel>(&w, "altitudeReadout")->text(), "Altitude");
}

TEST(Altitude, SaveImageWritesTheGraphIntoTheCampaignFolder) {
  test::GameFolder g;
  g.session.currentSlot = 7;
  g.fs.makeDir("pilots");
  g.fs.makeDir("pilots\\campgn07");
  AltitudeWindow w(g.session);
  QImage graph(585, 145, QImage::Format_RGB32);
  graph.fill(qRgb(1, 2, 3));
  w.setGraph(graph);
  // Must be set up before the click below, which does not return until the dialog has closed.
  test::onNextModal([&](QWidget* d) {
    EXPECT_EQ(need<QLabel>(d, test::saveAs::kFolder)->text(), QString::fromStdString(g.real("pilots\\campgn07").string()) + "/");
    QTest::keyClicks(need<QLineEdit>(d, test::saveAs::kName), "alt.bmp");
    QTest::mouseClick(need<QPushButton>(d, test::saveAs::kOk), Qt::LeftButton);
  });
  QTest::mouseClick(need<QPushButton>(&w, "saveImage"), Qt::LeftButton);
  QImage saved(QString::fromStdString(g.real("pilots\\campgn07\\alt.bmp").string()));
  ASSERT_EQ(saved.size(), QSize(585, 145));
  EXPECT_EQ(saved.pixel(10, 10), qRgb(1, 2, 3));
}

}  // namespace
}  // namespace bv
