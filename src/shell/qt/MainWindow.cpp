#include "shell/qt/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <utility>

#include "core/GameFs.h"
#include "core/Session.h"
#include "shell/Startup.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/HelpWindow.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/Pictures.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/Widgets.h"

namespace bv {

namespace {
constexpr int kWidth = 640, kHeight = 480;
}  // namespace

MainWindow::MainWindow(AppContext& app, QWidget* parent) : QWidget(parent), app_(app) {
  setObjectName("MainWindow");
  setWindowTitle("Red Baron II Brevant  1.1");
  setFixedSize(kWidth, kHeight);
  backgroundAhead_ = std::make_unique<PictureReadAhead>(app_.session.fs, "main.bmp", this);

  background_ = child<QLabel>(this, "Picture1", {0, 0, kWidth, kHeight});
  background_->setScaledContents(true);

  auto* title = child<QLabel>(this, "Label1", {170, 40, 300, 40}, "Main Menu");
  title->setAlignment(Qt::AlignCenter);
  title->setFont(QFont("Arial", 20, QFont::Bold));
  // A palette, not a style sheet: the menu's first paint then goes without the style
  // sheet machinery (its parsing and its style). A label paints no background of its own.
  QPalette titleColors = title->palette();
  titleColors.setColor(QPalette::WindowText, QColor(0xf4, 0xe9, 0xc8));
  title->setPalette(titleColors);

  // The menu in the order shown, left column then right column; only Exit and Help
  // are this window's own, the others wait for their area's wiring.
  int place = 0;
  auto menuButton = [this, &place](const char* name, const char* caption) {
    int col = place % 2, line = place / 2;
    ++place;
    auto* b = child<QPushButton>(this, name, {150 + col * 180, 120 + line * 56, 160, 36}, caption);
    b->setFont(QFont("Arial", 10, QFont::Bold));
    b->setEnabled(false);
    return b;
  };
  campaigns_ = menuButton("Command1", "Campaigns");
  setGameDate_ = menuButton("Command2", "Set Game Date");
  preferences_ = menuButton("Command3", "Preferences");
  patches_ = menuButton("Command4", "Patches and Files");
  flyNowDebrief_ = menuButton("Command5", "Fly Now Debrief");
  inSimSounds_ = menuButton("Command7", "In-Sim Sounds");
  viewSquadrons_ = menuButton("Command8", "View Squadrons");
  shellMusic_ = menuButton("Command9", "Shell Music");
  help_ = menuButton("Command11", "Help");
  exit_ = menuButton("Command6", "Exit Program");
  logbook_ = menuButton("Logbook", "Logbook");
  exit_->setEnabled(true);
  help_->setEnabled(true);
  connect(exit_, &QPushButton::clicked, this, [] { QApplication::exit(0); });
  connect(help_, &QPushButton::clicked, this, &MainWindow::showMainHelp);
  app_.menu = {campaigns_, setGameDate_, preferences_, patches_, flyNowDebrief_, inSimSounds_, viewSquadrons_,
               shellMusic_, logbook_};
  // Return presses the button with the focus, as a click does; nothing leaves the menu
  // by Escape.
  setLeavingButtons(this, {});
  giveAccessKeys(this);
  holdPicturesWhileShown(this, [this] { loadBackground(); }, [this] { background_->clear(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::loadBackground() {
  QPixmap pix = backgroundAhead_ ? std::exchange(backgroundAhead_, nullptr)->take(app_.session.fs, "main.bmp", this)
                                 : loadPicture(app_.session.fs, "main.bmp", this);
  if (!pix.isNull()) background_->setPixmap(pix);
}

void MainWindow::showMainHelp() {
  QString text = qs(mainHelpText(app_.session.fs));
  emit helpShown();
  showHelp(this, text, HelpWindow::Font::FixedWidth);
}

void MainWindow::closeEvent(QCloseEvent* e) {
  e->accept();
  // Before "Campaigns" was ever used, closing the menu ends the program at once,
  // even with other screens loaded but hidden.
  if (!app_.session.campaignsShown) QApplication::exit(0);
}

}  // namespace bv
