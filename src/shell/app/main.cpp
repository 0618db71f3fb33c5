// bv11: the manager. Its working directory is the program folder inside the game folder.

#include <QApplication>
#include <QDir>

#include "core/GameFs.h"
#include "core/Session.h"
#include "core/SlotHistory.h"
#include "shell/Startup.h"
#include "ui/qt/Accessibility.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/FocusStyle.h"
#include "shell/qt/MainWindow.h"
#include "ui/qt/Pictures.h"
#include "shell/qt/QtPlayerLauncher.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/WindowPlacement.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName("bv11");
  QApplication::setStyle(new bv::FocusStyle);
  bv::installAccessibleInterfaces();
  bv::installWindowPlacement();

  bv::GameFs fs(QDir::currentPath().toStdString());
  // The desktop matches the window to its menu entry (bv11.desktop) by this name.
  QGuiApplication::setDesktopFileName("bv11");
  QApplication::setWindowIcon(bv::programIcon(fs));
  bv::QtPrompter prompter;
  bv::QtPlayerLauncher player;
  bv::Session session(fs, prompter, player);
  bv::SlotHistory history(session);
  session.history = &history;
  bv::AppContext app{session, prompter};

  bv::MainWindow mainWindow(app);
  app.mainWindow = &mainWindow;
  prompter.addCaption(&mainWindow);
  prompter.setDialogParent(&mainWindow);

  bv::wireCampaign(app);
  bv::wireModify(app);
  bv::wirePatches(app);
  bv::wireDebrief(app);
  bv::wireSettings(app);
  bv::wireLogbook(app);

  bv::startUp(session);
  history.open();
  // The game's last log into the logbook, now that its store is open.
  app.lookForMission();
  mainWindow.show();
  return QApplication::exec();
}
