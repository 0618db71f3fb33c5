#pragma once
// The main window: the main menu of bv11. Its buttons for other areas start
// disabled; each area's wiring enables and connects its own.

#include <QWidget>

class QLabel;
class QPushButton;

namespace bv {

struct AppContext;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(AppContext& app, QWidget* parent = nullptr);

  // Command1 … Command11 by name.
  QPushButton* button(const char* objectName) const;
  void loadBackground();

 signals:
  void helpShown();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void showMainHelp();

  AppContext& app_;
  QLabel* background_;
};

}  // namespace bv
