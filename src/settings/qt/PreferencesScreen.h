#pragma once
// The Preferences screen: the game's rb2sim.ini and campaign.ini and the program's
// own preferences in one window. Opening loads all three; "OK" checks the time
// steps and writes everything; "Cancel" writes nothing. Either shows the main menu
// again; closing the window by its frame ends the program.

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace bv {

struct AppContext;
class GunneryGroup;

class PreferencesScreen : public QWidget {
  Q_OBJECT
 public:
  explicit PreferencesScreen(AppContext& app, QWidget* parent = nullptr);

  // Shows the screen, fills it from the three files and hides the main menu.
  void open();

  QPushButton* okButton() const { return okButton_; }
  QPushButton* cancelButton() const { return cancelButton_; }
  QLineEdit* historyDaysBox() const { return historyDays_; }
  QLineEdit* historyChangesBox() const { return historyChanges_; }

 signals:
  // Closed by its frame rather than by "OK" or "Cancel".
  void endProgram();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  // Each makes its group and places it.
  void buildCampaignGroup();
  void buildBrevantGroup();
  void fill();
  void ok();
  void backToMenu();
  void help(const char* file);

  AppContext& app_;
  QWidget* page_ = nullptr;  // where the controls lie
  bool leaving_ = false;
  // Unreadable at opening: OK leaves the file as it is.
  bool keepSimIni_ = false;
  bool keepCampaignIni_ = false;
  GunneryGroup* gunnery_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;
  QLineEdit* missions_ = nullptr;
  QCheckBox* stepTime_ = nullptr;
  QLineEdit* minStep_ = nullptr;
  QLineEdit* maxStep_ = nullptr;
  QCheckBox* decorations_ = nullptr;
  QCheckBox* promotions_ = nullptr;
  QCheckBox* dateChecks_ = nullptr;
  QCheckBox* noIcon_ = nullptr;
  QCheckBox* crosshairs_ = nullptr;
  QCheckBox* crossIcon_ = nullptr;
  QLineEdit* historyDays_ = nullptr;
  QLineEdit* historyChanges_ = nullptr;
};

}  // namespace bv
