/*
 * Moves pictures between QImage and the file layer, decoding and encoding in memory.
 */
#include "debrief/qt/ImageFiles.h"

#include <QBuffer>

#include "core/GameFs.h"
#include "ui/qt/QtPrompter.h"

namespace bv {

QImage readPicture(const GameFs& fs, const QString& path) {
  Bytes b = fs.readAll(us(path));
  QImage img;
  img.loadFromData(b.data(), static_cast<int>(b.size()));
  return img;
}

bool writeBitmap(GameFs& fs, const QImage& image, const QString& path) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  // The bitmap is complete in memory before the file is touched, so a failed encoding leaves an
  // existing file alone.
  if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")) return false;
  return fs.writeWhole(us(path), Bytes(data.begin(), data.end())).ok();
}

}  // namespace bv
