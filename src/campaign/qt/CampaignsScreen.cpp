#include "campaign/qt/CampaignsScreen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "campaign/CampaignsTexts.h"
#include "campaign/qt/CampaignListPage.h"
#include "campaign/qt/CampaignPage.h"
#include "campaign/qt/JournalPanel.h"
#include "core/CampaignFile.h"
#include "core/GameFs.h"
#include "core/Session.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/HelpWindow.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/Pictures.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/Widgets.h"

namespace bv {

namespace {

constexpr int kWidth = 639, kHeight = 459;

// The summary line sizes to its text: only the text's own width gets a backing, so
// the picture behind stays visible beside a short text.
class SummaryLine : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (!text().isEmpty()) {
      QPainter p(this);
      int w = std::min(width(), fontMetrics().horizontalAdvance(text()) + 8);
      p.fillRect(QRect(0, 0, w, height()), QColor(40, 32, 24, 200));
    }
    QLabel::paintEvent(e);
  }
};

}  // namespace

CampaignsScreen::CampaignsScreen(AppContext& app, QWidget* parent)
    : QWidget(parent), app_(app), s_(app.session) {
  setObjectName("CampaignsScreen");
  setWindowTitle("Red Baron II Brevant - Campaigns");
  // The core's progress texts (file transfers) show in the caption while they run.
  app_.prompter.addCaption(this);
  setFixedSize(kWidth, kHeight);
  setFont(QFont("Arial", 8, QFont::Bold));
  endProgram = [] { QApplication::exit(0); };

  background_ = child<QLabel>(this, "Image1", {0, 0, kWidth, kHeight});
  background_->setScaledContents(true);
  // Hidden, the screen keeps only the name of its picture.
  holdPicturesWhileShown(
      this,
      [this] {
        if (background_->pixmap().isNull() && !picture_.empty())
          background_->setPixmap(loadPicture(s_.fs, picture_, this));
      },
      [this] { background_->clear(); });

  summary_ = child<SummaryLine>(this, "Label1", {8, 8, kWidth - 16, 20});
  summary_->setFont(QFont("Arial", 9, QFont::Bold));
  summary_->setStyleSheet("color: #f4e9c8; background: transparent; padding-left: 4px;");
  summary_->setCursor(Qt::ArrowCursor);
  app_.prompter.addSummaryLine(summary_);

  // The pages lie over the picture and let it show through.
  pages_ = child<QStackedWidget>(this, "pages", {0, 0, kWidth, kHeight});
  list_ = new CampaignListPage(s_, pages_);
  campaign_ = new CampaignPage(s_, pages_);
  pages_->addWidget(list_);
  pages_->addWidget(campaign_);
  summary_->raise();

  statusBar_ = child<QLabel>(this, "Label6", {136, 424, 497, 33});
  statusBar_->setWordWrap(true);
  statusBar_->setFont(QFont("MS Sans Serif", 8));
  statusBar_->setStyleSheet("background: rgb(255, 255, 224); color: black; padding: 1px 3px;");
  statusBar_->hide();

  connectPages();
  // Escape leaves what is shown: the note, the journal, the campaign, the background
  // view, the list.
  JournalPanel* journal = campaign_->journalPanel();
  setLeavingButtons(this, {campaign_->noteCloseButton(), journal->closeButton(), campaign_->mainMenuButton(),
                           campaign_->backgroundButton(), list_->mainMenuButton()});
  // "View Background" becomes "Restore" in the background view.
  giveAccessKeys(this, "R");
  enterListMode();
}

void CampaignsScreen::connectPages() {
  auto on = [this](QPushButton* b, void (CampaignsScreen::*f)()) {
    connect(b, &QPushButton::clicked, this, f);
  };
  on(list_->openButton(), &CampaignsScreen::openSelected);
  on(list_->duplicateButton(), &CampaignsScreen::duplicateSelected);
  on(list_->deleteButton(), &CampaignsScreen::deleteSelected);
  on(list_->mainMenuButton(), &CampaignsScreen::mainMenu);
  onItemChosen(list_->campaignList(),
               [this](QListWidgetItem* item) { openSlot(list_->campaignList()->row(item), true); });
  on(list_->deletedCampaignsButton(), &CampaignsScreen::showDeletedCampaigns);

  CampaignPage* c = campaign_;
  on(c->listCampaignsButton(), &CampaignsScreen::listCampaigns);
  on(c->nextEventButton(), &CampaignsScreen::nextEvent);
  on(c->updateDataButton(), &CampaignsScreen::updateData);
  on(c->modifyButton(), &CampaignsScreen::modifyCampaign);
  on(c->requestLeaveButton(), &CampaignsScreen::requestLeave);
  on(c->journalButton(), &CampaignsScreen::openJournal);
  on(c->debriefButton(), &CampaignsScreen::missionDebrief);
  connect(c->logbookButton(), &QPushButton::clicked, this, [this] {
    if (app_.openLogbook) app_.openLogbook(s_.currentSlot);
  });
  connect(c->helpButton(), &QPushButton::clicked, this,
          [this] { showHelpFile(this, s_.fs, kCampaignsHelpFile); });
  on(c->mainMenuButton(), &CampaignsScreen::mainMenu);
  on(c->backgroundButton(), &CampaignsScreen::toggleBackground);
  on(c->historyButton(), &CampaignsScreen::showHistory);

  JournalPanel* j = c->journalPanel();
  connect(j, &JournalPanel::closed, this, &CampaignsScreen::enterCampaignMode);
  connect(j, &JournalPanel::campaignRead, this, &CampaignsScreen::showCampaignData);

  hints_ = {{c->debriefButton(), kHintMissionDebrief},
            {c->nextEventButton(), kHintNextEvent},
            {c->updateDataButton(), kHintUpdateData},
            {c->requestLeaveButton(), kHintRequestLeave}};
  hiding_ = {c->modifyButton(),     j->appendReportButton(), c->listCampaignsButton(),
             c->journalButton(),    c->mainMenuButton(),     c->helpButton(),
             background_,           j->text(),               j->text()->viewport(),
             list_,                 c,                       j};
  for (QObject* o : hiding_) o->installEventFilter(this);
  for (auto& [o, hint] : hints_) {
    o->installEventFilter(this);
    // What the status bar says of a button, a screen reader says too.
    static_cast<QWidget*>(o)->setAccessibleDescription(hint);
  }
  c->backgroundButton()->installEventFilter(this);
}

void CampaignsScreen::setPicture(const std::string& gamePath) {
  if (gamePath.empty()) return;
  // A picture that cannot be loaded leaves the previous one.
  QPixmap pix = loadPicture(s_.fs, gamePath, this);
  if (pix.isNull()) return;
  background_->setPixmap(pix);
  picture_ = gamePath;
}

void CampaignsScreen::openFromMainMenu() {
  // Left in campaign mode last time: showing must not bring that campaign back.
  enterListMode();
  setPicture("campaign.bmp");
  leavingToMenu_ = false;
  show();
  raise();
  activateWindow();
}

void CampaignsScreen::enterListMode() {
  mode_ = Mode::List;
  pages_->setCurrentWidget(list_);
  list_->hidePatchLists();
  campaign_->hideNote();
  statusBar_->hide();
}

void CampaignsScreen::listCampaigns() {
  s_.campaignOpen = false;
  enterListMode();
  list_->showCampaigns(bv::listCampaigns(s_));
}

void CampaignsScreen::enterCampaignMode() {
  mode_ = Mode::Campaign;
  pages_->setCurrentWidget(campaign_);
  campaign_->setView(CampaignPage::View::Campaign, static_cast<bool>(app_.openModifyCampaign),
                     static_cast<bool>(app_.openDebrief));
  campaign_->logbookButton()->setEnabled(static_cast<bool>(app_.openLogbook));
}

void CampaignsScreen::enterBackgroundView() {
  mode_ = Mode::Background;
  campaign_->setView(CampaignPage::View::Background);
}

void CampaignsScreen::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Back from the Modify Campaign screen, which may have changed the campaign.
  if (mode_ == Mode::Campaign) {
    showCampaignData();
    enterCampaignMode();
  }
}

void CampaignsScreen::closeEvent(QCloseEvent* e) {
  // Closed by its frame with a journal entry typed: the question the journal's own
  // Close asks.
  if (!leavingToMenu_ && mode_ == Mode::Journal && !campaign_->journalPanel()->mayLeave()) {
    e->ignore();
    return;
  }
  e->accept();
  if (!leavingToMenu_) endProgram();
}

}  // namespace bv
