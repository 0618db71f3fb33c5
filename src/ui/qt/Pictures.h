#pragma once
// The program folder's pictures at the screen's density. Each picture is shipped also
// drawn at twice the size beside it ("main.bmp", "main@2x.bmp"); where a screen's
// device pixel ratio is above 1 that one is shown. It carries a device pixel ratio of
// 2, so it takes the room of the 1x picture and positions on it stay in 1x pixels.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <functional>
#include <future>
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

// Reads the picture in the file at `path` (a native path) into `image`; false when it
// does not load. A .bmp or .png is read by the toolkit's own reader for it alone.
bool readImageFile(const QString& path, QImage& image);

// The picture in the file at `path` (a native path), drawn at `ratio`; null when it
// does not load. Unlike QPixmap's own loading it keeps no copy in the pixmap cache, so
// a picture is gone once its window lets it go.
QPixmap pictureFile(const QString& path, int ratio = 1);

// The picture at gamePath for showing on `w`: its 2x variant when `w` wants it and it
// loads, else the picture itself; null when it does not load.
QPixmap loadPicture(const GameFs& fs, const std::string& gamePath, const QWidget* w);

// A picture read on a thread of its own while the window that shows it is still being
// made, so that its first showing finds it decoded: a window-sized bitmap takes a few
// milliseconds, most of what the main menu's first paint would otherwise wait for.
class PictureReadAhead {
 public:
  // Starts reading the picture as loadPicture would for `w` (not shown yet: the
  // density of the screen it will go up on).
  PictureReadAhead(const GameFs& fs, const std::string& gamePath, const QWidget* w);
  ~PictureReadAhead();
  PictureReadAhead(const PictureReadAhead&) = delete;
  PictureReadAhead& operator=(const PictureReadAhead&) = delete;

  // What loadPicture(fs, gamePath, w) gives: the picture read ahead when it was read
  // for w's density, else read now. Waits for the read.
  QPixmap take(const GameFs& fs, const std::string& gamePath, const QWidget* w);

 private:
  struct Read {
    QImage image;
    int ratio = 1;
  };
  bool sharp_;
  std::future<Read> read_;
};

// Pictures held only while `widget` shows, so that hidden screens keep no pixmaps:
// `load` runs each time it is shown (before it is painted), `drop` each time it is hidden.
void holdPicturesWhileShown(QWidget* widget, std::function<void()> load, std::function<void()> drop);

// The program's icon from the program folder (icons\hicolor\<size>\apps\bv11.png,
// every size the icon theme holds, each file read when that size is asked for);
// empty when it is not there.
QIcon programIcon(const GameFs& fs);

}  // namespace bv
