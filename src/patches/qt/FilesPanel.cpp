/*
 * Browses folders and files and shows the picked file in one of three viewers sharing one
 * rectangle. Two folders are kept: dirFolder_ fills the folder list and fileFolder_ the file list;
 * showFolder sets them equal, while showSubfolder lets them differ. Picking a file runs
 * fileClicked, which sets selected_, the path the copy and delete buttons act on. Choosing it goes
 * on to fileDoubleClicked, which plays a sound or lists decoded data. After a copy or delete,
 * afterFileChange reads the files again and clears the selection.
 */
#include "patches/qt/FilesPanel.h"

#include "patches/qt/PathLabel.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/GameFs.h"
#include "core/PlayerLauncher.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Text.h"
#include "ui/qt/SaveAsDialog.h"
#include "patches/FileBrowser.h"
#include "patches/FileViewer.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/Pictures.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/Widgets.h"

namespace bv {

namespace {
constexpr const char* kUp = "..";

// Large pictures shrink to the box; small skins grow by a whole factor (up to 4)
// so their detail can be seen.
QPixmap fitted(const QPixmap& pix, QSize box) {
  // Being too large one way is enough: 760 x 200 in a box of 380 x 294 becomes 380 x 100.
  if (pix.width() > box.width() || pix.height() > box.height())
    return pix.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  // Integer division gives the whole factor: 64 x 64 in 380 x 294 allows 5 and 4, so 4 is used and
  // the skin shows at 256 x 256; 200 x 200 allows only 1 and stays as it is. The inner max keeps a
  // zero width or height from being a divisor.
  int k = std::min({4, box.width() / std::max(1, pix.width()), box.height() / std::max(1, pix.height())});
  return k >= 2 ? pix.scaled(pix.size() * k, Qt::KeepAspectRatio, Qt::FastTransformation) : pix;
}
}  // namespace

FilesPanel::FilesPanel(Session& s, QWidget* parent) : QWidget(parent), s_(s) {
  setObjectName("FilesPanel");
  auto* frame = child<QGroupBox>(this, "Frame3", {0, 0, 390, 340}, "Files");
  folderLabel_ = child<PathLabel>(frame, "Label3", {10, 20, 370, 18});
  dirs_ = child<QListWidget>(frame, "Dir1", {10, 40, 180, 250});
  dirs_->setAccessibleName("Folders");
  files_ = child<QListWidget>(frame, "File1", {200, 40, 180, 250});
  files_->setAccessibleName("Files");

  struct Button {
    const char* name;
    const char* caption;
    void (FilesPanel::*act)();
  };
  const Button buttons[] = {{"Command5", "Save File List", &FilesPanel::saveList},
                            {"Command6", "Copy As..", &FilesPanel::copyAs},
                            {"Command7", "Delete...", &FilesPanel::deleteFile}};
  // Each button is 116 wide with a gap of 8, so they start at 10, 134 and 258 and end at 374,
  // inside the frame's 390.
  int x = 10;
  for (const auto& b : buttons) {
    auto* w = child<QPushButton>(frame, b.name, {x, 300, 116, 30}, b.caption);
    connect(w, &QPushButton::clicked, this, b.act);
    x += 124;
  }

  selectedLabel_ = child<PathLabel>(this, "Label2", {400, 4, 380, 18});
  infoLabel_ = child<PathLabel>(this, "Label1", {400, 24, 380, 18});

  // The three viewers lie on top of each other, so code that shows one also raises it.
  const QRect viewer(400, 46, 380, 294);
  picture_ = child<QLabel>(this, "Picture1", viewer);
  picture_->setAlignment(Qt::AlignCenter);
  picture_->setStyleSheet("background: #202020;");
  QFont mono("Courier New", 9);
  mono.setStyleHint(QFont::TypeWriter);
  text_ = child<QPlainTextEdit>(this, "Text1", viewer);
  text_->setAccessibleName("File text");
  text_->setReadOnly(true);
  text_->setFont(mono);
  decoded_ = child<QListWidget>(this, "List4", viewer);
  decoded_->setAccessibleName("File data");
  decoded_->setFont(mono);
  // Needs all three viewers to exist, so it comes after the last is made.
  hideViewers();

  onItemChosen(dirs_, [this](QListWidgetItem* i) { enterDir(i->text()); });
  // The file picked, by the keys or the mouse, is the one the buttons act on.
  selectCurrentItem(files_);
  // Clearing the list reports a null item, which must not count as a pick.
  connect(files_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* i) {
    if (i) fileClicked(i->text());
  });
  // A click on the file shown already shows it afresh (its viewer after its decoded data).
  connect(files_, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
    // A click that moves to another file has already gone through currentItemChanged, so selected_
    // matches and the file is not loaded twice.
    if (pathOf(i->text()) != selected_ || decoded_->isVisible()) fileClicked(i->text());
  });
  onItemChosen(files_, [this](QListWidgetItem* i) { fileDoubleClicked(i->text()); });
}

void FilesPanel::showFolder(const QString& folder) {
  // PatchesScreen compares fileFolder() with a path cleaned in the same way, so the cleaning must
  // stay on both sides.
  dirFolder_ = fileFolder_ = QDir::cleanPath(folder);
  fillDirs();
  fillFiles();
}

// The two folders differ from here until the next showFolder. enterDir goes by dirFolder_, so
// choosing a folder next starts from the parent, not from sub.
void FilesPanel::showSubfolder(const QString& folder, const QString& sub) {
  dirFolder_ = QDir::cleanPath(folder);
  fileFolder_ = QDir::cleanPath(folder + QDir::separator() + sub);
  fillDirs(sub);
  fillFiles();
}

void FilesPanel::fillDirs(const QString& marked) {
  dirs_->clear();
  if (!QDir(dirFolder_).isRoot()) dirs_->addItem(kUp);
  for (const auto& d : s_.fs.listDirs(us(dirFolder_))) {
    dirs_->addItem(qs(d));
    // The row just added is the last one, count() - 1.
    if (!marked.isEmpty() && qs(d) == marked) dirs_->setCurrentRow(dirs_->count() - 1);
  }
}

// Leaves selected_ and the viewers alone: after browsing to another folder, the copy and delete
// buttons still act on the file that Label2 names.
void FilesPanel::fillFiles() {
  folderLabel_->setPath(fileFolder_);
  files_->clear();
  for (const auto& f : s_.fs.listFiles(us(fileFolder_))) files_->addItem(qs(f));
}

void FilesPanel::enterDir(const QString& name) {
  if (name == kUp) {
    QDir d(dirFolder_);
    // If the parent cannot be entered, both lists stay as they are.
    if (d.cdUp()) showFolder(d.absolutePath());
    return;
  }
  showFolder(dirFolder_ + QDir::separator() + name);
}

QString FilesPanel::pathOf(const QString& name) const { return fileFolder_ + QDir::separator() + name; }

void FilesPanel::hideViewers() {
  picture_->hide();
  picture_->clear();
  text_->hide();
  decoded_->hide();
  decoded_->clear();
}

void FilesPanel::showWrittenPicture(const QString& nativeFile) {
  if (nativeFile.isEmpty()) {
    picture_->hide();
    return;
  }
  picture_->show();
  picture_->raise();
  // A file that cannot be read as a picture empties the box, so the one before it does not stay on
  // view under the new file's turn.
  QPixmap pix = pictureFile(nativeFile);
  if (pix.isNull())
    picture_->clear();
  else
    picture_->setPixmap(fitted(pix, picture_->size()));
  // Paints at once rather than waiting for the event loop, which may not run again until the
  // operation writing the files ends.
  picture_->repaint();
}

void FilesPanel::fileClicked(const QString& name) {
  hideViewers();
  selected_ = pathOf(name);
  selectedLabel_->setPath(selected_);
  // The path stands here unless the aircraft bitmap or sound case below puts a description in its
  // place.
  infoLabel_->setPath(selected_);
  std::string file = us(name);
  switch (viewerKind(file)) {
    case ViewerKind::Picture: {
      picture_->show();
      picture_->raise();
      QPixmap pix = pictureFile(selected_);
      // On a null picture the box stays empty, as hideViewers has cleared it.
      if (!pix.isNull()) picture_->setPixmap(fitted(pix, picture_->size()));
      if (isAircraftBitmapName(file)) infoLabel_->setPath(qs(describeAircraftBitmap(file, owners_)));
      break;
    }
    case ViewerKind::Text: {
      text_->setPlainText(qs(viewerText(s_.fs, us(selected_))));
      text_->show();
      text_->raise();
      break;
    }
    case ViewerKind::Sound: {
      std::string line = soundDescription(s_.fs, us(selected_), file);
      if (!line.empty()) infoLabel_->setPath(qs(line));
      break;
    }
    case ViewerKind::None:
      break;
  }
}

void FilesPanel::fileDoubleClicked(const QString& name) {
  BusyScope busy(s_.prompter);
  std::string file = us(name);
  if (viewerKind(file) == ViewerKind::Sound) {
    s_.player.play(us(pathOf(name)));
    return;
  }
  auto kind = dataFileKind(file);
  if (!kind) return;
  // The list is laid over whatever viewer fileClicked opened; the next fileClicked hides both.
  decoded_->clear();
  for (const auto& line : decodeDataFile(*kind, s_.fs.readAll(us(pathOf(name))), owners_)) decoded_->addItem(qs(line));
  decoded_->show();
  decoded_->raise();
}

void FilesPanel::saveList() {
  std::vector<std::string> names;
  // Bare names in list order, without the folder.
  for (int i = 0; i < files_->count(); ++i) names.push_back(us(files_->item(i)->text()));
  saveFileList(s_.fs, names);
}

void FilesPanel::copyAs() {
  if (selectedLabel_->text().isEmpty()) {
    s_.prompter.inform(kSelectFileFirst);
    return;
  }
  SaveAsRequest r;
  r.mode = "Save As...";
  r.caption = "Save As...";
  r.startFolder = fileFolder_;
  r.proposedName = QFileInfo(selected_).fileName();
  SaveAsResult chosen = askFileName(s_, window(), r);
  if (!chosen.name.isEmpty()) copyFileAs(s_, us(selected_), us(chosen.fullPath));
  // Runs after a cancelled dialog too, so the selection is cleared either way; deleteFile does
  // this only when deleteFileAsked returns true.
  afterFileChange();
}

void FilesPanel::deleteFile() {
  if (selectedLabel_->text().isEmpty()) {
    s_.prompter.inform(kSelectFileFirst);
    return;
  }
  if (deleteFileAsked(s_, us(selected_))) afterFileChange();
}

void FilesPanel::afterFileChange() {
  fillFiles();
  hideViewers();
  selected_.clear();
  // The emptied label is what makes copyAs and deleteFile ask for a file first.
  selectedLabel_->setPath({});
  infoLabel_->setPath({});
}

}  // namespace bv
