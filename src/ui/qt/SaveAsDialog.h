#pragma once
// The shared modal file-name dialog: a frame captioned with the mode, a drive list
// (this system's file-system roots and mounted volumes), a directory list, a file
// list filtered by the pattern, the name box and the folder label above it.

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace bv {

struct Session;

struct SaveAsRequest {
  // The frame caption: "Save Debrief Data", "Save Map Image", "Save As...",
  // "Load Data", "Load Map Image" or "Save Altitude Image".
  QString mode;
  QString pattern;       // "*.dat", "*.bmp" or empty for all files
  QString startFolder;   // a native path
  QString proposedName;
  QString caption;       // the window caption; empty: "Red Baron II Brevant"
};

struct SaveAsResult {
  QString name;      // empty when the user cancelled
  QString fullPath;  // the folder prefix followed by the name
};

class SaveAsDialog : public QDialog {
  Q_OBJECT
 public:
  SaveAsDialog(Session& s, const SaveAsRequest& r, QWidget* parent = nullptr);

  // Results of the last showing; the name is empty after Cancel.
  SaveAsResult result() const { return result_; }
  QString folder() const { return folder_; }
  // Moves the directory list to the folder (or its nearest existing ancestor).
  void setFolder(const QString& nativeFolder);

  // The places of the drive list, in the order shown.
  static QStringList places();

  // Cancel, Escape and the window's close box all leave an empty name.
  void reject() override;

 private:
  void fillDirs();
  void fillFiles();
  void nameEdited(const QString& text);
  void pressOk();

  Session& s_;
  SaveAsRequest req_;
  SaveAsResult result_;
  QString folder_;
  QString acceptedName_;  // the name box's last accepted text
  QGroupBox* frame_;
  QComboBox* drives_;
  QListWidget* dirs_;
  QListWidget* files_;
  QLineEdit* name_;
  QLabel* folderLabel_;
};

// Shows the dialog modally and returns what was chosen (an empty name: cancelled).
// The overwrite question goes through the session's prompter.
SaveAsResult askFileName(Session& s, QWidget* parent, const SaveAsRequest& r);

}  // namespace bv
