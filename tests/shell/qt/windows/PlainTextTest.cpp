// Texts from files shown as they stand in every window: labels show names and
// texts from files (patch and campaign names, summaries, paths), and none may take
// them for markup. The program has no rich text of its own.

#include <gtest/gtest.h>

#include <QLabel>

#include "shell/qt/windows/EveryWindow.h"

namespace bv::test {
namespace {

TEST_F(EveryWindow, EveryLabelShowsPlainText) {
  int labels = 0;
  for (const auto& name : names()) {
    Opened o = open(name);
    for (auto* l : o.window->findChildren<QLabel*>()) {
      if (l->window() != o.window) continue;
      ++labels;
      EXPECT_EQ(l->textFormat(), Qt::PlainText) << name << ": " << l->objectName().toStdString();
    }
  }
  EXPECT_GT(labels, 40);  // the walk reached the labels of every window
}

}  // namespace
}  // namespace bv::test
