/*
 * Lets the user pick a folder and a file name, and hands both back once OK is accepted. Moves
 * between folders go through setFolder, which settles folder_ and then refills the label, the
 * drive choice and both lists from it. The name box is guarded separately: acceptedName_ holds the
 * text to fall back on when an edit is refused. pressOk leaves the decision to decideOk and fills
 * result_, which askFileName reads after the modal loop ends.
 */
#include "ui/qt/SaveAsDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

#include "core/GameFs.h"
#include "core/Session.h"
#include "ui/SaveAsRules.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/Widgets.h"

namespace bv {

namespace {
constexpr const char* kDefaultCaption = "Red Baron II Brevant";
// Folder rows keep their full native path under this role, since their text is indented and shows
// just the last part.
constexpr int kPathRole = Qt::UserRole;

// Cleaning gives a folder one spelling, which the text comparisons in places() and setFolder rely
// on.
QString native(const QString& path) { return QDir::toNativeSeparators(QDir::cleanPath(path)); }
char separator() { return QDir::separator().toLatin1(); }
}  // namespace

SaveAsDialog::SaveAsDialog(Session& s, const SaveAsRequest& r, QWidget* parent)
    : QDialog(parent), s_(s), req_(r) {
  setObjectName("SaveAsDialog");
  setWindowTitle(r.caption.isEmpty() ? kDefaultCaption : r.caption);
  setModal(true);
  setFixedSize(520, 330);
  QFont font("Arial", 9);
  setFont(font);

  frame_ = child<QGroupBox>(this, "Frame1", {8, 6, 504, 316}, r.mode);
  folderLabel_ = child<QLabel>(frame_, "Label1", {12, 22, 480, 18});
  name_ = child<QLineEdit>(frame_, "Text1", {12, 44, 230, 24}, r.proposedName);
  acceptedName_ = r.proposedName;
  files_ = child<QListWidget>(frame_, "File1", {12, 74, 230, 190});
  dirs_ = child<QListWidget>(frame_, "Dir1", {254, 44, 238, 190});
  drives_ = child<QComboBox>(frame_, "Drive1", {254, 240, 238, 24});
  drives_->addItems(places());

  auto* ok = child<QPushButton>(frame_, "Command1", {12, 276, 100, 28}, "&OK");
  ok->setDefault(true);
  auto* cancel = child<QPushButton>(frame_, "Command2", {124, 276, 100, 28}, "&Cancel");

  connect(name_, &QLineEdit::textEdited, this, &SaveAsDialog::nameEdited);
  // setText does not emit textEdited, so nameEdited is not run and acceptedName_ must be set here;
  // otherwise the next refused key would bring back an older name.
  auto takeName = [this](QListWidgetItem* it) {
    name_->setText(it->text());
    acceptedName_ = it->text();
  };
  connect(files_, &QListWidget::itemClicked, this, takeName);
  // A file picked with the keys fills in its name too. Only a selected one: Tab
  // through the list (which makes a row current unselected) keeps the name typed.
  connect(files_, &QListWidget::itemSelectionChanged, this, [this, takeName] {
    QListWidgetItem* it = files_->currentItem();
    if (it && it->isSelected()) takeName(it);
  });
  onItemChosen(files_, [this, takeName](QListWidgetItem* it) {
    takeName(it);
    pressOk();
  });
  // The path is copied out of the item before the call, because setFolder clears this list and
  // deletes the item.
  onItemChosen(dirs_, [this](QListWidgetItem* it) { setFolder(it->data(kPathRole).toString()); });
  // activated comes from the user's choice alone, so the setCurrentIndex in setFolder does not
  // call back into it.
  connect(drives_, &QComboBox::activated, this, [this](int i) { setFolder(drives_->itemText(i)); });
  connect(ok, &QPushButton::clicked, this, &SaveAsDialog::pressOk);
  connect(cancel, &QPushButton::clicked, this, &SaveAsDialog::reject);

  name_->setAccessibleName("File name");
  files_->setAccessibleName("Files");
  dirs_->setAccessibleName("Folders");
  drives_->setAccessibleName("Drives");
  // Comes last because it fills the label and lists made above.
  setFolder(r.startFolder.isEmpty() ? QDir::currentPath() : r.startFolder);
}

QStringList SaveAsDialog::places() {
  QStringList out;
  for (const QFileInfo& d : QDir::drives()) out << native(d.absoluteFilePath());
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    // Bind-mounted single files are volumes too, but not places to browse.
    if (!v.isValid() || !v.isReady() || !QFileInfo(v.rootPath()).isDir()) continue;
    QString root = native(v.rootPath());
    if (!out.contains(root)) out << root;
  }
  return out;
}

void SaveAsDialog::setFolder(const QString& nativeFolder) {
  // A start folder that does not exist (a campaign folder not made yet) opens
  // its nearest existing ancestor instead of an empty list.
  QDir d(QDir::cleanPath(QDir::fromNativeSeparators(nativeFolder)));
  while (!d.exists() && !d.isRoot() && d.cdUp()) {
  }
  folder_ = native(d.absolutePath());
  folderLabel_->setText(qs(folderPrefix(us(folder_), separator())));
  folderLabel_->setToolTip(plainToolTip(folderLabel_->text()));

  // The volume holding the folder may be missing from the list, which was read once at
  // construction; it is then added so that it can be selected.
  QString root = native(QStorageInfo(folder_).rootPath());
  int at = drives_->findText(root);
  if (at < 0) {
    drives_->addItem(root);
    at = drives_->count() - 1;
  }
  drives_->setCurrentIndex(at);
  fillDirs();
  fillFiles();
}

void SaveAsDialog::fillDirs() {
  dirs_->clear();
  // The chain from the root down to the folder, then its subfolders one step in.
  QStringList chain;
  // For "/home/a" the chain is "/", "/home", "/home/a", indented 0, 2 and 4 spaces; its subfolders
  // then get 6.
  for (QDir d(QDir::fromNativeSeparators(folder_));; ) {
    chain.prepend(d.absolutePath());
    if (d.isRoot() || !d.cdUp()) break;
  }
  int depth = 0;
  for (const QString& p : chain) {
    QString shown = depth == 0 ? native(p) : QFileInfo(p).fileName();
    auto* it = new QListWidgetItem(QString(depth * 2, ' ') + shown, dirs_);
    it->setData(kPathRole, native(p));
    ++depth;
  }
  // Done before the subfolders are added, while the last row is still the open folder itself.
  dirs_->setCurrentRow(dirs_->count() - 1);
  for (const auto& sub : s_.fs.listDirs(us(folder_))) {
    auto* it = new QListWidgetItem(QString(depth * 2, ' ') + qs(sub), dirs_);
    it->setData(kPathRole, qs(folderPrefix(us(folder_), separator()) + sub));
  }
}

void SaveAsDialog::fillFiles() {
  files_->clear();
  std::string pattern = req_.pattern.isEmpty() ? "*.*" : us(req_.pattern);
  for (const auto& f : s_.fs.listFiles(us(folder_), pattern)) files_->addItem(qs(f));
}

void SaveAsDialog::nameEdited(const QString& text) {
  if (isAcceptedNameText(us(text))) {
    acceptedName_ = text;
    return;
  }
  // Steps back over what the refused edit added: with "abc" accepted, one character typed after
  // "a" leaves the cursor at 2 and the text one longer, so it returns to 1.
  int cursor = name_->cursorPosition() - static_cast<int>(text.size() - acceptedName_.size());
  name_->setText(acceptedName_);
  name_->setCursorPosition(std::max<int>(0, cursor));
}

void SaveAsDialog::pressOk() {
  SaveAsChoice c;
  c.mode = us(req_.mode);
  c.pattern = us(req_.pattern);
  c.folder = us(folder_);
  c.name = us(name_->text());
  for (int i = 0; i < files_->count(); ++i) c.listed.push_back(us(files_->item(i)->text()));
  OkOutcome o = decideOk(s_.prompter, c, separator());
  // The dialog stays open with the name as typed, and result_ is left alone.
  if (!o.close) return;
  result_ = {name_->text(), qs(o.fullPath)};
  accept();
}

void SaveAsDialog::reject() {
  // Drops what an earlier showing may have left, so a cancelled one cannot return an old name.
  result_ = {};
  QDialog::reject();
}

SaveAsResult askFileName(Session& s, QWidget* parent, const SaveAsRequest& r) {
  SaveAsDialog d(s, r, parent);
  d.exec();
  // This result() hides QDialog's integer code and returns a copy, which outlives the local
  // dialog.
  return d.result();
}

}  // namespace bv
