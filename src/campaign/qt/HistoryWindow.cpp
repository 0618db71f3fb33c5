#include "campaign/qt/HistoryWindow.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "campaign/History.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "ui/qt/HelpWindow.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/QtPrompter.h"

namespace bv {

ChangesModel::ChangesModel(QObject* parent)
    : RowsModel({"When", "Operation", "Campaign date", "What else changed"}, parent) {}

QString ChangesModel::cell(const HistoryChange& c, int column) const {
  // Rows are made when shown: the view asks only for those on the screen.
  ChangeRow row = changeRow(c);
  switch (column) {
    case 0: return qs(row.when);
    case 1: return qs(row.operation);
    case 2: return qs(row.dates);
    default: return qs(row.others);
  }
}

HistoryWindow::HistoryWindow(Session& s, int slot, QWidget* parent) : QDialog(parent), s_(s), slot_(slot) {
  setObjectName("HistoryWindow");
  setWindowTitle(kHistoryTitle);
  model_ = new ChangesModel(this);
  view_ = rowsView(this, "Changes", "Changes", model_);
  // Fixed column widths: nothing measures every row.
  QFontMetrics fm(font());
  view_->setColumnWidth(0, fm.horizontalAdvance("00/00/0000 00:00") + 16);
  int operation = 0;
  for (const char* name : {op::kRestoreFromHistory, op::kChangedByTheGame, op::kVictoryNoteSaved})
    operation = std::max(operation, fm.horizontalAdvance(name));
  view_->setColumnWidth(1, operation + 16);
  view_->setColumnWidth(2, fm.horizontalAdvance("00/00/0000 \u2192 00/00/0000") + 16);

  restore_ = new QPushButton("Restore", this);
  restore_->setObjectName("RestoreButton");
  close_ = new QPushButton("Close", this);
  close_->setObjectName("CloseButton");
  help_ = new QPushButton("Help", this);
  help_->setObjectName("HelpButton");
  for (QPushButton* b : {restore_, close_, help_}) b->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(restore_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  buttons->addWidget(help_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addLayout(buttons);
  resize(fm.horizontalAdvance('x') * 110, fm.height() * 24);

  connect(restore_, &QPushButton::clicked, this, &HistoryWindow::restoreCurrent);
  connect(view_, &QAbstractItemView::activated, this, &HistoryWindow::restoreCurrent);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] { showHelpFile(this, s_.fs, kHistoryHelpFile); });
  setLeavingButtons(this, {close_});
  giveAccessKeys(this);
  reload();
}

void HistoryWindow::reload() {
  model_->setChanges(s_.history ? s_.history->changes(slot_) : std::vector<HistoryChange>{});
  if (model_->rowCount() > 0) view_->setCurrentIndex(model_->index(0, 0));
  restore_->setEnabled(model_->rowCount() > 0);
  view_->setFocus();
}

void HistoryWindow::restoreCurrent() {
  const HistoryChange* c = model_->change(view_->currentIndex().row());
  if (!c) {
    s_.prompter.inform("Please choose the change to undo.", kHistoryTitle);
    return;
  }
  if (!restoreFromHistory(s_, slot_, *c)) return;
  restored_ = true;
  reload();
}

}  // namespace bv
