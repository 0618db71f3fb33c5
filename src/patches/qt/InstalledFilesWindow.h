#pragma once
// "Red Baron II Brevant - Installed Files": one row per game file an installed patch
// touches ("Installed Files": the file, the patch that supplies it, what lies beneath
// it bottom up, what Remove of that patch would bring back, its state), a "Filter"
// box (by file or patch name), "Verify" (hashes every recorded file again and tells
// the changed and missing ones), "Close" (also Escape) and "Help". Enter or a
// double-click on a row tells everything about that file. The list is a model over
// rows made once, so thousands of files open and filter at once.

#include <QDialog>
#include <QSortFilterProxyModel>
#include <vector>

#include "patches/InstalledFiles.h"
#include "ui/qt/RowsModel.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace bv {

struct Session;

class InstalledFilesModel : public RowsModel<InstalledFile> {
 public:
  explicit InstalledFilesModel(QObject* parent = nullptr);
  const InstalledFile* file(int r) const { return row(r); }

 protected:
  QString cell(const InstalledFile& f, int column) const override;
};

// Keeps the rows whose file or any of whose patches holds the filter text (letter
// case ignored).
class InstalledFilesFilter : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;
  void setText(const QString& text);

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

 private:
  QString text_;
};

class InstalledFilesWindow : public QDialog {
  Q_OBJECT
 public:
  explicit InstalledFilesWindow(Session& s, QWidget* parent = nullptr);

  QTableView* filesView() const { return view_; }
  QLineEdit* filterBox() const { return filter_; }
  QPushButton* verifyButton() const { return verify_; }
  QPushButton* closeButton() const { return close_; }
  QPushButton* helpButton() const { return help_; }

 private:
  void reload(bool hash);
  void verify();
  void showCurrent();

  Session& s_;
  InstalledFilesModel* model_;
  InstalledFilesFilter* proxy_;
  QTableView* view_;
  QLineEdit* filter_;
  QPushButton* verify_;
  QPushButton* close_;
  QPushButton* help_;
};

}  // namespace bv
