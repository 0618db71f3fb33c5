#pragma once
// Pictures read and written through the game-folder file layer, so names resolve
// the same way as every other file the program touches (letter case ignored) and a
// saved picture replaces the old one whole or not at all.

#include <QImage>
#include <QString>

namespace bv {

class GameFs;

// A null image when the file is missing or not a picture.
QImage readPicture(const GameFs& fs, const QString& path);
// Saves as a Windows bitmap; false when the file could not be written.
bool writeBitmap(GameFs& fs, const QImage& image, const QString& path);

}  // namespace bv
