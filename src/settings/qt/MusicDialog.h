#pragma once
// The Music Source dialog (modal): replaces the game's six menu music files with
// the set of one nationality's folder, or restores the game's own from the backup.
// Only the folders that hold a sound file can be chosen.

#include <QDialog>
#include <array>

class QRadioButton;

namespace bv {

struct AppContext;

class MusicDialog : public QDialog {
  Q_OBJECT
 public:
  explicit MusicDialog(AppContext& app, QWidget* parent = nullptr);

 private:
  void ok();

  AppContext& app_;
  std::array<QRadioButton*, 5> options_{};
};

}  // namespace bv
