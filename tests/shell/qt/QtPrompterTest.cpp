/*
 * Checks how QtPrompter puts progress text on registered labels and window captions, and how
 * nested scopes give back the earlier text as they end.
 */
#include "shell/qt/QtPrompter.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>
#include <memory>

namespace bv {
namespace {

TEST(QtPrompter, ProgressShowsOnEveryTargetAndRestoresIt) {
  QtPrompter p;
  QWidget window;
  window.setWindowTitle("Red Baron II Brevant  1.1");
  QLabel summary("1: 12/09/1916 ...");
  auto gone = std::make_unique<QLabel>("closed screen");
  p.addSummaryLine(&summary);
  // Registered twice, the label must still get its own text back at the end, not the progress
  // text.
  p.addSummaryLine(&summary);  // a screen opened twice
  p.addSummaryLine(gone.get());
  p.addCaption(&window);
  {
    ProgressScope outer(p, "Getting Campaign Info");
    EXPECT_EQ(summary.text(), "Getting Campaign Info");
    EXPECT_EQ(window.windowTitle(), "Getting Campaign Info");
    // The inner scope and both restores must now pass over the deleted label.
    gone.reset();  // a target closed while the work runs
    {
      ProgressScope inner(p, "Converting dates");
      EXPECT_EQ(summary.text(), "Converting dates");
    }
    EXPECT_EQ(summary.text(), "Getting Campaign Info");
  }
  EXPECT_EQ(summary.text(), "1: 12/09/1916 ...");
  EXPECT_EQ(window.windowTitle(), "Red Baron II Brevant  1.1");
}

TEST(QtPrompter, SummaryShowsNoNul) {
  QtPrompter p;
  QLabel summary;
  p.addSummaryLine(&summary);
  // The length 19 keeps the text after the zero byte: 7 + 1 + 11 characters.
  p.setSummary(std::string("Jasta 2\0, Flanders ", 19));
  EXPECT_EQ(summary.text(), "Jasta 2, Flanders ");
}

}  // namespace
}  // namespace bv
