/*
 * Shows the installed files in a filtered table and reports on one row or on all of them. reload
 * fetches the rows from installedFiles into the model, the filter passes on those that match, and
 * the view shows the filter's rows. Row numbers from the view therefore belong to the filter and
 * must be mapped back before they index the model. verify reads the model directly, so its result
 * does not depend on the filter text.
 */
#include "patches/qt/InstalledFilesWindow.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include "core/Prompter.h"
#include "core/Session.h"
#include "ui/qt/HelpWindow.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/QtPrompter.h"

namespace bv {

namespace {
const char* const kTitle = "Red Baron II Brevant - Installed Files";
}  // namespace

// The order of these headings must match the column numbers in cell() and the widths set in the
// window's constructor.
InstalledFilesModel::InstalledFilesModel(QObject* parent)
    : RowsModel({"File", "Supplied by", "Beneath it, bottom up", "Remove brings back", "State"}, parent) {}

QString InstalledFilesModel::cell(const InstalledFile& f, int column) const {
  switch (column) {
    case 0: return qs(f.shown);
    case 1: return qs(f.supplier);
    case 2: return qs(beneathText(f));
    case 3: return qs(f.removeBrings);
    // Serves column 4, the state.
    default: return QString(stateText(f.state));
  }
}

void InstalledFilesFilter::setText(const QString& text) {
  // Trimmed, so a box holding only spaces filters nothing out; invalidateFilter then has the rows
  // tested again.
  text_ = text.trimmed();
  invalidateFilter();
}

bool InstalledFilesFilter::filterAcceptsRow(int row, const QModelIndex&) const {
  if (text_.isEmpty()) return true;
  // The cast holds only while setSourceModel is given an InstalledFilesModel. The row passed in is
  // already a source row, so it needs no mapping.
  const auto* model = static_cast<const InstalledFilesModel*>(sourceModel());
  const InstalledFile* f = model->file(row);
  if (!f) return false;
  auto holds = [&](const std::string& s) { return qs(s).contains(text_, Qt::CaseInsensitive); };
  if (holds(f->shown) || holds(f->supplier)) return true;
  // A patch is found even where another covers it: its name brings up the files that it supplies
  // and those where it lies beneath.
  for (const auto& b : f->beneath)
    if (holds(b)) return true;
  return false;
}

InstalledFilesWindow::InstalledFilesWindow(Session& s, QWidget* parent) : QDialog(parent), s_(s) {
  setObjectName("InstalledFilesWindow");
  setWindowTitle(kTitle);
  model_ = new InstalledFilesModel(this);
  proxy_ = new InstalledFilesFilter(this);
  proxy_->setSourceModel(model_);

  auto* filterLabel = new QLabel("&Filter:", this);
  filterLabel->setObjectName("FilterLabel");
  filter_ = new QLineEdit(this);
  filter_->setObjectName("Filter");
  filter_->setAccessibleName("Filter");
  filter_->setToolTip("Shows only the files whose name or patch holds this text");
  filterLabel->setBuddy(filter_);

  view_ = rowsView(this, "InstalledFiles", "Installed Files", proxy_);
  // Fixed column widths: nothing measures every row.
  QFontMetrics fm(font());
  // Widths are counted in letters of the current font, so they grow with it.
  const int x = fm.horizontalAdvance('x');
  view_->setColumnWidth(0, x * 34);
  const QString supplier = model_->headerData(1, Qt::Horizontal).toString();
  // A patch name, or a dated or seasonal set named by its folder.
  view_->setColumnWidth(
      1, std::max({fm.horizontalAdvance(supplier), fm.horizontalAdvance("seasons\\0000"), x * 10}) + 16);
  view_->setColumnWidth(2, x * 28);
  view_->setColumnWidth(3, fm.horizontalAdvance("the copy from patch WWWWWWWW") + 16);

  verify_ = new QPushButton("Verify", this);
  verify_->setObjectName("VerifyButton");
  close_ = new QPushButton("Close", this);
  close_->setObjectName("CloseButton");
  help_ = new QPushButton("Help", this);
  help_->setObjectName("HelpButton");
  // Buttons in a QDialog are auto-default, so Enter in the filter box would otherwise press one.
  for (QPushButton* b : {verify_, close_, help_}) b->setAutoDefault(false);

  auto* filterRow = new QHBoxLayout;
  filterRow->addWidget(filterLabel);
  filterRow->addWidget(filter_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(verify_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  buttons->addWidget(help_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(filterRow);
  layout->addWidget(view_, 1);
  layout->addLayout(buttons);
  // As wide as the columns want, but never past the screen (a large scale factor).
  QSize want(x * 150, fm.height() * 28);
  // At most nine tenths of the free screen: 1366 x 728 allows 1229 x 655.
  if (QScreen* sc = screen()) want = want.boundedTo(sc->availableGeometry().size() * 9 / 10);
  resize(want);

  connect(filter_, &QLineEdit::textChanged, proxy_, &InstalledFilesFilter::setText);
  connect(verify_, &QPushButton::clicked, this, &InstalledFilesWindow::verify);
  connect(view_, &QAbstractItemView::activated, this, &InstalledFilesWindow::showCurrent);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] { showHelpFile(this, s_.fs, kInstalledFilesHelpFile); });
  setTabOrder(filter_, view_);
  setTabOrder(view_, verify_);
  setLeavingButtons(this, {close_});
  giveAccessKeys(this, "F");  // F: the filter box, through its label
  // Comes after the model, filter and view are joined, since reload uses all three to place the
  // current row.
  reload(true);
  view_->setFocus();
}

void InstalledFilesWindow::reload(bool hash) {
  BusyScope busy(s_.prompter);
  // Read before the rows are replaced, as the old index does not outlast them. It is a row of the
  // filtered view, or -1 when there is none.
  int row = view_->currentIndex().row();
  model_->setRows(installedFiles(s_, hash));
  // Keeps the place by number, not by file: row 12 with 5 rows left becomes 4, and -1 becomes 0.
  // With no rows the clamp would have an upper limit below its lower one, hence the test.
  if (proxy_->rowCount() > 0) view_->setCurrentIndex(proxy_->index(std::clamp(row, 0, proxy_->rowCount() - 1), 0));
}

void InstalledFilesWindow::verify() {
  reload(true);
  std::vector<InstalledFile> rows;
  // Copies every row of the model, so files hidden by the filter are counted too.
  for (int i = 0; i < model_->rowCount(); ++i) rows.push_back(*model_->file(i));
  s_.prompter.inform(verifyMessage(verifyInstalled(rows)), kTitle);
}

void InstalledFilesWindow::showCurrent() {
  // With a filter set, the first row shown may be row 40 of the model, so the index is mapped
  // before the lookup.
  const InstalledFile* f = model_->file(proxy_->mapToSource(view_->currentIndex()).row());
  if (!f) return;
  // When removedWith names a patch, the line says whose removal brings the file back; otherwise it
  // uses the column's own heading.
  const std::string remove =
      f->removedWith.empty() ? "Remove brings back: " : "Removing " + f->removedWith + " brings back: ";
  std::string text = f->shown + "\nSupplied by: " + f->supplier + "\nBeneath it, bottom up: " + beneathText(*f) +
                     "\n" + remove + f->removeBrings + "\nState: " + stateText(f->state);
  s_.prompter.inform(text, kTitle);
}

}  // namespace bv
