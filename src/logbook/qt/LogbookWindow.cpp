/*
 * Shows the pilots above, and the selected pilot's missions and charts below. The constructor only
 * builds and connects the widgets; the lists stay empty until reload reads the pilots and calls
 * selectPilot. A change of the current pilot leads to pilotChanged, which stores the id in
 * selected_ and then refills charts and missions from the source. Show Debrief and Export Report
 * work from that selection and the rows kept beside the lists.
 */
#include "logbook/qt/LogbookWindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/GameFs.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "logbook/ChartSeries.h"
#include "logbook/MissionFacts.h"
#include "logbook/qt/LogbookExport.h"
#include "logbook/qt/VictoryChartViews.h"
#include "ui/SaveAsRules.h"
#include "ui/qt/HelpWindow.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/QtPrompter.h"

namespace bv {

namespace {

// Column 0 of each pilot item carries the pilot's id under this role, so a row is identified by id
// and not by its position or name.
constexpr int kPilotIdRole = Qt::UserRole;

// A list under its caption; the caption (without its access key) names the list.
QTreeWidget* captionedList(QWidget* parent, QVBoxLayout* into, const char* name, const char* caption,
                           const QStringList& columns) {
  auto* label = new QLabel(caption, parent);
  label->setTextFormat(Qt::PlainText);
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setHeaderLabels(columns);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setAllColumnsShowFocus(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setAccessibleName(QString(caption).remove('&'));
  // The buddy makes the caption's access key move the focus to the list.
  label->setBuddy(list);
  into->addWidget(label);
  into->addWidget(list, 1);
  return list;
}

QPushButton* button(QWidget* parent, QHBoxLayout* into, const char* name, const char* caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  into->addWidget(b);
  return b;
}

QString number(int v) { return QString::number(v); }

}  // namespace

LogbookWindow::LogbookWindow(Session& s, LogbookSource& source, ShowDebrief showDebrief, AskReportName askName,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), s_(s), source_(source), showDebriefFn_(std::move(showDebrief)),
      askName_(std::move(askName)) {
  setObjectName("LogbookWindow");
  setWindowTitle(kLogbookTitle);
  // Closing deletes the window, so it must be created with new, and a plain pointer to it is
  // dangling after that.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* root = new QVBoxLayout(this);
  auto* split = new QSplitter(Qt::Vertical, this);
  split->setObjectName("logbookSplitter");
  split->setChildrenCollapsible(false);
  root->addWidget(split, 1);

  auto* top = new QWidget(split);
  auto* topLayout = new QVBoxLayout(top);
  topLayout->setContentsMargins(0, 0, 0, 0);
  pilots_ = captionedList(top, topLayout, "pilots", "&Pilots",
                          {"Name", "Rank", "Nation", "Squadron", "First date", "Last date", "Missions", "Victories",
                           "Medals", "Status"});

  // The missions and the charts side by side; the divider moves either way.
  auto* bottom = new QSplitter(Qt::Horizontal, split);
  bottom->setObjectName("missionsSplitter");
  bottom->setChildrenCollapsible(false);
  auto* missionsPart = new QWidget(bottom);
  auto* left = new QVBoxLayout(missionsPart);
  left->setContentsMargins(0, 0, 0, 0);
  missions_ = captionedList(missionsPart, left, "missions", "&Missions",
                            {"Campaign date", "Mission time", "Duration", "Crashes", "Nearest towns"});

  auto* chartsPart = new QWidget(bottom);
  auto* right = new QVBoxLayout(chartsPart);
  right->setContentsMargins(0, 0, 0, 0);
  auto* chartsLabel = new QLabel("Char&ts", chartsPart);
  chartsLabel->setTextFormat(Qt::PlainText);
  chartTabs_ = new QTabWidget(chartsPart);
  chartTabs_->setObjectName("charts");
  chartTabs_->setAccessibleName(QString(chartsLabel->text()).remove('&'));
  chartsLabel->setBuddy(chartTabs_);
  // Read in step with kChartKinds, so there must be a name here for each kind, in the same order.
  const char* tabNames[] = {"Over the campaign", "Per month", "By type"};
  int tab = 0;
  QString noCharts;
  // Without the kit each tab holds a label with the reason instead of a chart view.
  const ChartKit* kit = chartKit(&noCharts);
  for (ChartKind k : kChartKinds) {
    QWidget* shown = nullptr;
    if (kit) {
      ChartKit::View view = kit->newView(chartTabs_);
      charts_.push_back(view.view);
      shown = view.widget;
    } else {
      auto* missing = new QLabel("The charts cannot be shown: " + noCharts + ".", chartTabs_);
      missing->setTextFormat(Qt::PlainText);
      missing->setWordWrap(true);
      missing->setAlignment(Qt::AlignCenter);
      // The empty place keeps charts_ in step with the tabs; chartView then returns null for it.
      charts_.push_back(nullptr);
      shown = missing;
    }
    shown->setObjectName(QString("chart%1").arg(tab));
    shown->setAccessibleName(chartTitle(k));
    shown->setMinimumSize(260, 200);
    chartTabs_->addTab(shown, tabNames[tab++]);
  }
  right->addWidget(chartsLabel);
  right->addWidget(chartTabs_, 1);
  bottom->addWidget(missionsPart);
  bottom->addWidget(chartsPart);
  bottom->setStretchFactor(0, 1);
  bottom->setStretchFactor(1, 1);
  split->addWidget(top);
  split->addWidget(bottom);
  // Index 0 is the pilots' part and 1 the part below, in the order they were added above.
  split->setStretchFactor(0, 2);
  split->setStretchFactor(1, 3);

  auto* buttons = new QHBoxLayout;
  showDebrief_ = button(this, buttons, "showDebrief", "&Show Debrief");
  export_ = button(this, buttons, "exportReport", "&Export Report...");
  buttons->addStretch(1);
  help_ = button(this, buttons, "help", "&Help");
  close_ = button(this, buttons, "close", "&Close");
  root->addLayout(buttons);

  // This signal is how a choice in the list, by the user or by selectPilot, reaches the charts and
  // missions.
  connect(pilots_, &QTreeWidget::currentItemChanged, this, &LogbookWindow::pilotChanged);
  connect(missions_, &QTreeWidget::currentItemChanged, this,
          [this] { showDebrief_->setEnabled(missions_->currentItem() != nullptr); });
  connect(missions_, &QTreeWidget::itemActivated, this, &LogbookWindow::showSelectedDebrief);
  connect(showDebrief_, &QPushButton::clicked, this, &LogbookWindow::showSelectedDebrief);
  connect(export_, &QPushButton::clicked, this, &LogbookWindow::exportReport);
  connect(help_, &QPushButton::clicked, this, &LogbookWindow::showHelpText);
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  setLeavingButtons(this, {close_});
  giveAccessKeys(this);

  // Each side is limited by itself: where 1024 by 700 is available, the window becomes 1000 by
  // 700.
  QSize want(1000, 720);
  if (QScreen* screen = QGuiApplication::primaryScreen()) want = want.boundedTo(screen->availableSize());
  resize(want);
  // Nothing is selected yet; showMissions and pilotChanged switch these on later.
  showDebrief_->setEnabled(false);
  export_->setEnabled(false);
}

void LogbookWindow::reload(const std::string& selectPilotId) {
  pilotRows_ = source_.pilots();
  // With signals blocked, clearing and refilling the list does not run pilotChanged on a
  // half-built state, where pilotRows_ is already new but the items are not.
  QSignalBlocker quiet(pilots_);
  pilots_->clear();
  QList<QTreeWidgetItem*> items;
  for (const PilotEntry& p : pilotRows_) {
    auto* item = new QTreeWidgetItem(QStringList{
        qs(p.name), qs(p.rank), qs(p.nation), qs(p.squadron), qs(gameDateString(p.firstDate)),
        qs(gameDateString(p.lastDate)), number(p.missions), number(p.victories), number(p.medals),
        qs(p.status.empty() ? "Active" : p.status)});
    item->setData(0, kPilotIdRole, qs(p.id));
    // Missions, Victories and Medals are numbers, so they are aligned to the right.
    for (int c : {6, 7, 8}) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    items << item;
  }
  pilots_->addTopLevelItems(items);
  for (int c = 0; c < pilots_->columnCount(); ++c) pilots_->resizeColumnToContents(c);
  quiet.unblock();
  // Forgetting the old id makes selectPilot show the pilot again even when the same one is chosen,
  // so that new victories and missions appear.
  selected_.clear();
  selectPilot(selectPilotId);
}

// Starts from the first row and replaces it when the id is found, so an empty or unknown id
// selects the first pilot. With an empty list the pick is null, and pilotChanged clears the charts
// and missions.
void LogbookWindow::selectPilot(const std::string& pilotId) {
  QTreeWidgetItem* pick = pilots_->topLevelItemCount() ? pilots_->topLevelItem(0) : nullptr;
  for (int i = 0; i < pilots_->topLevelItemCount(); ++i)
    if (us(pilots_->topLevelItem(i)->data(0, kPilotIdRole).toString()) == pilotId) pick = pilots_->topLevelItem(i);
  // Already shown: return without reading the source again.
  if (pick && pick == pilots_->currentItem() && selected_ == pilotId) return;
  pilots_->setCurrentItem(pick);
  // Unchanged current item (or none): no signal, so show it here.
  if (!pick || us(pick->data(0, kPilotIdRole).toString()) != selected_) pilotChanged();
}

// The pointer leads into pilotRows_ and holds only until the next reload replaces those rows. It
// is null when no item is current.
const PilotEntry* LogbookWindow::selectedPilot() const {
  for (const PilotEntry& p : pilotRows_)
    if (p.id == selected_ && pilots_->currentItem()) return &p;
  return nullptr;
}

void LogbookWindow::pilotChanged() {
  QTreeWidgetItem* item = pilots_->currentItem();
  // Set before the two calls below, since both find their pilot through selected_.
  selected_ = item ? us(item->data(0, kPilotIdRole).toString()) : std::string();
  export_->setEnabled(item != nullptr);
  showCharts();
  showMissions();
}

void LogbookWindow::showCharts() {
  // With no pilot the charts are made from an empty list of victories, which replaces those of the
  // pilot shown before.
  VictoryCharts c = victoryCharts(pilots_->currentItem() ? source_.victories(selected_) : std::vector<VictoryRecord>{});
  const ChartKit* kit = chartKit();
  // Without the kit charts_ holds null pointers, so the loop must not be reached.
  if (!kit) return;
  // show takes ownership of the new chart and deletes the one it replaces, so nothing is left to
  // free here.
  for (std::size_t i = 0; i < charts_.size(); ++i) kit->show(charts_[i], makeChart(kChartKinds[i], c));
}

void LogbookWindow::showMissions() {
  const PilotEntry* p = selectedPilot();
  // Missions are looked up by career, victories by pilot id. missionRows_ must keep the order of
  // the items below, because showSelectedDebrief uses the row number as its index; sorting the
  // list alone would open the wrong log.
  missionRows_ = p ? source_.missions(p->career) : std::vector<KeptMission>{};
  missions_->clear();
  QList<QTreeWidgetItem*> items;
  for (const KeptMission& m : missionRows_) {
    auto* item = new QTreeWidgetItem(QStringList{qs(gameDateString(m.campaignDate)), qs(clockText(m.hours, m.minutes)),
                                                 number(m.facts.minutes) + " min", number(m.facts.crashes),
                                                 qs(townsText(m.facts.towns))});
    items << item;
  }
  missions_->addTopLevelItems(items);
  // The last column, the towns, is left out and takes the width that remains.
  for (int c = 0; c < missions_->columnCount() - 1; ++c) missions_->resizeColumnToContents(c);
  if (!items.isEmpty()) missions_->setCurrentItem(items.front());
  // Set directly, so the button is right even when no change of the current item was signalled.
  showDebrief_->setEnabled(!items.isEmpty());
}

void LogbookWindow::showSelectedDebrief() {
  int row = missions_->indexOfTopLevelItem(missions_->currentItem());
  // With no current item the index is -1, and there is nothing to open.
  if (row < 0 || row >= static_cast<int>(missionRows_.size())) return;
  const KeptMission& m = missionRows_[static_cast<std::size_t>(row)];
  std::optional<Bytes> log = source_.debrief(m.id);
  // A log that is not found and one that is empty are answered alike, and the debrief is not
  // opened.
  if (!log || log->empty()) {
    s_.prompter.inform("The log of this mission is no longer kept.");
    return;
  }
  // m refers to an element of missionRows_, which a reload or a change of pilot replaces, so the
  // receiver must copy what it wants to keep.
  if (showDebriefFn_) showDebriefFn_(m, *log);
}

std::string LogbookWindow::exportTo(const QString& path) {
  const PilotEntry* p = selectedPilot();
  if (!p) return "No pilot is selected.";
  // Busy for the whole export, since both gathering the pictures and writing the file happen
  // within this scope.
  BusyScope busy(s_.prompter);
  ReportInput in = reportInput(s_, source_, *p);
  return writeReport(s_, in, path);
}

void LogbookWindow::exportReport() {
  const PilotEntry* p = selectedPilot();
  // The pointer serves the dialog only; exportTo looks the pilot up again afterwards.
  if (!p || !askName_) return;
  QString path = askName_(this, *p);
  if (path.isEmpty()) return;
  // Any other ending is kept and extended: "career.txt" becomes "career.txt.html". This comes
  // before the check for an existing file, so the question is about the name that will really be
  // written.
  if (!path.endsWith(".html", Qt::CaseInsensitive) && !path.endsWith(".htm", Qt::CaseInsensitive) && !isPdfName(path))
    path += ".html";
  // Answering no ends the export before anything is drawn or written.
  if (s_.fs.isFile(us(path)) && !s_.prompter.ask(kOverwriteQuestion, "Export Report")) return;
  std::string problem = exportTo(path);
  s_.prompter.inform(problem.empty() ? "Saved to " + us(path) : problem);
}

void LogbookWindow::showHelpText() { showHelpFile(this, s_.fs, kLogbookHelpFile); }

}  // namespace bv
