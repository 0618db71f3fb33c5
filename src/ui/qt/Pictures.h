#pragma once
// The program folder's pictures at the screen's density. Each picture is shipped also
// drawn at twice the size beside it ("main.bmp", "main@2x.bmp"); where a screen's
// device pixel ratio is above 1 that one is shown. It carries a device pixel ratio of
// 2, so it takes the room of the 1x picture and positions on it stay in 1x pixels.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <functional>
#include <string>

class QWidget;

namespace bv {

class GameFs;

// The ratio the 2x pictures are drawn at.
inline constexpr int kSharpPictureRatio = 2;

// "maps\alsace.bmp" -> "maps\alsace@2x.bmp".
std::string sharpPicturePath(const std::string& gamePath);

// Whether `w` is shown on a screen dense enough for the 2x pictures.
bool wantsSharpPictures(const QWidget* w);

// The picture at gamePath for showing on `w`: its 2x variant when `w` wants it and it
// loads, else the picture itself; null when it does not load.
QPixmap loadPicture(const GameFs& fs, const std::string& gamePath, const QWidget* w);

// Pictures held only while `widget` shows, so that hidden screens keep no pixmaps:
// `load` runs each time it is shown (before it is painted), `drop` each time it is hidden.
void holdPicturesWhileShown(QWidget* widget, std::function<void()> load, std::function<void()> drop);

// The program's icon from the program folder (icons\hicolor\<size>\apps\bv11.png,
// every size the icon theme holds, each file read when that size is asked for);
// empty when it is not there.
QIcon programIcon(const GameFs& fs);

}  // namespace bv
