#include "shell/qt/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "core/GameFs.h"
#include "core/Session.h"
#include "shell/Startup.h"
#include "shell/qt/AppContext.h"
#include "shell/qt/HelpWindow.h"
#include "shell/qt/Pictures.h"
#include "shell/qt/QtPrompter.h"

namespace bv {

namespace {
struct ButtonRow {
  const char* name;
  const char* caption;
};
// The menu in the order shown, left column then right column.
constexpr ButtonRow kButtons[] = {
    {"Command1", "Campaigns"},        {"Command2", "Set Game Date"},   {"Command3", "Preferences"},
    {"Command4", "Patches and Files"}, {"Command5", "Fly Now Debrief"}, {"Command7", "In-Sim Sounds"},
    {"Command8", "View Squadrons"},   {"Command9", "Shell Music"},     {"Command11", "Help"},
    {"Command6", "Exit Program"},
};
constexpr int kWidth = 640, kHeight = 480;
}  // namespace

MainWindow::MainWindow(AppContext& app, QWidget* parent) : QWidget(parent), app_(app) {
  setObjectName("MainWindow");
  setWindowTitle("Red Baron II Brevant  1.1");
  setFixedSize(kWidth, kHeight);

  background_ = new QLabel(this);
  background_->setObjectName("Picture1");
  background_->setGeometry(0, 0, kWidth, kHeight);
  background_->setScaledContents(true);

  auto* title = new QLabel("Main Menu", this);
  title->setObjectName("Label1");
  title->setAlignment(Qt::AlignCenter);
  QFont f("Arial", 20, QFont::Bold);
  title->setFont(f);
  title->setStyleSheet("color: #f4e9c8; background: transparent;");
  title->setGeometry(170, 40, 300, 40);

  int i = 0;
  for (const auto& row : kButtons) {
    auto* b = new QPushButton(row.caption, this);
    b->setObjectName(row.name);
    int col = i % 2, line = i / 2;
    b->setGeometry(150 + col * 180, 120 + line * 56, 160, 36);
    b->setFont(QFont("Arial", 10, QFont::Bold));
    bool own = std::string_view(row.name) == "Command6" || std::string_view(row.name) == "Command11";
    b->setEnabled(own);
    ++i;
  }
  connect(button("Command6"), &QPushButton::clicked, this, [] { QApplication::exit(0); });
  connect(button("Command11"), &QPushButton::clicked, this, &MainWindow::showMainHelp);
  loadBackground();
}

QPushButton* MainWindow::button(const char* objectName) const {
  return findChild<QPushButton*>(objectName, Qt::FindDirectChildrenOnly);
}

void MainWindow::loadBackground() {
  QPixmap pix = loadPicture(app_.session.fs, "main.bmp", this);
  if (!pix.isNull()) background_->setPixmap(pix);
}

void MainWindow::showMainHelp() {
  QString text = qs(mainHelpText(app_.session.fs));
  emit helpShown();
  showHelp(this, text);
}

void MainWindow::closeEvent(QCloseEvent* e) {
  e->accept();
  // Before "Campaigns" was ever used, closing the menu ends the program at once,
  // even with other screens loaded but hidden.
  if (!app_.session.campaignsShown) QApplication::exit(0);
}

}  // namespace bv
