#pragma once
// A read-only table over a list of rows for a QTableView: fixed column captions, and
// each cell made only when the view asks for it (so a list of 10,000 rows costs only
// what is on the screen). The tooltip says what the cell says, for cut-off texts.

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QTableView;
class QWidget;

namespace bv {

template <class Row>
class RowsModel : public QAbstractTableModel {
 public:
  RowsModel(QStringList columns, QObject* parent) : QAbstractTableModel(parent), columns_(std::move(columns)) {}

  void setRows(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  const Row* row(int r) const { return r >= 0 && r < rowCount() ? &rows_[static_cast<std::size_t>(r)] : nullptr; }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
  }
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
    const Row* r = row(index.row());
    if (!r || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    return cell(*r, index.column());
  }
  QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override {
    if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_.size()) return {};
    return columns_[section];
  }

 protected:
  virtual QString cell(const Row& r, int column) const = 0;

 private:
  QStringList columns_;
  std::vector<Row> rows_;
};

// A table view for such a model: whole rows selected one at a time, nothing edited,
// Tab leaving the table, and fixed row heights (nothing measures every row). The
// caller sets the column widths.
QTableView* rowsView(QWidget* parent, const char* objectName, const QString& accessibleName,
                     QAbstractItemModel* model);

}  // namespace bv
