#pragma once
// The Campaigns screen's list page: the game's campaign slots (List1), "Open"
// (Command1), "Duplicate" (Command2), "Delete" (Command3), "Main Menu" (Command4),
// "Deleted Campaigns" (DeletedCampaignsButton),
// and, once a slot is clicked, its patches last in use (Label3, List4) beside the
// patches in use now (Label4, List5), and where they differ "Use These Patches"
// (UsePatchesButton), which switches to the patches the campaign last used.

#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace bv {

struct Session;

class CampaignListPage : public QWidget {
  Q_OBJECT
 public:
  CampaignListPage(Session& s, QWidget* parent);

  QListWidget* campaignList() const { return campaigns_; }
  QPushButton* openButton() const { return open_; }
  QPushButton* duplicateButton() const { return duplicate_; }
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* mainMenuButton() const { return mainMenu_; }
  QPushButton* deletedCampaignsButton() const { return deleted_; }
  QPushButton* usePatchesButton() const { return usePatches_; }

  // The slots' lines afresh, the patch lists hidden until a slot is clicked.
  void showCampaigns(const std::vector<std::string>& lines);
  void hidePatchLists();
  // The selected slot, or kNoSlot.
  int selectedSlot() const;
  int slotCount() const;

 private:
  void slotClicked();
  void setPatchListsVisible(bool visible);
  void fillPatchLists(int slot);
  void useLastPatches();

  Session& s_;
  QListWidget* campaigns_;
  QPushButton* open_;
  QPushButton* duplicate_;
  QPushButton* delete_;
  QPushButton* mainMenu_;
  QPushButton* deleted_;
  QLabel* patchesLastCaption_;
  QListWidget* patchesLast_;
  QLabel* patchesNowCaption_;
  QListWidget* patchesNow_;
  QPushButton* usePatches_;
};

// A list of the Campaigns screen's kind: single selection, the screen's small font.
QListWidget* campaignsList(QWidget* parent, const char* name, QRect at, const char* accessibleName);
// One of the screen's left-column buttons.
QPushButton* campaignsButton(QWidget* parent, const char* name, int y, const char* caption);
// The list's lines replaced by these.
void fillList(QListWidget* list, const std::vector<std::string>& lines);

}  // namespace bv
