/*
 * Lists the deleted campaigns held by the session's history and lets the user restore or forget
 * the current one. campaigns_ and the tree are rebuilt together by reload(), so row i of the tree
 * stands for campaigns_[i]; sorting the tree alone would make the actions hit the wrong campaign.
 * Both actions fetch their campaign through current(), and broughtBack_ stays set once a restore
 * has succeeded.
 */
#include "campaign/qt/DeletedCampaignsWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "campaign/History.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/QtPrompter.h"

namespace bv {

DeletedCampaignsWindow::DeletedCampaignsWindow(Session& s, QWidget* parent) : QDialog(parent), s_(s) {
  setObjectName("DeletedCampaignsWindow");
  setWindowTitle(kDeletedCampaignsTitle);
  list_ = new QTreeWidget(this);
  list_->setObjectName("DeletedCampaigns");
  list_->setAccessibleName("Deleted Campaigns");
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setAllColumnsShowFocus(true);
  list_->setHeaderLabels({"Pilot", "Last campaign date", "Deleted"});

  bringBack_ = new QPushButton("Bring Back", this);
  bringBack_->setObjectName("BringBackButton");
  forget_ = new QPushButton("Forget", this);
  forget_->setObjectName("ForgetButton");
  close_ = new QPushButton("Close", this);
  close_->setObjectName("CloseButton");
  // Push buttons in a QDialog are auto-default, so Enter in the list would also click one of them;
  // with that off, Enter only activates the row.
  for (QPushButton* b : {bringBack_, forget_, close_}) b->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(bringBack_);
  buttons->addWidget(forget_);
  buttons->addStretch(1);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  QFontMetrics fm(font());
  resize(fm.horizontalAdvance('x') * 80, fm.height() * 18);

  connect(bringBack_, &QPushButton::clicked, this, &DeletedCampaignsWindow::bringBackCurrent);
  connect(list_, &QTreeWidget::itemActivated, this, &DeletedCampaignsWindow::bringBackCurrent);
  connect(forget_, &QPushButton::clicked, this, &DeletedCampaignsWindow::forgetCurrent);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  setLeavingButtons(this, {close_});
  giveAccessKeys(this);
  reload();
}

void DeletedCampaignsWindow::reload() {
  // A session without a history gives an empty list, which disables both actions below.
  campaigns_ = s_.history ? s_.history->deletedCampaigns() : std::vector<DeletedCampaign>{};
  list_->clear();
  for (const auto& c : campaigns_)
    list_->addTopLevelItem(new QTreeWidgetItem({qs(c.pilot), qs(c.lastDate), qs(whenText(c.deletedAt))}));
  for (int col = 0; col < 3; ++col) list_->resizeColumnToContents(col);
  if (!campaigns_.empty()) list_->setCurrentItem(list_->topLevelItem(0));
  bringBack_->setEnabled(!campaigns_.empty());
  forget_->setEnabled(!campaigns_.empty());
  list_->setFocus();
}

// The pointer leads into campaigns_ and is dead after the next reload(), so callers must finish
// with it first. With no current item the index is -1, and the user is told to choose.
const DeletedCampaign* DeletedCampaignsWindow::current() const {
  int row = list_->indexOfTopLevelItem(list_->currentItem());
  if (row < 0 || row >= static_cast<int>(campaigns_.size())) {
    s_.prompter.inform("Please choose a deleted campaign.", kDeletedCampaignsTitle);
    return nullptr;
  }
  return &campaigns_[static_cast<std::size_t>(row)];
}

void DeletedCampaignsWindow::bringBackCurrent() {
  const DeletedCampaign* c = current();
  if (!c) return;
  if (auto slot = bringBack(s_, *c)) {
    broughtBack_ = true;
    // Slots count from 0 but are shown from 1: slot 3 is announced as campaign 4. The pilot's name
    // is read here, before reload() replaces the vector c points into.
    s_.prompter.inform("The campaign of " + c->pilot + " is back, as campaign " + std::to_string(*slot + 1) + ".",
                       kDeletedCampaignsTitle);
  }
  // Runs after a failed restore too, so the list is read afresh from the history either way.
  reload();
}

void DeletedCampaignsWindow::forgetCurrent() {
  const DeletedCampaign* c = current();
  // When forgetCampaign returns false, the list and its current row stay as they are.
  if (c && forgetCampaign(s_, *c)) reload();
}

}  // namespace bv
