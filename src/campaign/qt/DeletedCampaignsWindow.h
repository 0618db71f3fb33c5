#pragma once
// "Deleted Campaigns": the campaigns the history keeps after they were deleted
// ("Deleted Campaigns": pilot, last campaign date, when deleted), "Bring Back" (also
// Enter or a double-click on a row) into the first free slot at the end of the list,
// "Forget" (asks first) and "Close" (also Escape).

#include <QDialog>
#include <vector>

#include "core/SlotHistory.h"

class QPushButton;
class QTreeWidget;

namespace bv {

struct Session;

class DeletedCampaignsWindow : public QDialog {
  Q_OBJECT
 public:
  explicit DeletedCampaignsWindow(Session& s, QWidget* parent = nullptr);

  QTreeWidget* campaignsView() const { return list_; }
  QPushButton* bringBackButton() const { return bringBack_; }
  QPushButton* forgetButton() const { return forget_; }
  QPushButton* closeButton() const { return close_; }
  // Whether a campaign was brought back while the window was open.
  bool broughtBack() const { return broughtBack_; }

 private:
  void reload();
  const DeletedCampaign* current() const;
  void bringBackCurrent();
  void forgetCurrent();

  Session& s_;
  std::vector<DeletedCampaign> campaigns_;
  QTreeWidget* list_;
  QPushButton* bringBack_;
  QPushButton* forget_;
  QPushButton* close_;
  bool broughtBack_ = false;
};

}  // namespace bv
