#include "shell/qt/AfterFirstPaint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "shell/qt/RaiseChannel.h"

namespace bv {
namespace {

struct Window {
  QWidget top;
  QPushButton* button = new QPushButton("&Campaigns", &top);
  QWidget other;  // a box the work could ask, outside the window
  QPushButton* otherButton = new QPushButton("Yes", &other);
  int clicks = 0, otherClicks = 0;
  Window() {
    top.resize(200, 100);
    QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    QObject::connect(otherButton, &QPushButton::clicked, [this] { ++otherClicks; });
  }
};

TEST(AfterFirstPaint, RunsOnceTheWindowIsShownAndPaintedAndOnlyOnce) {
  Window w;
  int ran = 0;
  bool visibleWhenRun = false;
  afterFirstPaint(w.top, [&] {
    ++ran;
    visibleWhenRun = w.top.isVisible();
  });
  QTest::qWait(50);
  EXPECT_EQ(ran, 0) << "nothing is painted before the window is shown";
  w.top.show();
  ASSERT_EQ(ran, 0) << "the work waits for the event loop to paint";
  ASSERT_TRUE(QTest::qWaitFor([&] { return ran > 0; }, 900)) << "well before the latest time";
  EXPECT_TRUE(visibleWhenRun);
  w.top.update();
  QTest::qWait(50);
  EXPECT_EQ(ran, 1) << "later paints run nothing";
}

// The window shown and active first, so that every kind of input could reach it; the
// work then waits for the next paint, and until then the window takes none of it.
TEST(AfterFirstPaint, TheWindowTakesNoClickOrKeyUntilTheWorkHasRun) {
  Window w;
  w.other.show();
  w.top.show();
  w.top.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.top));
  int ran = 0;
  afterFirstPaint(w.top, [&] { ++ran; });
  QTest::mouseClick(w.button, Qt::LeftButton);
  w.button->setFocus();
  QTest::keyClick(w.button, Qt::Key_Space);
  QTest::keyClick(&w.top, Qt::Key_C, Qt::AltModifier);  // its access key
  QTest::mouseClick(w.otherButton, Qt::LeftButton);
  QTest::qWait(200);  // an access key presses its button a moment later
  ASSERT_EQ(ran, 0);
  EXPECT_EQ(w.clicks, 0);
  EXPECT_EQ(w.otherClicks, 1) << "other windows (a question the work asks) take input";

  w.top.update();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ran == 1; }, 900));
  QTest::qWait(200);
  EXPECT_EQ(w.clicks, 0) << "a key held back went through later";
  QTest::mouseClick(w.button, Qt::LeftButton);
  EXPECT_EQ(w.clicks, 1) << "input goes through once the work has run";
  QTest::keyClick(&w.top, Qt::Key_C, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.clicks == 2; })) << "and so does the access key";
}

TEST(AfterFirstPaint, RunsAtTheLatestTimeWhenTheWindowIsNeverPainted) {
  Window w;
  int ran = 0;
  afterFirstPaint(w.top, [&] { ++ran; }, 50);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ran == 1; }, 2000));
  QTest::qWait(20);
  EXPECT_EQ(ran, 1);
}

TEST(RaiseChannel, AKnockReachesTheListenerAndAStaleSocketIsReplaced) {
  QString path = QDir::temp().filePath(QString("bv11-raise-test-%1").arg(QCoreApplication::applicationPid()));
  EXPECT_FALSE(askToRaise(path)) << "no one listens yet";
  {
    // A socket file left by a killed run: a listener over it takes knocks.
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  }
  int raised = 0;
  {
    RaiseListener listener(path, [&] { ++raised; });
    ASSERT_TRUE(listener.listening());
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions{})
        << "only the user may knock";
    EXPECT_TRUE(askToRaise(path));
    EXPECT_TRUE(QTest::qWaitFor([&] { return raised == 1; }, 2000));
    EXPECT_TRUE(askToRaise(path));
    EXPECT_TRUE(QTest::qWaitFor([&] { return raised == 2; }, 2000));
  }
  EXPECT_FALSE(QFileInfo::exists(path)) << "the socket goes with the listener";
  EXPECT_FALSE(askToRaise(path));
}

}  // namespace
}  // namespace bv
