#pragma once
// "Red Baron II Brevant - History": the changes of one campaign slot, newest first
// ("Changes": when, operation, campaign date before and after, what else changed),
// "Restore" (also Enter or a double-click on a row), "Close" (also Escape) and
// "Help". The list is a model over the changes read once, so a long history opens
// as fast as a short one.

#include <QDialog>
#include <vector>

#include "core/SlotHistory.h"
#include "ui/qt/RowsModel.h"

class QPushButton;
class QTableView;

namespace bv {

struct Session;

class ChangesModel : public RowsModel<HistoryChange> {
 public:
  explicit ChangesModel(QObject* parent = nullptr);
  void setChanges(std::vector<HistoryChange> changes) { setRows(std::move(changes)); }
  const HistoryChange* change(int r) const { return row(r); }

 protected:
  QString cell(const HistoryChange& c, int column) const override;
};

class HistoryWindow : public QDialog {
  Q_OBJECT
 public:
  HistoryWindow(Session& s, int slot, QWidget* parent = nullptr);

  QTableView* changesView() const { return view_; }
  QPushButton* restoreButton() const { return restore_; }
  QPushButton* closeButton() const { return close_; }
  QPushButton* helpButton() const { return help_; }
  // Whether a restore changed the slot while the window was open.
  bool restored() const { return restored_; }

 private:
  void reload();
  void restoreCurrent();

  Session& s_;
  int slot_;
  ChangesModel* model_;
  QTableView* view_;
  QPushButton* restore_;
  QPushButton* close_;
  QPushButton* help_;
  bool restored_ = false;
};

}  // namespace bv
