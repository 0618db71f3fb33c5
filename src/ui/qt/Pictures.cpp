#include "ui/qt/Pictures.h"

#include <QDir>
#include <QWidget>

#include "core/GameFs.h"
#include "ui/qt/QtPrompter.h"

namespace bv {

std::string sharpPicturePath(const std::string& gamePath) {
  std::size_t name = gamePath.find_last_of("\\/");
  name = name == std::string::npos ? 0 : name + 1;
  std::size_t dot = gamePath.rfind('.');
  if (dot == std::string::npos || dot < name) dot = gamePath.size();
  return gamePath.substr(0, dot) + "@" + std::to_string(kSharpPictureRatio) + "x" + gamePath.substr(dot);
}

bool wantsSharpPictures(const QWidget* w) { return w->devicePixelRatioF() > 1.0; }

QPixmap loadPicture(const GameFs& fs, const std::string& gamePath, const QWidget* w) {
  QPixmap pix;
  if (wantsSharpPictures(w) && pix.load(qs(fs.nativePath(sharpPicturePath(gamePath))))) {
    pix.setDevicePixelRatio(kSharpPictureRatio);
    return pix;
  }
  pix.load(qs(fs.nativePath(gamePath)));
  pix.setDevicePixelRatio(1);
  return pix;
}

QIcon programIcon(const GameFs& fs) {
  QIcon icon;
  QDir theme(qs(fs.nativePath("icons\\hicolor")));
  for (const QString& size : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QString file = theme.filePath(size + "/apps/bv11.png");
    if (QFile::exists(file)) icon.addFile(file);
  }
  return icon;
}

}  // namespace bv
