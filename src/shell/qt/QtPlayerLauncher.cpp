/*
 * Hands a sound file to a detached player process; true means only that the process started, not
 * that the sound was played.
 */
#include "shell/qt/QtPlayerLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "ui/qt/QtPrompter.h"

namespace bv {

bool QtPlayerLauncher::play(const std::string& soundFile) {
  QString exe = QDir(QCoreApplication::applicationDirPath()).filePath("tunvox");
  if (!QFileInfo(exe).isExecutable()) return false;  // a missing player is ignored
  return QProcess::startDetached(exe, {qs(soundFile)}, QDir::currentPath());
}

}  // namespace bv
