#pragma once
// The Patches and Files screen: Patches Available (Frame1: List1, "   Add >>"
// Command1), Patches in Use (Frame2: List2, "<< Remove" Command2), the selected
// patch's subfolders (List3), the file browser and viewer (FilesPanel), "Backup RB
// Files" (Command3), "Restore RB Files" (Command4), "Installed Files"
// (InstalledFilesButton), "Help" (Command8) and "Main Menu" (Command9). The work is
// done by the plain patch operations; this class reads its lists and shows what
// they did.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace bv {

struct AppContext;
class FilesPanel;

class PatchesScreen : public QWidget {
  Q_OBJECT
 public:
  explicit PatchesScreen(AppContext& app, QWidget* parent = nullptr);

  QPushButton* addButton() const { return addButton_; }
  QPushButton* removeButton() const { return removeButton_; }
  QPushButton* restoreButton() const { return restoreButton_; }
  QPushButton* mainMenuButton() const { return mainMenuButton_; }
  QPushButton* installedFilesButton() const { return installedFilesButton_; }
  FilesPanel* filesPanel() const { return files_; }

  // Closing the screen other than through "Main Menu" ends the program.
  std::function<void()> endProgram;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void fillLists();
  void patchClicked();
  void subfolderClicked();
  void add();
  void remove();
  void backup();
  void restore();
  void installedFiles();
  void help();
  void mainMenu();
  QString patchPath(const QString& name) const;

  AppContext& app_;
  std::vector<std::string> inUse_;
  bool leaving_ = false;
  QListWidget* available_;
  QListWidget* used_;
  QListWidget* subfolders_;
  QPushButton* addButton_;
  QPushButton* removeButton_;
  QPushButton* restoreButton_;
  QPushButton* mainMenuButton_;
  QPushButton* installedFilesButton_;
  FilesPanel* files_;
};

}  // namespace bv
