// bv11: the manager. Its working directory is the program folder inside the game folder.

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QStandardPaths>

#include <cstdio>

#include "campaign/SlotOperations.h"
#include "core/GameFs.h"
#include "core/OperationJournal.h"
#include "core/InstanceLock.h"
#include "core/Session.h"
#include "core/SlotHistory.h"
#include "core/Transfer.h"
#include "patches/Backup.h"
#include "patches/PatchManager.h"
#include "patches/PatchSwitch.h"
#include "settings/PreferencesSave.h"
#include "settings/ShellMusic.h"
#include "settings/SoundMute.h"
#include "shell/Startup.h"
#include "ui/qt/Accessibility.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/FocusStyle.h"
#include "shell/qt/MainWindow.h"
#include "ui/qt/Pictures.h"
#include "shell/qt/QtPlayerLauncher.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/WindowPlacement.h"

namespace {

// The running bv11's socket for this program folder, in the user's runtime folder
// (private to the user), named after the folder so that runs on other game folders
// do not meet.
QString raiseSocketName(const QString& programFolder) {
  QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  QByteArray key = QCryptographicHash::hash(QDir(programFolder).canonicalPath().toUtf8(), QCryptographicHash::Sha256);
  QString name = "bv11-" + QString::fromLatin1(key.toHex().left(24));
  return runtime.isEmpty() ? name : QDir(runtime).filePath(name);
}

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

// Asks the running bv11 to bring its window to the front; true when it was asked.
bool askToRaise(const QString& socketName) {
  QLocalSocket socket;
  socket.connectToServer(socketName, QIODevice::WriteOnly);
  if (!socket.waitForConnected(2000)) return false;
  socket.write("raise\n");
  bool sent = socket.waitForBytesWritten(2000);
  socket.disconnectFromServer();
  return sent;
}

// Brings the window (or the box open in front of it) to the front on each knock.
void listenForRaise(QLocalServer& server, const QString& socketName, QWidget& window) {
  // The lock is ours, so a socket of that name is left from a run that was killed.
  QLocalServer::removeServer(socketName);
  server.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server.listen(socketName)) return;  // best effort: a second run then only says so
  QObject::connect(&server, &QLocalServer::newConnection, &server, [&server, &window] {
    while (QLocalSocket* knock = server.nextPendingConnection()) {
      QObject::connect(knock, &QLocalSocket::disconnected, knock, &QObject::deleteLater);
      QWidget* front = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : &window;
      window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
      front->raise();
      front->activateWindow();
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName("bv11");

  // Before anything in the game folder is touched: a second bv11 on the same folder
  // would undo or tear what the first one does.
  const QString programFolder = QDir::currentPath();
  const QString socketName = raiseSocketName(programFolder);
  bv::InstanceLock lock(QDir(programFolder).filePath(bv::kLockFile).toStdString());
  if (lock.state() == bv::InstanceLock::State::HeldByOther) {
    QString who = lock.holder() > 0 ? QString("bv11 is already running (process %1)").arg(lock.holder())
                                    : QString("bv11 is already running");
    QString text = who + " for the game folder " + QDir::toNativeSeparators(QDir::cleanPath(programFolder + "/..")) +
                   ". Only one bv11 can work on a game folder at a time.";
    text += askToRaise(socketName) ? " Its window has been brought to the front." : " Please use its window.";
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

  bv::GameFs fs(programFolder.toStdString());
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

  // Start-up resumes what the last run left unfinished; each operation brings its own.
  bv::registerPatchResumer(session.journal);
  bv::registerPatchSwitchResumer(session.journal);
  bv::registerTransferResumer(session.journal);
  bv::registerSlotResumers(session.journal);
  bv::registerBackupResumer(session.journal);
  bv::registerSoundResumer(session.journal);
  bv::registerMusicResumer(session.journal);
  bv::registerPreferencesResumer(session.journal);

  bv::startUp(session);
  history.open();
  // The game's last log into the logbook, now that its store is open.
  app.lookForMission();
  mainWindow.show();
  QLocalServer raiseServer;
  listenForRaise(raiseServer, socketName, mainWindow);
  return QApplication::exec();
}
