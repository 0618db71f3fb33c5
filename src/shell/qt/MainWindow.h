#pragma once
// The main window: the main menu of bv11. Its buttons for other areas start
// disabled; each area's wiring enables and connects its own through the accessors.
//
// Controls: Command1 "Campaigns", Command2 "Set Game Date", Command3 "Preferences",
// Command4 "Patches and Files", Command5 "Fly Now Debrief", Command6 "Exit Program",
// Command7 "In-Sim Sounds", Command8 "View Squadrons", Command9 "Shell Music",
// Command11 "Help", Logbook "Logbook"; Label1 the title, Picture1 the background.

#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;

namespace bv {

class PictureReadAhead;

struct AppContext;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(AppContext& app, QWidget* parent = nullptr);
  ~MainWindow() override;

  QPushButton* campaignsButton() const { return campaigns_; }
  QPushButton* setGameDateButton() const { return setGameDate_; }
  QPushButton* preferencesButton() const { return preferences_; }
  QPushButton* patchesButton() const { return patches_; }
  QPushButton* flyNowDebriefButton() const { return flyNowDebrief_; }
  QPushButton* exitButton() const { return exit_; }
  QPushButton* inSimSoundsButton() const { return inSimSounds_; }
  QPushButton* viewSquadronsButton() const { return viewSquadrons_; }
  QPushButton* shellMusicButton() const { return shellMusic_; }
  QPushButton* helpButton() const { return help_; }
  QPushButton* logbookButton() const { return logbook_; }

  void loadBackground();

 signals:
  void helpShown();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void showMainHelp();

  AppContext& app_;
  // The background for the first showing, read while the menu is made.
  std::unique_ptr<PictureReadAhead> backgroundAhead_;
  QLabel* background_;
  QPushButton* campaigns_;
  QPushButton* setGameDate_;
  QPushButton* preferences_;
  QPushButton* patches_;
  QPushButton* flyNowDebrief_;
  QPushButton* exit_;
  QPushButton* inSimSounds_;
  QPushButton* viewSquadrons_;
  QPushButton* shellMusic_;
  QPushButton* help_;
  QPushButton* logbook_;
};

}  // namespace bv
