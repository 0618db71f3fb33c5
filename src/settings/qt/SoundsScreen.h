#pragma once
// The Simulator Sound Files screen: one box per sound of sounds.txt, ticked =
// muted. Every tick and clearing changes ..\data\simpatch at once and is written
// to sounds.txt with it; "Main Menu" writes it again (and stays while it cannot),
// and closing the window any other way writes it and ends the program.

#include <QWidget>
#include <vector>

#include "core/GameFs.h"
#include "settings/SoundList.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace bv {

struct AppContext;

class SoundsScreen : public QWidget {
  Q_OBJECT
 public:
  explicit SoundsScreen(AppContext& app, QWidget* parent = nullptr);

  // Shows the screen, fills the boxes from sounds.txt (copying blank.wav again for
  // every muted sound) and hides the main menu.
  void open();
  QPushButton* mainMenuButton() const { return mainMenuButton_; }

 signals:
  void endProgram();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void fill();
  void boxToggled(std::size_t i, bool on);
  // Shows the box's state without muting or un-muting anything.
  void setQuietly(std::size_t i, bool on);
  void clearAll();
  void showFileName(QObject* over);
  void backToMenu();
  FsResult saveMarks();
  void saveMarksQuietly();

  AppContext& app_;
  bool leaving_ = false;
  bool filling_ = false;
  // sounds.txt could not be read: "Main Menu" leaves it as it is.
  bool keepSoundsFile_ = false;
  std::vector<std::string> fillFailures_;
  QWidget* frame_;
  QPushButton* mainMenuButton_;
  QLabel* fileName_;
  std::vector<QCheckBox*> boxes_;
  std::vector<std::string> names_;
};

}  // namespace bv
