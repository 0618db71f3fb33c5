#include "ui/qt/Pictures.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>
#include <map>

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

bool readImageFile(const QString& path, QImage& image) {
  // Told the format and kept from guessing, the reader asks none of the image format
  // plugins whether they know the file, so none of them is loaded for it.
  const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
  if (suffix == "bmp" || suffix == "png") {
    QImageReader reader(path, suffix);
    reader.setAutoDetectImageFormat(false);
    if (reader.read(&image)) return true;
  }
  // Any other picture, or one whose name does not say what it holds.
  return image.load(path);
}

// Read through QImage: QPixmap::load would also keep the picture in the application's
// pixmap cache, so that a screen that drops its pictures on hiding would not free them.
QPixmap pictureFile(const QString& path, int ratio) {
  QImage image;
  if (!readImageFile(path, image)) return {};
  QPixmap pix = QPixmap::fromImage(std::move(image));
  pix.setDevicePixelRatio(ratio);
  return pix;
}

QPixmap loadPicture(const GameFs& fs, const std::string& gamePath, const QWidget* w) {
  if (wantsSharpPictures(w)) {
    QPixmap sharp = pictureFile(qs(fs.nativePath(sharpPicturePath(gamePath))), kSharpPictureRatio);
    if (!sharp.isNull()) return sharp;
  }
  return pictureFile(qs(fs.nativePath(gamePath)), 1);
}

PictureReadAhead::PictureReadAhead(const GameFs& fs, const std::string& gamePath, const QWidget* w)
    : sharp_(wantsSharpPictures(w)) {
  // The names are found here: the file layer is the caller's, not the thread's.
  QString sharp = sharp_ ? qs(fs.nativePath(sharpPicturePath(gamePath))) : QString();
  QString plain = qs(fs.nativePath(gamePath));
  read_ = std::async(std::launch::async, [sharp, plain] {
    Read r;
    if (!sharp.isEmpty() && readImageFile(sharp, r.image)) {
      r.ratio = kSharpPictureRatio;
      return r;
    }
    readImageFile(plain, r.image);
    return r;
  });
}

PictureReadAhead::~PictureReadAhead() {
  if (read_.valid()) read_.wait();
}

QPixmap PictureReadAhead::take(const GameFs& fs, const std::string& gamePath, const QWidget* w) {
  if (!read_.valid()) return loadPicture(fs, gamePath, w);
  Read r = read_.get();
  if (wantsSharpPictures(w) != sharp_) return loadPicture(fs, gamePath, w);
  QPixmap pix = QPixmap::fromImage(std::move(r.image));
  pix.setDevicePixelRatio(r.ratio);
  return pix;
}

namespace {

class PictureHolder : public QObject {
 public:
  PictureHolder(QWidget* w, std::function<void()> load, std::function<void()> drop)
      : QObject(w), load_(std::move(load)), drop_(std::move(drop)) {
    w->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == parent()) {
      if (e->type() == QEvent::Show) load_();
      if (e->type() == QEvent::Hide) drop_();
    }
    return false;
  }

 private:
  std::function<void()> load_, drop_;
};

}  // namespace

void holdPicturesWhileShown(QWidget* widget, std::function<void()> load, std::function<void()> drop) {
  if (widget->isVisible()) load();
  new PictureHolder(widget, std::move(load), std::move(drop));
}

namespace {

// The icon theme's files by their size in pixels, each read only when a pixmap of about
// its size is asked for, so start-up decodes none of the large ones.
class SizedFilesIconEngine : public QIconEngine {
 public:
  explicit SizedFilesIconEngine(std::map<int, QString> files) : files_(std::move(files)) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    const int wanted = std::max(size.width(), size.height());
    if (files_.empty() || wanted <= 0) return {};
    auto it = files_.lower_bound(wanted);
    if (it == files_.end()) --it;  // none as large: the largest there is
    QImage image;
    if (!readImageFile(it->second, image)) return {};
    if (image.width() > size.width() || image.height() > size.height())
      image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap pix = QPixmap::fromImage(std::move(image));
    if (mode != QIcon::Normal && qApp) {
      QStyleOption option;
      option.palette = QApplication::palette();
      pix = QApplication::style()->generatedIconPixmap(mode, pix, &option);
    }
    return pix;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap pix = pixmap(rect.size() * ratio, mode, state);
    pix.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, pix);
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int wanted = std::max(size.width(), size.height());
    if (files_.empty() || wanted <= 0) return {};
    auto it = files_.lower_bound(wanted);
    return it == files_.end() ? QSize(files_.rbegin()->first, files_.rbegin()->first) : size;
  }

  // The sizes offered to the window system, which reads every one it is offered when
  // the first window is made: window and task-bar icons, not the large theme sizes.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const auto& [px, file] : files_)
      if (px <= kLargestOffered) sizes.append(QSize(px, px));
    return sizes;
  }

  QIconEngine* clone() const override { return new SizedFilesIconEngine(files_); }
  QString key() const override { return QStringLiteral("bv11SizedFiles"); }
  bool isNull() override { return files_.empty(); }

 private:
  static constexpr int kLargestOffered = 64;
  std::map<int, QString> files_;
};

}  // namespace

QIcon programIcon(const GameFs& fs) {
  // icons\hicolor\<n>x<n>[@2]\apps\bv11.png: n pixels, or 2n at twice the density.
  // Where two folders hold the same pixels the first in name order is kept.
  std::map<int, QString> files;
  QDir theme(qs(fs.nativePath("icons\\hicolor")));
  static const QRegularExpression sizeName(QStringLiteral("^(\\d+)x\\1(@(\\d+))?$"));
  for (const QString& size : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    QRegularExpressionMatch m = sizeName.match(size);
    QString file = theme.filePath(size + "/apps/bv11.png");
    if (!m.hasMatch() || !QFile::exists(file)) continue;
    const int px = m.captured(1).toInt() * (m.captured(3).isEmpty() ? 1 : m.captured(3).toInt());
    if (px > 0) files.emplace(px, file);
  }
  if (files.empty()) return {};
  return QIcon(new SizedFilesIconEngine(std::move(files)));
}

}  // namespace bv
