// The Campaigns screen's list mode, the opened campaign and the background view.

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "campaign/CampaignsTexts.h"
#include "campaign/Journal.h"
#include "campaign/NextEvent.h"
#include "campaign/SlotOperations.h"
#include "campaign/qt/CampaignsScreen.h"
#include "core/CampaignFile.h"
#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Slots.h"
#include "core/Text.h"
#include "shell/qt/AppContext.h"
#include "shell/qt/MainWindow.h"
#include "shell/qt/QtPrompter.h"

namespace bv {

namespace {
void fill(QListWidget* list, const std::vector<std::string>& lines) {
  list->clear();
  for (const auto& l : lines) list->addItem(qs(l));
}
}  // namespace

int CampaignsScreen::selectedSlot() const {
  for (int i = 0; i < campaigns_->count(); ++i)
    if (campaigns_->item(i)->isSelected()) return i;
  return kNoSlot;
}

void CampaignsScreen::slotClicked() {
  int slot = selectedSlot();
  if (slot == kNoSlot || mode_ != Mode::List) return;
  for (QWidget* w : std::initializer_list<QWidget*>{patchesLastCaption_, patchesLast_,
                                                    patchesNowCaption_, patchesNow_})
    w->show();
  s_.currentSlot = slot;
  fill(patchesLast_, readPatchList(s_.fs, slotPatchList(slot)));
  fill(patchesNow_, readPatchList(s_.fs, kPatchesInUse));
}

void CampaignsScreen::openSelected() {
  s_.campaignOpen = true;
  if (campaigns_->count() == 0) {
    s_.prompter.inform("There are no campaigns to open.");
    return;
  }
  int slot = selectedSlot();
  if (slot == kNoSlot) {
    s_.prompter.inform("Please select a campaign to open.");
    return;
  }
  openSlot(slot, false);
}

void CampaignsScreen::openSlot(int slot, bool recordPatches) {
  s_.campaignOpen = true;
  s_.currentSlot = slot;
  std::string file = slotNames(slot).campaignFile;
  if (s_.fs.probe(file) == 0) {
    // Deleted or emptied behind the program's back since the list was built.
    s_.prompter.inform("The campaign file " + s_.fs.nativePath(file) + " is missing or empty.");
    listCampaigns();
    return;
  }
  refreshCampaign(s_, CampaignState::Open);
  if (recordPatches) keepPatchesInUse(s_, slot);
  showCampaignData();
  enterCampaignMode();
}

void CampaignsScreen::showCampaignData() {
  fill(victories_, s_.campaign.victoryLines);
  fill(medals_, s_.campaign.medalLines);
  photo_->clear();
  const std::string& photo = s_.campaign.photoPath;
  if (!photo.empty() && s_.fs.length(photo) != 0) {
    QPixmap pix(qs(s_.fs.nativePath(photo)));
    if (!pix.isNull()) photo_->setPixmap(pix);
  }
  if (mode_ == Mode::Campaign) photo_->setVisible(!photo_->pixmap().isNull());
  setPicture(s_.campaign.background);
}

void CampaignsScreen::deleteSelected() {
  int slot = selectedSlot();
  if (slot == kNoSlot) {
    s_.prompter.inform("No campaign selected");
    return;
  }
  if (!s_.prompter.ask("delete selected campaign (including backups and journal)?",
                       "Delete Campaign"))
    return;
  {
    BusyScope busy(s_.prompter);
    deleteCampaign(s_, slot, campaigns_->count());
  }
  listCampaigns();
}

void CampaignsScreen::duplicateSelected() {
  int slot = selectedSlot();
  if (slot == kNoSlot) {
    s_.prompter.inform("Please select a campaign to duplicate");
    return;
  }
  {
    BusyScope busy(s_.prompter);
    duplicateCampaign(s_, slot);
  }
  listCampaigns();
}

void CampaignsScreen::nextEvent() {
  bv::nextEvent(s_);
  showCampaignData();
  enterCampaignMode();
}

void CampaignsScreen::requestLeave() {
  bv::requestLeave(s_);
  showCampaignData();
}

void CampaignsScreen::updateData() {
  refreshCampaign(s_, CampaignState::Open);
  s_.campaignOpen = false;  // what follows an update sees the campaign closed
  showCampaignData();
  enterCampaignMode();
}

void CampaignsScreen::modifyCampaign() {
  if (app_.openModifyCampaign) app_.openModifyCampaign(this, summary_);
}

void CampaignsScreen::missionDebrief() {
  s_.campaignOpen = true;
  if (app_.openDebrief) app_.openDebrief(this, true);
}

void CampaignsScreen::mainMenu() {
  s_.campaignOpen = false;
  if (app_.mainWindow) app_.mainWindow->show();
  leavingToMenu_ = true;
  close();
}

void CampaignsScreen::toggleBackground() {
  if (mode_ == Mode::Background) {
    statusBar_->hide();
    enterCampaignMode();
    return;
  }
  enterBackgroundView();
  squadronCaptionShown_ = false;
  std::string caption = joinPath(squadronFolder(s_.squadrons.playerSquadron), "caption.txt");
  if (s_.fs.probe(caption, Probe::KeepEmpty) == 0) return;
  statusBar_->setText(qs(boxTextOf(decodeTextFile(toString(s_.fs.readAll(caption))))));
  statusBar_->show();
  squadronCaptionShown_ = true;
}

void CampaignsScreen::showHint(QObject* watched) {
  static const std::map<std::string, const char*> kHints = {
      {"Command11", kHintMissionDebrief},
      {"Command6", kHintNextEvent},
      {"Command7", kHintUpdateData},
      {"Command9", kHintRequestLeave},
  };
  static const char* const kHiding[] = {"Command8",  "Command14", "Command5",
                                        "Command10", "Command13", "Command12"};
  std::string name = watched->objectName().toStdString();
  if (auto it = kHints.find(name); it != kHints.end()) {
    statusBar_->setText(it->second);
    statusBar_->show();
  } else if (name == "Command17") {
    if (mode_ == Mode::Background && squadronCaptionShown_) statusBar_->show();
  } else if (watched == background_ || watched == journal_ || watched == journal_->viewport() ||
             std::find(std::begin(kHiding), std::end(kHiding), name) != std::end(kHiding)) {
    statusBar_->hide();
  }
}

bool CampaignsScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) showHint(watched);
  if (watched == journal_ && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    journalKey(k->key(), k->text());
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace bv
