/*
 * Drives a ReportWindow with simulated keys and clicks, copying its text through the clipboard in
 * one test and closing the window in the other.
 */
#include "debrief/qt/ReportWindow.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "support/qt/Widgets.h"

namespace bv {
namespace {

using test::need;

TEST(Report, CtrlCCopiesTheSelection) {
  ReportWindow w;
  w.setReport("At 3 min a scout , #1 from flight 'A' was observed to crash  at Ypres\r\n"
              "______________________________\r\n");
  w.show();
  auto* text = need<QPlainTextEdit>(&w, "report");
  EXPECT_TRUE(text->isReadOnly());
  // Emptied first, so text left over from elsewhere cannot satisfy the comparison below.
  QGuiApplication::clipboard()->clear();
  text->setFocus();
  QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
  // The report goes in with CRLF line ends; what is copied has bare \n and no line end after the
  // last line.
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            "At 3 min a scout , #1 from flight 'A' was observed to crash  at Ypres\n"
            "______________________________");
  // Typing changes nothing: the report is for reading and copying.
  QTest::keyClicks(text, "x");
  EXPECT_FALSE(text->toPlainText().contains('x'));
}

TEST(Report, CloseHidesAndKeepsTheText) {
  ReportWindow w;
  w.setReport("line\r\n");
  w.show();
  EXPECT_EQ(w.windowTitle(), "Mission Report");
  EXPECT_EQ(need<QLabel>(&w, "hint")->text(),
            "Pressing Ctrl-C will copy any selected text in this list. It then can be pasted in a journal entry by "
            "pressing Ctrl-V when wrtiting in the journal.");
  QTest::mouseClick(need<QPushButton>(&w, "close"), Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  // The window is hidden, not emptied: report() still gives the line, without the CRLF it was set
  // with.
  EXPECT_EQ(w.report(), "line");
}

}  // namespace
}  // namespace bv
