/*
 * Lays out one campaign's page and switches it between the campaign, the journal and the bare
 * background. showCampaign copies the session's victories, medals and photograph into the widgets,
 * while setView decides from the view and the session's counts what may be seen, so the session
 * must hold the campaign before setView runs. Choosing a victory loads its note into a panel, and
 * noteNumber_ carries its number from opening to saving.
 */
#include "campaign/qt/CampaignPage.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "campaign/Journal.h"
#include "campaign/qt/CampaignListPage.h"
#include "campaign/qt/JournalPanel.h"
#include "core/GameFs.h"
#include "core/Session.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/Pictures.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/Widgets.h"

namespace bv {

namespace {
constexpr int kButtonWidth = 121, kButtonHeight = 25;
constexpr const char* kViewBackground = "View &Background";
// "Mission Debrief" moves down in the journal, where "Main Menu" is hidden.
constexpr QPoint kDebriefInCampaign{8, 224}, kDebriefInJournal{8, 288};
}  // namespace

CampaignPage::CampaignPage(Session& s, QWidget* parent) : QWidget(parent), s_(s) {
  setObjectName("campaignPage");
  photoFrame_ = child<QLabel>(this, "Label2", {536, 32, 97, 105});
  photoFrame_->setFrameStyle(QFrame::Box | QFrame::Plain);
  photoFrame_->setLineWidth(1);
  photoFrame_->setStyleSheet("background: rgb(60, 48, 36); color: black;");
  photoFrame_->setCursor(Qt::ArrowCursor);
  // Lies one pixel inside the frame on each side: 536 + 1 = 537 across, 97 - 2 = 95 wide. The
  // picture is stretched to fill it.
  photo_ = child<QLabel>(this, "Picture1", {537, 33, 95, 103});
  photo_->setScaledContents(true);
  victories_ = campaignsList(this, "List2", {336, 32, 193, 106}, "Victories");
  medals_ = campaignsList(this, "List3", {336, 144, 297, 67}, "Medals");

  listCampaigns_ = campaignsButton(this, "Command5", 32, "List Campaigns");
  listCampaigns_->setCursor(Qt::ArrowCursor);
  nextEvent_ = campaignsButton(this, "Command6", 64, "Next Event");
  updateData_ = campaignsButton(this, "Command7", 96, "Update Data");
  modify_ = campaignsButton(this, "Command8", 128, "Modify Campaign");
  requestLeave_ = campaignsButton(this, "Command9", 160, "Request Leave");
  journal_ = campaignsButton(this, "Command10", 192, "Journal");
  debrief_ = campaignsButton(this, "Command11", kDebriefInCampaign.y(), "Mission Debrief");
  help_ = campaignsButton(this, "Command12", 256, "Help");
  mainMenu_ = campaignsButton(this, "Command13", 288, "Main Menu");
  history_ = campaignsButton(this, "HistoryButton", 320, "History");
  logbook_ = campaignsButton(this, "Logbook", 352, "Logbook");
  background_ = campaignsButton(this, "Command17", 416, kViewBackground);

  // The journal lies over the photo frame; "Mission Debrief" stays usable over it.
  journalPanel_ = new JournalPanel(s_, this);
  // The parent must exist and have its size by now, because the panel takes its size from it here.
  journalPanel_->setGeometry(0, 0, parent->width(), parent->height());
  journalPanel_->hide();

  notePanel_ = child<QGroupBox>(this, "Frame1", {144, 224, 489, 209});
  notePanel_->setStyleSheet(
      "QGroupBox { background: rgb(244, 233, 200); border: 1px solid black; margin-top: 0; }"
      "QGroupBox::title { subcontrol-origin: padding; left: 8px; top: 4px; color: black; }");
  noteText_ = child<QPlainTextEdit>(notePanel_, "Text2", {8, 24, 457, 145});
  noteText_->setAccessibleName("Victory note");
  noteText_->setFont(QFont("Courier New", 10, QFont::Normal));
  noteText_->setStyleSheet("QPlainTextEdit { background: white; color: black; }");
  auto* noteSave = child<QPushButton>(notePanel_, "Command18", {200, 176, kButtonWidth, kButtonHeight}, "Save");
  noteClose_ = child<QPushButton>(notePanel_, "Command19", {328, 176, kButtonWidth, kButtonHeight}, "Close");
  notePanel_->hide();

  connect(noteSave, &QPushButton::clicked, this, &CampaignPage::saveVictoryNote);
  connect(noteClose_, &QPushButton::clicked, notePanel_, &QWidget::hide);
  onItemChosen(victories_, [this](QListWidgetItem* item) { openVictoryNote(victories_->row(item)); });
}

void CampaignPage::setView(View v, bool modifyOn, bool debriefOn) {
  view_ = v;
  const bool campaign = v == View::Campaign;
  for (QWidget* w : std::initializer_list<QWidget*>{listCampaigns_, nextEvent_, updateData_, modify_, requestLeave_,
                                                    journal_, help_, mainMenu_, history_, logbook_})
    w->setVisible(campaign);
  photoFrame_->setVisible(v != View::Background);
  photo_->setVisible(campaign && !photo_->pixmap().isNull());
  victories_->setVisible(campaign && s_.campaign.victoryCount != 0);
  medals_->setVisible(campaign && s_.campaign.medalCount != 0);
  background_->setVisible(v != View::Journal);
  background_->setText(v == View::Background ? "&Restore" : kViewBackground);
  debrief_->setVisible(v != View::Background);
  debrief_->move(v == View::Journal ? kDebriefInJournal : kDebriefInCampaign);
  journalPanel_->setVisible(v == View::Journal);
  // The journal panel covers the page, so the button has to be lifted above it to stay clickable.
  if (v == View::Journal) debrief_->raise();
  // The note panel, once opened, stays until its "Close" or the list.
  notePanel_->raise();
  // The two flags count only for the campaign view. A call for another view may leave them at
  // their default of true, which must not enable a button disabled earlier.
  if (campaign) {
    modify_->setEnabled(modifyOn);
    debrief_->setEnabled(debriefOn);
  }
}

void CampaignPage::showCampaign() {
  fillList(victories_, s_.campaign.victoryLines);
  fillList(medals_, s_.campaign.medalLines);
  // Cleared first so that a campaign whose photograph is absent or cannot be loaded does not keep
  // the previous picture.
  photo_->clear();
  const std::string& photo = s_.campaign.photoPath;
  if (!photo.empty() && s_.fs.length(photo) != 0) {
    QPixmap pix = pictureFile(qs(s_.fs.nativePath(photo)));
    if (!pix.isNull()) photo_->setPixmap(pix);
  }
  // In the other views the photograph stays hidden, and setView shows it on the way back.
  if (view_ == View::Campaign) photo_->setVisible(!photo_->pixmap().isNull());
}

void CampaignPage::hideNote() { notePanel_->hide(); }

void CampaignPage::openVictoryNote(int row) {
  // QListWidget::row gives -1 for an item not in the list. Notes are numbered from 1, so row 0
  // opens note 1 and row 2 note 3.
  if (row < 0) return;
  int n = row + 1;
  auto text = loadSlotText(s_, victoryNoteFile(s_.currentSlot, n));
  // Leaves before noteNumber_ changes, so a panel already open keeps its text and number together.
  if (!text) return;
  noteNumber_ = n;
  noteText_->setPlainText(qs(*text));
  // The victory's line goes in last, so a percent sign and digit inside it are not taken for a
  // place marker.
  notePanel_->setTitle(QString("Victory No. %1: %2").arg(n).arg(victories_->item(row)->text()));
  notePanel_->show();
  notePanel_->raise();
}

void CampaignPage::saveVictoryNote() {
  // The slot is read now, not when the note was opened, so the panel must be closed before the
  // current slot changes. The bv:: prefix reaches the free function; without it the name would
  // mean this method.
  bv::saveVictoryNote(s_, s_.currentSlot, noteNumber_, us(noteText_->toPlainText()));
}

}  // namespace bv
