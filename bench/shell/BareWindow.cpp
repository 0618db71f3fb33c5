// The peer of bv11's start-up and memory: a Qt Widgets window of the main window's
// size (640 x 480) and nothing else. Prints "ready" once it has been shown a while, so
// memory.sh reads its memory at the same point as the program's.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare window");
  window.setFixedSize(640, 480);
  window.show();
  QTimer::singleShot(500, [] {
    std::printf("ready\n");
    std::fflush(stdout);
  });
  return QApplication::exec();
}
