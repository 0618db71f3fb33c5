// What the Campaigns screen's buttons do: the list, the opened campaign, its journal and
// background view.

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "campaign/CampaignsTexts.h"
#include "campaign/Journal.h"
#include "campaign/ModifyCampaign.h"
#include "campaign/NextEvent.h"
#include "campaign/SlotOperations.h"
#include "campaign/qt/CampaignListPage.h"
#include "campaign/qt/CampaignPage.h"
#include "campaign/qt/CampaignsScreen.h"
#include "campaign/qt/DeletedCampaignsWindow.h"
#include "campaign/qt/HistoryWindow.h"
#include "campaign/qt/JournalPanel.h"
#include "core/CampaignFile.h"
#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/SlotHistory.h"
#include "core/Slots.h"
#include "core/Text.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/QtPrompter.h"

namespace bv {

void CampaignsScreen::openSelected() {
  s_.campaignOpen = true;
  if (list_->slotCount() == 0) {
    s_.prompter.inform("There are no campaigns to open.");
    return;
  }
  int slot = list_->selectedSlot();
  if (slot == kNoSlot) {
    s_.prompter.inform("Please select a campaign to open.");
    return;
  }
  // False leaves the slot's stored patch list as it is, so the list page can still compare it with
  // the patches in use.
  openSlot(slot, false);
}

// The order counts: file check, mission search, refresh, then the page is filled from the
// refreshed session and the campaign view entered. A file that probes as 0 ends it before the
// refresh.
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
  // Before the refresh names this slot in lastsave.dat: a new log belongs to the
  // campaign the game flew last.
  if (app_.lookForMission) app_.lookForMission();
  if (s_.history) s_.history->opened(slot);
  refreshCampaign(s_, CampaignState::Open);
  if (recordPatches) keepPatchesInUse(s_, slot);
  showCampaignData();
  enterCampaignMode();
}

void CampaignsScreen::showCampaignData() {
  campaign_->showCampaign();
  setPicture(s_.campaign.background);
}

void CampaignsScreen::deleteSelected() {
  int slot = list_->selectedSlot();
  if (slot == kNoSlot) {
    s_.prompter.inform("No campaign selected");
    return;
  }
  if (!s_.prompter.ask("delete selected campaign (including backups and journal)?",
                       "Delete Campaign"))
    return;
  {
    BusyScope busy(s_.prompter);
    // The row count limits the moves: of 5 slots, deleting slot 2 moves 3 to 2 and 4 to 3. Rows
    // are slot numbers, so the list must be rebuilt afterwards.
    deleteCampaign(s_, slot, list_->slotCount());
  }
  listCampaigns();
}

void CampaignsScreen::duplicateSelected() {
  int slot = list_->selectedSlot();
  if (slot == kNoSlot) {
    s_.prompter.inform("Please select a campaign to duplicate");
    return;
  }
  {
    BusyScope busy(s_.prompter);
    // The result is not needed: duplicateCampaign gives its own message on failure, and the list
    // is rebuilt either way.
    duplicateCampaign(s_, slot);
  }
  listCampaigns();
}

void CampaignsScreen::nextEvent() {
  // The prefix picks the free function; a plain nextEvent would name this method. The page is then
  // filled from the session it worked on.
  bv::nextEvent(s_);
  showCampaignData();
  enterCampaignMode();
}

void CampaignsScreen::requestLeave() {
  bv::requestLeave(s_);
  showCampaignData();
}

void CampaignsScreen::updateData() {
  bv::updateData(s_);
  s_.campaignOpen = false;  // what follows an update sees the campaign closed
  showCampaignData();
  enterCampaignMode();
}

void CampaignsScreen::modifyCampaign() {
  // The hook may be unset, and the button then does nothing.
  if (app_.openModifyCampaign) app_.openModifyCampaign(this, summary_);
}

void CampaignsScreen::missionDebrief() {
  s_.campaignOpen = true;
  if (app_.openDebrief) app_.openDebrief(this, true);
}

void CampaignsScreen::mainMenu() {
  s_.campaignOpen = false;
  // Shown before close(), since Qt by default quits when the last visible window closes. The flag
  // is set first too, because close() delivers the close event before it returns.
  if (app_.mainWindow) app_.mainWindow->show();
  leavingToMenu_ = true;
  close();
}

void CampaignsScreen::openJournal() {
  s_.campaignOpen = true;
  // Loaded before anything changes on screen: without a text, the view and mode_ stay as they are.
  auto text = loadSlotText(s_, journalFile(s_.currentSlot));
  if (!text) return;
  mode_ = Mode::Journal;
  campaign_->setView(CampaignPage::View::Journal);
  campaign_->journalPanel()->showText(*text);
  statusBar_->hide();
}

void CampaignsScreen::showHistory() {
  HistoryWindow window(s_, s_.currentSlot, this);
  window.exec();
  if (!window.restored()) return;
  showCampaignData();
  enterCampaignMode();
}

void CampaignsScreen::showDeletedCampaigns() {
  DeletedCampaignsWindow window(s_, this);
  window.exec();
  if (window.broughtBack()) listCampaigns();
}

void CampaignsScreen::toggleBackground() {
  if (mode_ == Mode::Background) {
    statusBar_->hide();
    enterCampaignMode();
    return;
  }
  enterBackgroundView();
  // Reset before the caption is looked for, so a squadron without one does not inherit the flag
  // from an earlier view.
  squadronCaptionShown_ = false;
  std::string caption = joinPath(squadronFolder(s_.squadrons.playerSquadron), "caption.txt");
  if (s_.fs.probe(caption, Probe::KeepEmpty) == 0) return;
  statusBar_->setText(qs(boxTextOf(decodeTextFile(toString(s_.fs.readAll(caption))))));
  statusBar_->show();
  squadronCaptionShown_ = true;
}

// A widget's own hint wins over the other two cases; a widget in none of them leaves the bar
// alone.
void CampaignsScreen::showHint(QObject* watched) {
  if (auto it = hints_.find(watched); it != hints_.end()) {
    statusBar_->setText(it->second);
    statusBar_->show();
  } else if (watched == campaign_->backgroundButton()) {
    // Sets no text: the bar has to hold the caption toggleBackground put there, and the flag tells
    // whether there was one.
    if (mode_ == Mode::Background && squadronCaptionShown_) statusBar_->show();
  } else if (hiding_.count(watched)) {
    statusBar_->hide();
  }
}

bool CampaignsScreen::eventFilter(QObject* watched, QEvent* event) {
  // The hint follows the keyboard's focus as well as the mouse.
  if (event->type() == QEvent::Enter || event->type() == QEvent::FocusIn) showHint(watched);
  // The base class returns false, so the watched widget still gets the event.
  return QWidget::eventFilter(watched, event);
}

}  // namespace bv
