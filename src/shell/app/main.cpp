// bv11: the manager. Its working directory is the program folder inside the game folder.

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>
#include <memory>

#include "core/InstanceLock.h"
#include "shell/qt/WarmUp.h"
#include "shell/qt/Program.h"
#include "shell/qt/RaiseChannel.h"
#include "ui/qt/Accessibility.h"
#include "ui/qt/FocusStyle.h"
#include "ui/qt/HiddenWindows.h"
#include "ui/qt/WindowPlacement.h"

namespace {

// Without a screen to show it on (an offscreen or minimal platform), a box could never
// be answered: the text goes to standard error only, as it always does too.
void tell(const QString& text, QMessageBox::Icon icon) {
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  QString platform = QGuiApplication::platformName();
  if (platform == "offscreen" || platform == "minimal") return;
  QMessageBox box(icon, "bv11", text, QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

// Brings the window (or the box open in front of it) to the front.
void raiseWindow(QWidget& window) {
  QWidget* front = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : &window;
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  front->raise();
  front->activateWindow();
}

}  // namespace

int main(int argc, char** argv) {
  // Read while the application connects to the display; nothing here waits on it.
  bv::FontWarmUp fonts;
  QApplication qapp(argc, argv);
  QApplication::setApplicationName("bv11");
  bv::SessionBusWarmUp bus;

  // Before anything in the game folder is touched: a second bv11 on the same folder
  // would undo or tear what the first one does.
  const QString programFolder = QDir::currentPath();
  const QString socketPath = bv::raiseSocketPath(programFolder);
  bv::InstanceLock lock(QDir(programFolder).filePath(bv::kLockFile).toStdString());
  if (lock.state() == bv::InstanceLock::State::HeldByOther) {
    QString who = lock.holder() > 0 ? QString("bv11 is already running (process %1)").arg(lock.holder())
                                    : QString("bv11 is already running");
    QString text = who + " for the game folder " + QDir::toNativeSeparators(QDir::cleanPath(programFolder + "/..")) +
                   ". Only one bv11 can work on a game folder at a time.";
    text += bv::askToRaise(socketPath) ? " Its window has been brought to the front." : " Please use its window.";
    tell(text, QMessageBox::Information);
    return 0;
  }
  if (lock.state() == bv::InstanceLock::State::Unavailable && !lock.unsupported()) {
    tell("bv11 cannot start: it could not lock the program folder against a second bv11 (" +
             QString::fromStdString(lock.problem()) + ").",
         QMessageBox::Critical);
    return 1;
  }
  if (lock.state() != bv::InstanceLock::State::Held)
    std::fprintf(stderr, "bv11: running without the game folder's lock (%s)\n", lock.problem().c_str());
  QApplication::setStyle(new bv::FocusStyle);
  bv::installAccessibleInterfaces();
  bv::installWindowPlacement();
  bv::installHiddenWindowRelease();

  // The main menu's texts need the fonts.
  fonts.ready();
  bv::Program program(programFolder);
  // Knocks are taken once start-up is done; until then a second run is told to use this
  // window.
  std::unique_ptr<bv::RaiseListener> raiseListener;
  program.start([&] {
    raiseListener = std::make_unique<bv::RaiseListener>(socketPath, [&] { raiseWindow(program.mainWindow()); });
  });
  return QApplication::exec();
}
