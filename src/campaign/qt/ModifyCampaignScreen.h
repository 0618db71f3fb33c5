#pragma once
// The Modify Campaign screen: edits of the opened campaign that the game does not
// offer (date, hour, enlistment date), restoring the campaign saved before the last
// mission, deleting the assigned mission, and the roster of the campaign's other
// pilots. It stands in for the Campaigns screen while shown and hands the summary
// line back when "Campaign Menu" returns there.
//
// Controls: Command1 "Change Date", Command2 "Change Hour", Command3 "Enlistment
// Date", Command4 "Restore Last Pilot", Command5 "Update Data", Command6 "Delete
// Mission", Command7 "View Pilots", Command8 "Help", Command9 "Campaign Menu";
// Label1 the summary line, List1 the roster, List2 the victories and List3 the
// medals of the pilot clicked, Picture1 that pilot's photograph, Label2 the status bar.

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

#include "campaign/ModifyCampaign.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace bv {

struct AppContext;
class ChangeDateDialog;

class ModifyCampaignScreen : public QWidget {
  Q_OBJECT
 public:
  // campaignsScreen: shown again by "Campaign Menu"; campaignsSummary: its summary
  // line, which gets this screen's summary text on the way back.
  ModifyCampaignScreen(AppContext& app, QWidget* campaignsScreen, QLabel* campaignsSummary);

  QLabel* summaryLine() const { return summary_; }
  QPushButton* campaignMenuButton() const { return campaignMenuButton_; }
  // The open Change Current Date dialog, if any.
  ChangeDateDialog* dateDialog() const;
  // Closing by the window frame ends the program; tests replace this.
  std::function<void()> endProgram;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QPushButton* addButton(const char* name, const char* caption, int y);
  void changeDate();
  void changeHour();
  void enlistmentDate();
  void viewPilots();
  void showPilot(int row);
  void editPilot(int row);
  void campaignMenu();
  void describeButtons();

  AppContext& app_;
  QPointer<QWidget> campaigns_;
  QPointer<QLabel> campaignsSummary_;
  QPixmap background_;
  QLabel* summary_;
  QLabel* statusBar_;
  QPushButton* campaignMenuButton_;
  QListWidget* roster_;
  QListWidget* victories_;
  QListWidget* medals_;
  QLabel* photo_;
  QPointer<ChangeDateDialog> dateDialog_;
  // What entering a button does to the status bar: a hint, or hide it (no entry:
  // leave it as it is).
  std::map<QObject*, std::optional<ModifyHint>> hover_;
  bool leavingToMenu_ = false;
};

// Opens the screen for the campaign the Campaigns screen has open, hiding that screen.
ModifyCampaignScreen* openModifyCampaign(AppContext& app, QWidget* campaignsScreen,
                                         QLabel* campaignsSummary);

}  // namespace bv
