/*
 * Sets up a table view for lists that are only read, with row heights and column behaviour fixed
 * once here so that long lists stay cheap.
 */
#include "ui/qt/RowsModel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

namespace bv {

QTableView* rowsView(QWidget* parent, const char* objectName, const QString& accessibleName,
                     QAbstractItemModel* model) {
  auto* view = new QTableView(parent);
  view->setObjectName(objectName);
  view->setAccessibleName(accessibleName);
  // The view does not take ownership: the model must outlive its use here.
  view->setModel(model);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setTabKeyNavigation(false);
  view->setWordWrap(false);
  view->verticalHeader()->hide();
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // A parent font 15 pixels high gives rows of 21; a later font change leaves them so.
  view->verticalHeader()->setDefaultSectionSize(QFontMetrics(parent->font()).height() + 6);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view->horizontalHeader()->setStretchLastSection(true);
  return view;
}

}  // namespace bv
