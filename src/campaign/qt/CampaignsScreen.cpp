#include "campaign/qt/CampaignsScreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include "campaign/CampaignsTexts.h"
#include "core/CampaignFile.h"
#include "core/GameFs.h"
#include "core/Session.h"
#include "shell/qt/AppContext.h"
#include "shell/qt/HelpWindow.h"
#include "shell/qt/MainWindow.h"
#include "shell/qt/Pictures.h"
#include "shell/qt/QtPrompter.h"

namespace bv {

namespace {

constexpr int kWidth = 639, kHeight = 459;
constexpr int kButtonWidth = 121, kButtonHeight = 25;
constexpr const char* kBindingPicture = "binding.bmp";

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

  background_ = new QLabel(this);
  background_->setObjectName("Image1");
  background_->setGeometry(0, 0, kWidth, kHeight);
  background_->setScaledContents(true);
  background_->installEventFilter(this);

  summary_ = new SummaryLine(this);
  summary_->setObjectName("Label1");
  summary_->setFont(QFont("Arial", 9, QFont::Bold));
  summary_->setStyleSheet("color: #f4e9c8; background: transparent; padding-left: 4px;");
  summary_->setGeometry(8, 8, kWidth - 16, 20);
  summary_->setCursor(Qt::ArrowCursor);
  app_.prompter.addSummaryLine(summary_);

  struct Row {
    const char* name;
    const char* caption;
    int y;
  };
  const Row rows[] = {
      {"Command1", "Open", 32},
      {"Command2", "Duplicate", 64},
      {"Command3", "Delete", 96},
      {"Command4", "Main Menu", 128},
      {"Command5", "List Campaigns", 32},
      {"Command6", "Next Event", 64},
      {"Command7", "Update Data", 96},
      {"Command8", "Modify Campaign", 128},
      {"Command9", "Request Leave", 160},
      {"Command10", "Journal", 192},
      {"Command11", "Mission Debrief", 224},
      {"Command12", "Help", 256},
      {"Command13", "Main Menu", 288},
      {"Command14", "Append Report", 320},
      {"Command15", "Save", 352},
      {"Command16", "Close", 384},
      {"Command17", "View Background", 416},
  };
  for (const Row& r : rows) addButton(r.name, r.caption, 8, r.y);

  campaigns_ = addList("List1", QRect(144, 32, 489, 178));
  campaigns_->setFont(QFont("Arial", 9, QFont::Normal));

  photoFrame_ = new QLabel(this);
  photoFrame_->setObjectName("Label2");
  photoFrame_->setGeometry(536, 32, 97, 105);
  photoFrame_->setFrameStyle(QFrame::Box | QFrame::Plain);
  photoFrame_->setLineWidth(1);
  photoFrame_->setStyleSheet("background: rgb(60, 48, 36); color: black;");
  photoFrame_->setCursor(Qt::ArrowCursor);
  photo_ = new QLabel(this);
  photo_->setObjectName("Picture1");
  photo_->setGeometry(537, 33, 95, 103);
  photo_->setScaledContents(true);

  victories_ = addList("List2", QRect(336, 32, 193, 106));
  medals_ = addList("List3", QRect(336, 144, 297, 67));

  auto caption = [this](const char* name, const char* text, int x, int y) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setStyleSheet("color: black; background: rgb(244, 233, 200); padding: 0 2px;");
    l->adjustSize();
    l->move(x, y);
    return l;
  };
  patchesLastCaption_ = caption("Label3", "Patches last in use", 144, 248);
  patchesLast_ = addList("List4", QRect(144, 264, 137, 146));
  patchesNowCaption_ = caption("Label4", "Patches currently in use", 320, 248);
  patchesNow_ = addList("List5", QRect(320, 264, 137, 146));

  margin_ = new QLabel(this);
  margin_->setObjectName("Label5");
  margin_->setGeometry(200, 32, 49, 369);
  margin_->setStyleSheet("background: white;");
  margin_->setCursor(Qt::ArrowCursor);
  journal_ = new QPlainTextEdit(this);
  journal_->setObjectName("Text1");
  journal_->setGeometry(248, 32, 385, 369);
  journal_->setFont(QFont("Courier New", 10, QFont::Normal));
  journal_->setStyleSheet("QPlainTextEdit { background: white; color: black; border: none; }");
  journal_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  journal_->installEventFilter(this);
  journal_->viewport()->installEventFilter(this);
  journal_->viewport()->setCursor(Qt::IBeamCursor);
  binding_ = new QLabel(this);
  binding_->setObjectName("Picture2");
  binding_->setGeometry(200, 400, 418, 47);
  binding_->setPixmap(loadPicture(s_.fs, kBindingPicture, this));
  sound_ = new QCheckBox("Sound", this);
  sound_->setObjectName("Check1");
  sound_->setStyleSheet(
      "QCheckBox { color: black; background: rgb(244, 233, 200); padding: 1px 3px; }");
  sound_->adjustSize();
  sound_->move(136, 392);

  statusBar_ = new QLabel(this);
  statusBar_->setObjectName("Label6");
  statusBar_->setGeometry(136, 424, 497, 33);
  statusBar_->setWordWrap(true);
  statusBar_->setFont(QFont("MS Sans Serif", 8));
  statusBar_->setStyleSheet("background: rgb(255, 255, 224); color: black; padding: 1px 3px;");
  statusBar_->hide();

  notePanel_ = new QGroupBox(this);
  notePanel_->setObjectName("Frame1");
  notePanel_->setGeometry(144, 224, 489, 209);
  notePanel_->setStyleSheet(
      "QGroupBox { background: rgb(244, 233, 200); border: 1px solid black; margin-top: 0; }"
      "QGroupBox::title { subcontrol-origin: padding; left: 8px; top: 4px; color: black; }");
  noteText_ = new QPlainTextEdit(notePanel_);
  noteText_->setObjectName("Text2");
  noteText_->setGeometry(8, 24, 457, 145);
  noteText_->setFont(QFont("Courier New", 10, QFont::Normal));
  noteText_->setStyleSheet("QPlainTextEdit { background: white; color: black; }");
  for (auto [name, text, x] :
       {std::tuple{"Command18", "Save", 200}, std::tuple{"Command19", "Close", 328}}) {
    auto* b = new QPushButton(text, notePanel_);
    b->setObjectName(name);
    b->setGeometry(x, 176, kButtonWidth, kButtonHeight);
  }
  notePanel_->hide();

  // The journal's binding and text lie over the photo frame.
  margin_->raise();
  journal_->raise();
  binding_->raise();
  notePanel_->raise();
  statusBar_->raise();

  connectButtons();
  enterListMode();
}

QPushButton* CampaignsScreen::addButton(const char* name, const char* caption, int x, int y) {
  auto* b = new QPushButton(caption, this);
  b->setObjectName(name);
  b->setGeometry(x, y, kButtonWidth, kButtonHeight);
  b->installEventFilter(this);
  buttons_[name] = b;
  return b;
}

QListWidget* CampaignsScreen::addList(const char* name, QRect r) {
  auto* l = new QListWidget(this);
  l->setObjectName(name);
  l->setGeometry(r);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  l->setFont(QFont("Arial", 8, QFont::Normal));
  return l;
}

void CampaignsScreen::connectButtons() {
  auto on = [this](const char* name, void (CampaignsScreen::*f)()) {
    connect(button(name), &QPushButton::clicked, this, f);
  };
  on("Command1", &CampaignsScreen::openSelected);
  on("Command2", &CampaignsScreen::duplicateSelected);
  on("Command3", &CampaignsScreen::deleteSelected);
  on("Command4", &CampaignsScreen::mainMenu);
  on("Command5", &CampaignsScreen::listCampaigns);
  on("Command6", &CampaignsScreen::nextEvent);
  on("Command7", &CampaignsScreen::updateData);
  on("Command8", &CampaignsScreen::modifyCampaign);
  on("Command9", &CampaignsScreen::requestLeave);
  on("Command10", &CampaignsScreen::openJournal);
  on("Command11", &CampaignsScreen::missionDebrief);
  connect(button("Command12"), &QPushButton::clicked, this,
          [this] { showHelpFile(this, s_.fs, kCampaignsHelpFile); });
  on("Command13", &CampaignsScreen::mainMenu);
  on("Command14", &CampaignsScreen::appendReport);
  on("Command15", &CampaignsScreen::saveJournal);
  on("Command16", &CampaignsScreen::closeJournal);
  on("Command17", &CampaignsScreen::toggleBackground);
  connect(notePanel_->findChild<QPushButton*>("Command18"), &QPushButton::clicked, this,
          &CampaignsScreen::saveVictoryNote);
  connect(notePanel_->findChild<QPushButton*>("Command19"), &QPushButton::clicked, notePanel_,
          &QWidget::hide);

  connect(campaigns_, &QListWidget::itemSelectionChanged, this, &CampaignsScreen::slotClicked);
  connect(campaigns_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { openSlot(campaigns_->row(item), true); });
  connect(victories_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { openVictoryNote(victories_->row(item)); });
  connect(journal_, &QPlainTextEdit::textChanged, this, [this] {
    if (!loadingJournal_) journalSaved_ = false;
  });
  for (const char* name : {"Command2", "Command5", "Command15"})
    button(name)->setCursor(Qt::ArrowCursor);
  campaigns_->setCursor(Qt::ArrowCursor);
}

void CampaignsScreen::setPicture(const std::string& gamePath) {
  if (gamePath.empty()) return;
  // A picture that cannot be loaded leaves the previous one.
  QPixmap pix = loadPicture(s_.fs, gamePath, this);
  if (!pix.isNull()) background_->setPixmap(pix);
}

void CampaignsScreen::showOnly(std::initializer_list<QWidget*> shown) {
  std::vector<QWidget*> all = {
      campaigns_,   photoFrame_,        photo_,      victories_, medals_, patchesLastCaption_,
      patchesLast_, patchesNowCaption_, patchesNow_, journal_,   margin_, binding_,
      sound_};
  for (auto& [name, b] : buttons_) all.push_back(b);
  for (QWidget* w : all) {
    bool show = std::find(shown.begin(), shown.end(), w) != shown.end();
    w->setVisible(show);
  }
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
  showOnly(
      {campaigns_, button("Command1"), button("Command2"), button("Command3"), button("Command4")});
  notePanel_->hide();
  statusBar_->hide();
}

void CampaignsScreen::listCampaigns() {
  s_.campaignOpen = false;
  enterListMode();
  campaigns_->clear();
  for (const auto& line : bv::listCampaigns(s_)) campaigns_->addItem(qs(line));
}

void CampaignsScreen::enterCampaignMode() {
  mode_ = Mode::Campaign;
  std::vector<const char*> names = {"Command5",  "Command6",  "Command7",  "Command8",
                                    "Command9",  "Command10", "Command11", "Command12",
                                    "Command13", "Command17"};
  showOnly({photoFrame_});
  for (const char* n : names) button(n)->show();
  button("Command11")->move(kDebriefInCampaign);
  button("Command17")->setText("View Background");
  button("Command8")->setEnabled(static_cast<bool>(app_.openModifyCampaign));
  button("Command11")->setEnabled(static_cast<bool>(app_.openDebrief));
  photo_->setVisible(!photo_->pixmap().isNull());
  victories_->setVisible(s_.campaign.victoryCount != 0);
  medals_->setVisible(s_.campaign.medalCount != 0);
}

void CampaignsScreen::enterBackgroundView() {
  mode_ = Mode::Background;
  showOnly({button("Command17")});
  button("Command17")->setText("Restore");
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
  e->accept();
  if (!leavingToMenu_) endProgram();
}

}  // namespace bv
