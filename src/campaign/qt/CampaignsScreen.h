#pragma once
// The Campaigns screen: the list of the game's campaign slots, one opened campaign
// (summary, photograph, victories, medals), its journal with combat reports, the
// victory notes and the background view. The work is done by the plain operations
// of src/campaign; this class shows their results.
//
// Controls: Command1 "Open", Command2 "Duplicate", Command3 "Delete", Command4 "Main
// Menu" (list mode), Command5 "List Campaigns", Command6 "Next Event", Command7
// "Update Data", Command8 "Modify Campaign", Command9 "Request Leave", Command10
// "Journal", Command11 "Mission Debrief", Command12 "Help", Command13 "Main Menu",
// Command14 "Append Report", Command15 "Save", Command16 "Close", Command17 "View
// Background" / "Restore"; Label1 the summary line, Label2 the photo frame, Label3 and
// Label4 the patch list captions, Label5 the journal margin, Label6 the status bar;
// List1 the campaigns, List2 the victories, List3 the medals, List4 the patches last
// in use, List5 the patches in use now; Picture1 the photograph, Picture2 the
// notebook binding, Image1 the background; Text1 the journal, Check1 "Sound";
// Frame1 the victory note panel with Text2, Command18 "Save" and Command19 "Close".

#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace bv {

struct AppContext;
struct Session;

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
  // Closing by the window frame ends the program; tests replace this.
  std::function<void()> endProgram;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Layout (CampaignsScreen.cpp).
  QPushButton* addButton(const char* name, const char* caption, int x, int y);
  QListWidget* addList(const char* name, QRect r);
  void connectButtons();
  void setPicture(const std::string& gamePath);
  void showOnly(std::initializer_list<QWidget*> shown);
  void enterListMode();
  void enterCampaignMode();
  void enterBackgroundView();

  // List mode and the opened campaign (CampaignsActions.cpp).
  int selectedSlot() const;
  void slotClicked();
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
  void showHint(QObject* watched);

  // Journal and victory notes (CampaignsJournal.cpp).
  void openJournal();
  void journalKey(int key, const QString& text);
  void saveJournal();
  void closeJournal();
  void appendReport();
  void openVictoryNote(int row);
  void saveVictoryNote();

  // "Mission Debrief" moves down in journal mode, where "Main Menu" is hidden.
  static constexpr QPoint kDebriefInCampaign{8, 224}, kDebriefInJournal{8, 288};

  AppContext& app_;
  Session& s_;
  Mode mode_ = Mode::List;

  QLabel* background_;
  QLabel* summary_;
  std::map<std::string, QPushButton*> buttons_;
  QPushButton* button(const char* name) const { return buttons_.at(name); }
  QListWidget* campaigns_;
  QLabel* photoFrame_;
  QLabel* photo_;
  QListWidget* victories_;
  QListWidget* medals_;
  QLabel* patchesLastCaption_;
  QListWidget* patchesLast_;
  QLabel* patchesNowCaption_;
  QListWidget* patchesNow_;
  QPlainTextEdit* journal_;
  QLabel* margin_;
  QLabel* binding_;
  QCheckBox* sound_;
  QLabel* statusBar_;
  QGroupBox* notePanel_;
  QPlainTextEdit* noteText_;
  int noteNumber_ = 0;

  bool leavingToMenu_ = false;
  bool journalSaved_ = true;
  bool loadingJournal_ = false;
  bool squadronCaptionShown_ = false;
};

}  // namespace bv
