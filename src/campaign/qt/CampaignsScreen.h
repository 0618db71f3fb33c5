#pragma once
// The Campaigns screen: the list of the game's campaign slots, one opened campaign
// (summary, photograph, victories, medals), its journal with combat reports, the
// victory notes and the background view. The work is done by the plain operations
// of src/campaign; this class shows their results.
//
// The window holds the background picture (Image1), the summary line (Label1), the
// status bar (Label6) and a stack of two pages: the list (CampaignListPage) and the
// opened campaign (CampaignPage, which shows the journal panel and the background
// view too). The controls' names are listed with each page.

#include <QWidget>
#include <functional>
#include <map>
#include <set>
#include <string>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace bv {

struct AppContext;
struct Session;
class CampaignListPage;
class CampaignPage;

class CampaignsScreen : public QWidget {
  Q_OBJECT
 public:
  enum class Mode { List, Campaign, Journal, Background };

  explicit CampaignsScreen(AppContext& app, QWidget* parent = nullptr);

  // The main menu's way in: campaign.bmp as the picture, shown (the caller then
  // builds the list).
  void openFromMainMenu();
  // List mode with the list built afresh.
  void listCampaigns();

  Mode mode() const { return mode_; }
  QLabel* summaryLine() const { return summary_; }
  CampaignListPage* listPage() const { return list_; }
  CampaignPage* campaignPage() const { return campaign_; }
  // Closing by the window frame ends the program; tests replace this.
  std::function<void()> endProgram;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void connectPages();
  void setPicture(const std::string& gamePath);
  void enterListMode();
  void enterCampaignMode();
  void enterBackgroundView();

  // The list page and the opened campaign (CampaignsActions.cpp).
  void openSelected();
  void openSlot(int slot, bool recordPatches);
  void deleteSelected();
  void duplicateSelected();
  void showCampaignData();
  void nextEvent();
  void requestLeave();
  void updateData();
  void modifyCampaign();
  void missionDebrief();
  void mainMenu();
  void toggleBackground();
  void openJournal();
  void showHistory();
  void showDeletedCampaigns();
  void showHint(QObject* watched);

  AppContext& app_;
  Session& s_;
  Mode mode_ = Mode::List;

  QLabel* background_;
  std::string picture_;  // the game path of the picture shown
  QLabel* summary_;
  QLabel* statusBar_;
  QStackedWidget* pages_;
  CampaignListPage* list_;
  CampaignPage* campaign_;

  // What entering a control does to the status bar: show its hint, or hide it.
  std::map<QObject*, const char*> hints_;
  std::set<QObject*> hiding_;
  bool leavingToMenu_ = false;
  bool squadronCaptionShown_ = false;
};

}  // namespace bv
