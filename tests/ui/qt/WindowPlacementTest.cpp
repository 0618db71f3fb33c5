#include "ui/qt/WindowPlacement.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace bv {
namespace {

TEST(WindowPlacement, KeepsAFrameWithinTheArea) {
  const QRect area(0, 0, 1280, 1024);
  struct Row {
    QRect frame, kept;
  } rows[] = {
      {{100, 100, 400, 300}, {100, 100, 400, 300}},    // inside: left alone
      {{100, 900, 400, 300}, {100, 724, 400, 300}},    // below the bottom edge: up
      {{1100, 100, 400, 300}, {880, 100, 400, 300}},   // past the right edge: left
      {{-50, -20, 400, 300}, {0, 0, 400, 300}},        // above and left: down and right
      {{100, 500, 400, 1200}, {100, 0, 400, 1200}},    // taller than the area: the title bar shows
  };
  for (const Row& r : rows) EXPECT_EQ(keptWithin(r.frame, area), r.kept) << r.frame.y();
}

TEST(WindowPlacement, CentresOverTheOpenerWithinTheArea) {
  const QRect area(0, 0, 1280, 1000);
  // A title bar of 20: the whole frame is centred.
  QRect f = centredOver({200, 100, 640, 480}, {300, 200}, {1, 20, 1, 1}, area);
  EXPECT_EQ(f.size(), QSize(302, 221));
  EXPECT_EQ(f.center(), QRect(200, 100, 640, 480).center());
  // An opener low on the screen: the window comes up to the bottom edge, not past it.
  QRect low = centredOver({200, 800, 640, 200}, {600, 580}, {}, area);
  EXPECT_EQ(low.bottom(), area.bottom());
}

TEST(WindowPlacement, AWindowShownFirstIsCentredOverItsOpenerAndKeptOnScreen) {
  QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget opener;
  opener.setGeometry(area.left() + 40, area.top() + 30, 400, 300);
  opener.show();
  opener.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));

  QWidget screen;  // a screen of its own, opened from the opener
  screen.resize(200, 100);
  screen.show();
  EXPECT_EQ(screen.frameGeometry().center(), opener.frameGeometry().center());

  // A dialog of the screen near the bottom edge, taller than the room below.
  screen.hide();
  opener.move(area.left(), area.bottom() - 120);
  QWidget dialog(&opener, Qt::Dialog);
  dialog.resize(300, area.height() / 2);
  dialog.show();
  EXPECT_LE(dialog.frameGeometry().bottom(), area.bottom());
  EXPECT_GE(dialog.frameGeometry().top(), area.top());

  // Shown again after it was moved past the edge: back on the screen, where it was else.
  dialog.hide();
  dialog.move(area.left() + 10, area.bottom() - 10);
  dialog.show();
  EXPECT_EQ(dialog.frameGeometry().left(), area.left() + 10);
  EXPECT_LE(dialog.frameGeometry().bottom(), area.bottom());
}

}  // namespace
}  // namespace bv
