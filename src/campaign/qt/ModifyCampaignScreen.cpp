#include "campaign/qt/ModifyCampaignScreen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include "campaign/DateDialogs.h"
#include "campaign/qt/ChangeDateDialog.h"
#include "campaign/qt/ChangeHourDialog.h"
#include "campaign/qt/EditPilotDialog.h"
#include "campaign/qt/EnlistmentDialog.h"
#include "core/CampaignFile.h"
#include "core/GameFs.h"
#include "core/RosterSearch.h"
#include "core/Session.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/HelpWindow.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/Pictures.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/Widgets.h"

namespace bv {

namespace {
constexpr int kWidth = 629, kHeight = 448;

QListWidget* listBox(QWidget* parent, const char* name, QRect r) {
  auto* l = child<QListWidget>(parent, name, r);
  l->setFont(QFont("Arial", 8));
  l->hide();
  return l;
}

void fill(QListWidget* list, const std::vector<std::string>& lines) {
  for (const auto& line : lines) list->addItem(qs(line));
}
}  // namespace

ModifyCampaignScreen::ModifyCampaignScreen(AppContext& app, QWidget* campaignsScreen,
                                           QLabel* campaignsSummary)
    : app_(app), campaigns_(campaignsScreen), campaignsSummary_(campaignsSummary) {
  setObjectName("ModifyCampaignScreen");
  endProgram = [] { QApplication::exit(0); };
  setWindowTitle("Red Baron II Brevant - Modify Campaign");
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kWidth, kHeight);
  setFont(QFont("Arial", 8, QFont::Bold));
  setMouseTracking(true);
  // Loaded when first painted, dropped when hidden.
  holdPicturesWhileShown(this, [] {}, [this] { background_ = QPixmap(); });

  summary_ = child<QLabel>(this, "Label1", {16, 8, kWidth - 24, 20});
  summary_->setFont(QFont("Arial", 9, QFont::Bold));
  summary_->setStyleSheet("color: #f4e9c8; background: transparent;");
  summary_->setMouseTracking(true);
  app_.prompter.addSummaryLine(summary_);

  Session& s = app_.session;
  struct Row {
    const char* name;
    const char* caption;
    std::optional<ModifyHint> hint;
    bool hides;  // entering hides the status bar
    std::function<void()> act;
  };
  const Row rows[] = {
      {"Command1", "Change Date", ModifyHint::ChangeDate, false, [this] { changeDate(); }},
      {"Command2", "Change Hour", std::nullopt, false, [this] { changeHour(); }},
      {"Command3", "Enlistment Date", ModifyHint::EnlistmentDate, false, [this] { enlistmentDate(); }},
      {"Command4", "Restore Last Pilot", ModifyHint::RestoreLastPilot, false,
       [&s] {
         s.campaignOpen = true;
         restoreLastPilot(s, CampaignState::Open);
       }},
      {"Command5", "Update Data", ModifyHint::UpdateData, false,
       [&s] {
         s.campaignOpen = true;
         updateData(s);
       }},
      {"Command6", "Delete Mission", ModifyHint::DeleteMission, false,
       [&s] {
         s.campaignOpen = true;
         deleteMission(s);
       }},
      {"Command7", "View Pilots", std::nullopt, false, [this] { viewPilots(); }},
      {"Command8", "Help", std::nullopt, true, [this, &s] { showHelpFile(this, s.fs, kModifyHelpFile); }},
      {"Command9", "Campaign Menu", std::nullopt, true, [this] { campaignMenu(); }},
  };
  int y = 32;
  for (const Row& r : rows) {
    QPushButton* b = addButton(r.name, r.caption, y);
    if (r.hint || r.hides) hover_[b] = r.hint;
    connect(b, &QPushButton::clicked, this, r.act);
    campaignMenuButton_ = b;  // "Campaign Menu" is the last row
    y += 32;
  }

  roster_ = listBox(this, "List1", QRect(136, 32, 177, 106));
  roster_->setAccessibleName("Pilots");
  victories_ = listBox(this, "List2", QRect(320, 32, 193, 106));
  victories_->setAccessibleName("Victories");
  medals_ = listBox(this, "List3", QRect(320, 144, 297, 67));
  medals_->setAccessibleName("Medals");
  photo_ = child<QLabel>(this, "Picture1", {520, 32, 97, 105});
  photo_->setScaledContents(true);
  photo_->hide();

  statusBar_ = child<QLabel>(this, "Label2", {128, 408, 497, 33});
  statusBar_->setWordWrap(true);
  QFont hintFont;
  hintFont.setFamilies({"MS Sans Serif", "Arial"});  // where that face is missing, Arial's twin
  hintFont.setPointSize(8);
  statusBar_->setFont(hintFont);
  statusBar_->setStyleSheet("background: rgb(255, 255, 224); color: black; padding: 1px 3px;");
  statusBar_->hide();

  setLeavingButtons(this, {campaignMenuButton_});
  giveAccessKeys(this);
  connect(roster_, &QListWidget::currentRowChanged, this, &ModifyCampaignScreen::showPilot);
  onItemChosen(roster_, [this](QListWidgetItem* item) { editPilot(roster_->row(item)); });
}

ChangeDateDialog* ModifyCampaignScreen::dateDialog() const { return dateDialog_.data(); }

QPushButton* ModifyCampaignScreen::addButton(const char* name, const char* caption, int y) {
  auto* b = child<QPushButton>(this, name, {8, y, 121, 25}, caption);
  b->installEventFilter(this);
  return b;
}

bool ModifyCampaignScreen::eventFilter(QObject* watched, QEvent* event) {
  // The hint follows the keyboard's focus as well as the mouse.
  if (event->type() == QEvent::Enter || event->type() == QEvent::FocusIn) {
    auto it = hover_.find(watched);
    if (it != hover_.end()) {
      if (it->second) {
        QString hint = qs(modifyHintText(app_.session, *it->second));
        statusBar_->setText(hint);
        statusBar_->show();
        static_cast<QWidget*>(watched)->setAccessibleDescription(hint);
      } else {
        statusBar_->hide();
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ModifyCampaignScreen::describeButtons() {
  // What the status bar says of a button, a screen reader says too; the hints name
  // the campaign's squadron, so they are read afresh each time the screen is shown.
  for (auto& [button, hint] : hover_)
    if (hint) static_cast<QWidget*>(button)->setAccessibleDescription(qs(modifyHintText(app_.session, *hint)));
}

void ModifyCampaignScreen::showEvent(QShowEvent* event) {
  describeButtons();
  QWidget::showEvent(event);
}

void ModifyCampaignScreen::mouseMoveEvent(QMouseEvent* event) {
  // Over the background or the summary line (which passes its moves on).
  statusBar_->hide();
  QWidget::mouseMoveEvent(event);
}

void ModifyCampaignScreen::paintEvent(QPaintEvent*) {
  if (background_.isNull()) background_ = loadPicture(app_.session.fs, "modify.bmp", this);
  QPainter p(this);
  if (background_.isNull())
    p.fillRect(rect(), QColor(92, 70, 44));
  else
    p.drawPixmap(rect(), background_);
}

void ModifyCampaignScreen::changeDate() {
  Session& s = app_.session;
  s.campaignOpen = true;
  if (dateDialog_) {
    dateDialog_->show();
    dateDialog_->raise();
    dateDialog_->activateWindow();
    return;
  }
  dateDialog_ = new ChangeDateDialog(s, ChangeDateDialog::Mode::CampaignStart, this);
  dateDialog_->setAttribute(Qt::WA_DeleteOnClose);
  dateDialog_->setModal(false);
  if (s.campaign.year != 0)
    dateDialog_->setBoxes(QString::number(s.campaign.day), QString::number(s.campaign.month),
                          QString::number(s.campaign.year - 1900));
  dateDialog_->show();
}

void ModifyCampaignScreen::changeHour() {
  app_.session.campaignOpen = true;
  ChangeHourDialog dialog(app_.session, this);
  dialog.exec();
}

void ModifyCampaignScreen::enlistmentDate() {
  Session& s = app_.session;
  s.campaignOpen = true;
  EnlistmentDialog dialog(s, this);
  if (auto d = readEnlistmentDate(s))
    dialog.setBoxes(QString::number(d->day), QString::number(d->month),
                    QString::number(d->year - 1900));
  dialog.exec();
}

void ModifyCampaignScreen::viewPilots() {
  roster_->clear();
  victories_->clear();
  medals_->clear();
  findRoster(app_.session, app_.session.campaignState());
  for (const auto& p : app_.session.roster) roster_->addItem(qs(rosterLine(p)));
  roster_->show();
  victories_->show();
  medals_->show();
}

void ModifyCampaignScreen::showPilot(int row) {
  victories_->clear();
  medals_->clear();
  const auto& roster = app_.session.roster;
  if (row < 0 || row >= static_cast<int>(roster.size())) return;
  const RosterPilot& p = roster[static_cast<std::size_t>(row)];
  fill(victories_, rosterVictoryLines(p));
  fill(medals_, rosterMedalLines(p));
  std::string photo = rosterPhotoToShow(app_.session, p);
  QPixmap pix;
  if (!photo.empty()) pix = pictureFile(qs(app_.session.fs.nativePath(photo)));
  if (pix.isNull()) {
    photo_->hide();
  } else {
    photo_->setPixmap(pix);
    photo_->show();
  }
}

void ModifyCampaignScreen::editPilot(int row) {
  const auto& roster = app_.session.roster;
  if (row < 0 || row >= static_cast<int>(roster.size())) return;
  openEditPilot(app_.session, roster[static_cast<std::size_t>(row)], this);
}

void ModifyCampaignScreen::campaignMenu() {
  app_.session.campaignOpen = true;
  if (campaignsSummary_) campaignsSummary_->setText(summary_->text());
  if (campaigns_) campaigns_->show();
  leavingToMenu_ = true;
  close();
}

void ModifyCampaignScreen::closeEvent(QCloseEvent* event) {
  event->accept();
  // Closed through the window frame rather than "Campaign Menu": the program ends.
  if (!leavingToMenu_ && endProgram) endProgram();
}

ModifyCampaignScreen* openModifyCampaign(AppContext& app, QWidget* campaignsScreen,
                                         QLabel* campaignsSummary) {
  auto* screen = new ModifyCampaignScreen(app, campaignsScreen, campaignsSummary);
  if (campaignsSummary) screen->summaryLine()->setText(campaignsSummary->text());
  screen->show();
  if (campaignsScreen) campaignsScreen->hide();
  return screen;
}

}  // namespace bv
