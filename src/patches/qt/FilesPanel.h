#pragma once
// The Patches and Files screen's file browser and viewer: the "Files" frame
// (Label3 the folder shown, Dir1 the folders, File1 the files, "Save File List"
// Command5, "Copy As.." Command6, "Delete..." Command7) and the viewers beside it
// (Label2 the selected file, Label1 the file information, Picture1, Text1 and the
// decoded-data list List4, which share one area).

#include <QString>
#include <QWidget>

#include "patches/DatDecoders.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace bv {

struct Session;
class PathLabel;

class FilesPanel : public QWidget {
  Q_OBJECT
 public:
  FilesPanel(Session& s, QWidget* parent);

  // Moves the directory list (and the file list with it) to a native folder.
  void showFolder(const QString& folder);
  // The directory list stays at `folder` with `sub` marked; the file list shows sub's files.
  void showSubfolder(const QString& folder, const QString& sub);
  QString folder() const { return dirFolder_; }
  QString fileFolder() const { return fileFolder_; }

  void hideViewers();
  // The picture box shows a file while an operation writes it (empty: hide it).
  void showWrittenPicture(const QString& nativeFile);

 private:
  void fillDirs(const QString& marked = {});
  void fillFiles();
  void enterDir(const QString& name);
  void fileClicked(const QString& name);
  void fileDoubleClicked(const QString& name);
  void saveList();
  void copyAs();
  void deleteFile();
  void afterFileChange();
  QString pathOf(const QString& name) const;

  Session& s_;
  QString dirFolder_, fileFolder_;
  QString selected_;  // the full path of the clicked file, as Label2 shows it
  OwnerTable owners_;
  PathLabel* folderLabel_;
  QListWidget* dirs_;
  QListWidget* files_;
  PathLabel* selectedLabel_;
  PathLabel* infoLabel_;
  QLabel* picture_;
  QPlainTextEdit* text_;
  QListWidget* decoded_;
};

}  // namespace bv
