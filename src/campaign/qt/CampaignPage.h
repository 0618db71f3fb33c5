#pragma once
// The Campaigns screen's page of one opened campaign: the photograph (Label2 the
// frame, Picture1), the victories (List2) and medals (List3), "List Campaigns"
// (Command5), "Next Event" (Command6), "Update Data" (Command7), "Modify Campaign"
// (Command8), "Request Leave" (Command9), "Journal" (Command10), "Mission Debrief"
// (Command11), "Help" (Command12), "Main Menu" (Command13), "View Background" /
// "Restore" (Command17), "History" (HistoryButton), "Logbook" (Logbook); the victory note
// panel (Frame1: Text2, "Save" Command18,
// "Close" Command19), opened by double-clicking a victory; and the journal panel.
//
// It shows the campaign itself, the journal over it (only the photo frame and
// "Mission Debrief", moved down, stay), or the background alone (only "Restore").

#include <QPoint>
#include <QWidget>

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace bv {

struct Session;
class JournalPanel;

class CampaignPage : public QWidget {
  Q_OBJECT
 public:
  enum class View { Campaign, Journal, Background };

  CampaignPage(Session& s, QWidget* parent);

  QPushButton* listCampaignsButton() const { return listCampaigns_; }
  QPushButton* nextEventButton() const { return nextEvent_; }
  QPushButton* updateDataButton() const { return updateData_; }
  QPushButton* modifyButton() const { return modify_; }
  QPushButton* requestLeaveButton() const { return requestLeave_; }
  QPushButton* journalButton() const { return journal_; }
  QPushButton* debriefButton() const { return debrief_; }
  QPushButton* logbookButton() const { return logbook_; }
  QPushButton* helpButton() const { return help_; }
  QPushButton* mainMenuButton() const { return mainMenu_; }
  QPushButton* historyButton() const { return history_; }
  QPushButton* backgroundButton() const { return background_; }
  QPushButton* noteCloseButton() const { return noteClose_; }
  JournalPanel* journalPanel() const { return journalPanel_; }

  // modifyOn, debriefOn: whether those screens can be opened.
  void setView(View v, bool modifyOn = true, bool debriefOn = true);
  View view() const { return view_; }
  // The session's campaign: victories, medals, photograph.
  void showCampaign();
  void hideNote();

 private:
  void openVictoryNote(int row);
  void saveVictoryNote();

  Session& s_;
  View view_ = View::Campaign;
  QLabel* photoFrame_;
  QLabel* photo_;
  QListWidget* victories_;
  QListWidget* medals_;
  QPushButton* listCampaigns_;
  QPushButton* nextEvent_;
  QPushButton* updateData_;
  QPushButton* modify_;
  QPushButton* requestLeave_;
  QPushButton* journal_;
  QPushButton* debrief_;
  QPushButton* logbook_;
  QPushButton* help_;
  QPushButton* mainMenu_;
  QPushButton* history_;
  QPushButton* background_;
  QGroupBox* notePanel_;
  QPlainTextEdit* noteText_;
  QPushButton* noteClose_;
  int noteNumber_ = 0;
  JournalPanel* journalPanel_;
};

}  // namespace bv
