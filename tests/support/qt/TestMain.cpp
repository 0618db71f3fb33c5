// main() of the widget tests: a QApplication (offscreen unless a platform is set)
// with the program's accessible interfaces and window placement, around GoogleTest.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "ui/qt/Accessibility.h"
#include "ui/qt/WindowPlacement.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  bv::installAccessibleInterfaces();
  bv::installWindowPlacement();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
