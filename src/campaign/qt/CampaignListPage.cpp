/*
 * Builds the page that lists the campaign slots and, for the selected one, sets its stored patch
 * list beside the patches in use. A row's index is its slot number throughout, so the lines given
 * to showCampaigns must be in slot order without gaps. A change of selection stores the slot in
 * the session and reads both patch files afresh. Apart from the patch switch, the buttons are only
 * built here; their clicks are not connected.
 */
#include "campaign/qt/CampaignListPage.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "campaign/SlotOperations.h"
#include "core/Session.h"
#include "core/Slots.h"
#include "patches/PatchSwitch.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/Widgets.h"

namespace bv {

namespace {
constexpr int kButtonWidth = 121, kButtonHeight = 25;
}  // namespace

// Clearing also drops the selection, which on the campaigns list can run slotClicked; it finds no
// selected row and returns.
void fillList(QListWidget* list, const std::vector<std::string>& lines) {
  list->clear();
  for (const auto& l : lines) list->addItem(qs(l));
}

QListWidget* campaignsList(QWidget* parent, const char* name, QRect at, const char* accessibleName) {
  auto* l = child<QListWidget>(parent, name, at);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  l->setFont(QFont("Arial", 8, QFont::Normal));
  l->setAccessibleName(accessibleName);
  return l;
}

QPushButton* campaignsButton(QWidget* parent, const char* name, int y, const char* caption) {
  return child<QPushButton>(parent, name, {8, y, kButtonWidth, kButtonHeight}, caption);
}

CampaignListPage::CampaignListPage(Session& s, QWidget* parent) : QWidget(parent), s_(s) {
  setObjectName("listPage");
  open_ = campaignsButton(this, "Command1", 32, "Open");
  duplicate_ = campaignsButton(this, "Command2", 64, "Duplicate");
  delete_ = campaignsButton(this, "Command3", 96, "Delete");
  mainMenu_ = campaignsButton(this, "Command4", 128, "Main Menu");
  deleted_ = campaignsButton(this, "DeletedCampaignsButton", 160, "Deleted Campaigns");
  duplicate_->setCursor(Qt::ArrowCursor);

  campaigns_ = campaignsList(this, "List1", {144, 32, 489, 178}, "Campaigns");
  campaigns_->setFont(QFont("Arial", 9, QFont::Normal));
  campaigns_->setCursor(Qt::ArrowCursor);

  auto caption = [this](const char* name, const char* text, int x, int y) {
    auto* l = child<QLabel>(this, name, {x, y, 0, 0}, text);
    l->setStyleSheet("color: black; background: rgb(244, 233, 200); padding: 0 2px;");
    // Comes after the style sheet so that the side padding counts in the size; the label starts at
    // 0 by 0.
    l->adjustSize();
    return l;
  };
  patchesLastCaption_ = caption("Label3", "Patches last in use", 144, 248);
  patchesLast_ = campaignsList(this, "List4", {144, 264, 137, 146}, "Patches last in use");
  patchesNowCaption_ = caption("Label4", "Patches currently in use", 320, 248);
  patchesNow_ = campaignsList(this, "List5", {320, 264, 137, 146}, "Patches currently in use");
  usePatches_ = child<QPushButton>(this, "UsePatchesButton", {472, 264, 150, kButtonHeight}, "Use These Patches");
  usePatches_->setToolTip("Removes and adds patches so that those in use are the ones this campaign last used");
  connect(usePatches_, &QPushButton::clicked, this, &CampaignListPage::useLastPatches);
  hidePatchLists();

  // Tab into the list selects the slot it marks, so Open, Duplicate and Delete take it.
  selectCurrentItem(campaigns_);
  connect(campaigns_, &QListWidget::itemSelectionChanged, this, &CampaignListPage::slotClicked);
}

void CampaignListPage::showCampaigns(const std::vector<std::string>& lines) {
  hidePatchLists();
  fillList(campaigns_, lines);
}

void CampaignListPage::hidePatchLists() { setPatchListsVisible(false); }

void CampaignListPage::setPatchListsVisible(bool visible) {
  for (QWidget* w : std::initializer_list<QWidget*>{patchesLastCaption_, patchesLast_, patchesNowCaption_,
                                                    patchesNow_})
    w->setVisible(visible);
  // Showing the button is left to fillPatchLists, which compares the two lists.
  if (!visible) usePatches_->setVisible(false);
}

void CampaignListPage::fillPatchLists(int slot) {
  // A slot without a stored list reads as an empty one. The comparison below minds order too: A, B
  // against B, A counts as different and offers the button.
  auto last = readPatchList(s_.fs, slotPatchList(slot)), now = readPatchList(s_.fs, kPatchesInUse);
  fillList(patchesLast_, last);
  fillList(patchesNow_, now);
  // Offered only where the two differ.
  usePatches_->setVisible(last != now);
}

void CampaignListPage::useLastPatches() {
  int slot = selectedSlot();
  if (slot == kNoSlot) return;
  // Both lists come from the files, not from the widgets, which may be older. Refilling afterwards
  // hides the button once the lists match and keeps it while they still differ.
  std::vector<std::string> inUse = readPatchList(s_.fs, kPatchesInUse);
  usePatches(s_, inUse, readPatchList(s_.fs, slotPatchList(slot)));
  fillPatchLists(slot);
}

int CampaignListPage::selectedSlot() const {
  // Goes by the selection and not the current row, since Qt can have a current item that is not
  // selected.
  for (int i = 0; i < campaigns_->count(); ++i)
    if (campaigns_->item(i)->isSelected()) return i;
  return kNoSlot;
}

int CampaignListPage::slotCount() const { return campaigns_->count(); }

void CampaignListPage::slotClicked() {
  int slot = selectedSlot();
  // Only while the page is shown: the list is rebuilt behind it too.
  if (slot == kNoSlot || !isVisibleTo(window())) return;
  setPatchListsVisible(true);
  // Selecting is enough to make this the session's current slot; the campaign need not be opened.
  s_.currentSlot = slot;
  fillPatchLists(slot);
}

}  // namespace bv
