/*
 * Builds the patch screen and joins its lists and buttons to the patch operations. inUse_ is the
 * shared state: it is read once when the screen opens, handed to addPatch and removePatch, and
 * copied to the list of patches in use by fillLists after each. Selecting a patch fills the
 * subfolder list and moves the file panel to its folder; selecting a subfolder moves only the
 * panel's file list. Closing ends the program unless mainMenu has set leaving_ first.
 */
#include "patches/qt/PatchesScreen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFont>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/Session.h"
#include "patches/Backup.h"
#include "patches/FileBrowser.h"
#include "patches/PatchFiles.h"
#include "patches/PatchManager.h"
#include "patches/qt/FilesPanel.h"
#include "patches/qt/InstalledFilesWindow.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/HelpWindow.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/ScreenPage.h"
#include "ui/qt/Widgets.h"

namespace bv {

namespace {
constexpr int kWidth = 800, kHeight = 600;

QListWidget* framedList(QWidget* parent, const char* frameName, const char* caption, const char* listName,
                        const QRect& at) {
  auto* frame = child<QGroupBox>(parent, frameName, at, caption);
  // Leaves 22 above the list and 44 below for a button: in a frame of 250 x 200 the list is 230 x
  // 134 and ends at 156, and the button starts at 164.
  auto* list = child<QListWidget>(frame, listName, {10, 22, at.width() - 20, at.height() - 66});
  list->setAccessibleName(caption);
  return list;
}

QString selectedText(QListWidget* list) {
  auto* item = list->currentItem();
  // A list can have a current item that is not selected, so both are tested; an empty result means
  // nothing is picked.
  return item && item->isSelected() ? item->text() : QString();
}
}  // namespace

PatchesScreen::PatchesScreen(AppContext& app, QWidget* parent) : QWidget(parent), app_(app) {
  setObjectName("PatchesScreen");
  setWindowTitle("Red Baron II Brevant - Patches and Files");
  setFont(QFont("Arial", 9));
  // A public member, so it can be replaced after construction; closeEvent calls whatever it then
  // holds.
  endProgram = [] { QApplication::exit(0); };
  // Where the screen has less room (a large scale factor) the page scrolls.
  QWidget* page = screenPage(this, {kWidth, kHeight}, app.mainWindow, "Patches");

  available_ = framedList(page, "Frame1", "Patches Available", "List1", {10, 8, 250, 200});
  used_ = framedList(page, "Frame2", "Patches in Use", "List2", {270, 8, 250, 200});
  subfolders_ = child<QListWidget>(page, "List3", {530, 16, 260, 192});
  subfolders_->setToolTip("Subfolders of the selected patch");
  subfolders_->setAccessibleName("Subfolders of the selected patch");

  // The button's parent is the frame, not the page, so its position counts from the frame's
  // corner.
  addButton_ = child<QPushButton>(available_->parentWidget(), "Command1", {10, 164, 230, 28}, "   Add >>");
  removeButton_ = child<QPushButton>(used_->parentWidget(), "Command2", {10, 164, 230, 28}, "<< Remove");

  files_ = new FilesPanel(app.session, page);
  // FilesPanel places its children at fixed positions up to 780 x 340, so this size must follow
  // any change there.
  files_->setGeometry(10, 214, 780, 340);

  auto button = [this, page](const char* name, const char* caption, int x, int w, void (PatchesScreen::*act)()) {
    auto* b = child<QPushButton>(page, name, {x, 562, w, 30}, caption);
    connect(b, &QPushButton::clicked, this, act);
    return b;
  };
  button("Command3", "Backup RB Files", 10, 150, &PatchesScreen::backup);
  restoreButton_ = button("Command4", "Restore RB Files", 170, 150, &PatchesScreen::restore);
  installedFilesButton_ = button("InstalledFilesButton", "Installed Files", 330, 150, &PatchesScreen::installedFiles);
  button("Command8", "Help", 530, 120, &PatchesScreen::help);
  mainMenuButton_ = button("Command9", "Main Menu", 660, 130, &PatchesScreen::mainMenu);
  // Stays off until a backup has been made; backup() turns it on for the open screen.
  restoreButton_->setEnabled(app.session.prefs.backupsPerformed);

  setLeavingButtons(this, {mainMenuButton_});
  connect(addButton_, &QPushButton::clicked, this, &PatchesScreen::add);
  connect(removeButton_, &QPushButton::clicked, this, &PatchesScreen::remove);
  // A patch or a subfolder picked by the keys or the mouse shows its files; a click on
  // the one picked already shows them again after browsing elsewhere.
  for (QListWidget* list : {available_, subfolders_}) selectCurrentItem(list);
  connect(available_, &QListWidget::itemSelectionChanged, this, &PatchesScreen::patchClicked);
  connect(available_, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
    // A click that changes the selection has already shown the folder through patchClicked, so the
    // paths match and the work is not done twice.
    if (files_->fileFolder() != QDir::cleanPath(patchPath(i->text()))) patchClicked();
  });
  connect(subfolders_, &QListWidget::itemSelectionChanged, this, &PatchesScreen::subfolderClicked);
  connect(subfolders_, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
    QString patch = selectedText(available_);
    if (files_->fileFolder() != QDir::cleanPath(patchPath(patch) + QDir::separator() + i->text()))
      subfolderClicked();
  });
  // Each frame's list, then its button, as the screen reads.
  setTabOrder(available_, addButton_);
  setTabOrder(addButton_, used_);
  setTabOrder(used_, removeButton_);
  setTabOrder(removeButton_, subfolders_);

  app.prompter.addCaption(this);
  // An Add or Remove that the start could not finish (or that ran since) is taken up first.
  resumePatchOperation(app.session);
  // Read after the operation above is taken up, so the list holds what that left behind.
  inUse_ = readPatchList(app.session.fs);
  fillLists();
  if (auto unusable = unusablePatchFolders(app.session.fs); !unusable.empty())
    app.session.prompter.inform(unusablePatchFoldersText(app.session.fs, unusable));
  files_->showFolder(qs(app.session.fs.nativePath("..")));
  giveAccessKeys(this);
}

void PatchesScreen::fillLists() {
  // Refilled as they stand after an operation: the patch kept selected is not shown again.
  QSignalBlocker quiet(available_);
  // Must be read before clear(), which drops the selection. If the patch is no longer available,
  // nothing is selected afterwards.
  QString keep = selectedText(available_);
  available_->clear();
  for (const auto& n : availablePatches(app_.session.fs)) {
    available_->addItem(qs(n));
    if (qs(n) == keep) available_->setCurrentRow(available_->count() - 1);
  }
  // Row n here is inUse_[n]; remove() relies on this when it passes a row number, so the list must
  // be neither sorted nor filtered.
  used_->clear();
  for (const auto& n : inUse_) used_->addItem(qs(n));
}

QString PatchesScreen::patchPath(const QString& name) const {
  return qs(app_.session.fs.nativePath(patchFolder(us(name))));
}

void PatchesScreen::patchClicked() {
  QString name = selectedText(available_);
  // With no patch selected, the panel and the subfolders stay as they were.
  if (name.isEmpty()) return;
  files_->showFolder(patchPath(name));
  // Clearing can itself report a changed selection; subfolderClicked then finds no subfolder and
  // does nothing.
  subfolders_->clear();
  // Names that isPlainName refuses are left out here, though the panel's own folder list still has
  // them.
  for (const auto& d : app_.session.fs.listDirs(patchFolder(us(name))))
    if (isPlainName(d)) subfolders_->addItem(qs(d));
}

void PatchesScreen::subfolderClicked() {
  QString patch = selectedText(available_), sub = selectedText(subfolders_);
  if (!patch.isEmpty() && !sub.isEmpty()) files_->showSubfolder(patchPath(patch), sub);
}

void PatchesScreen::add() {
  auto show = [this](const std::string& target) {
    // Compares the last four characters: "a.bmp" is cut from position 1. A name shorter than four
    // is taken whole, since the unsigned subtraction would wrap to a huge start.
    if (sameName(target.substr(target.size() < 4 ? 0 : target.size() - 4), ".bmp"))
      files_->showWrittenPicture(qs(app_.session.fs.nativePath(target)));
  };
  // With nothing selected an empty name is passed on. The callback lets the panel show bitmaps
  // while the patch is being added.
  addPatch(app_.session, inUse_, us(selectedText(available_)), show);
  // The empty path hides the picture box again, whatever addPatch did.
  files_->showWrittenPicture({});
  fillLists();
}

void PatchesScreen::remove() {
  auto* item = used_->currentItem();
  // -1 tells removePatch that no row is selected.
  int row = item && item->isSelected() ? used_->row(item) : -1;
  removePatch(app_.session, inUse_, row);
  fillLists();
}

void PatchesScreen::backup() {
  if (backupGameFiles(app_.session)) restoreButton_->setEnabled(true);
}

// Also passes on whether any patch is in use at this moment.
void PatchesScreen::restore() { restoreGameFiles(app_.session, !inUse_.empty()); }

void PatchesScreen::installedFiles() {
  InstalledFilesWindow window(app_.session, this);
  // Blocks this screen until the window closes, so no patch can be added or removed from here
  // meanwhile.
  window.exec();
}

void PatchesScreen::help() { showHelpFile(this, app_.session.fs, kPatchesHelpFile); }

void PatchesScreen::mainMenu() {
  // Must be set before close(), which calls closeEvent before it returns. The menu is shown first
  // so that a window stays open: by default Qt quits when the last one closes.
  leaving_ = true;
  if (app_.mainWindow) app_.mainWindow->show();
  close();
}

void PatchesScreen::closeEvent(QCloseEvent* e) {
  e->accept();
  // An empty endProgram is allowed and simply lets the screen close.
  if (!leaving_ && endProgram) endProgram();
}

}  // namespace bv
