// bv11 put together as its main() does (the same Program), in the program folder it is started in, that
// opens every screen of the main menu in turn (each shown half a second, then left for
// the main menu again as a player leaves it: by Escape, which presses its leaving
// button; a modal one closed) and prints "ready" when done, so memory.sh
// reads the memory a player's session holds after going through every screen.

#include <QApplication>
#include <QDir>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "shell/qt/Program.h"
#include "ui/qt/Accessibility.h"
#include "ui/qt/FocusStyle.h"
#include "ui/qt/HiddenWindows.h"
#include "ui/qt/WindowPlacement.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName("bv11");
  QApplication::setStyle(new bv::FocusStyle);
  bv::installAccessibleInterfaces();
  bv::installWindowPlacement();
  bv::installHiddenWindowRelease();
  bv::Program program(QDir::currentPath());
  bv::AppContext& app = program.app();
  bv::MainWindow& mainWindow = program.mainWindow();

  const bv::MainMenuButtons& m = app.menu;
  std::vector<QPushButton*> buttons = {m.campaigns,     m.setGameDate, m.preferences,  m.patches,
                                       m.flyNowDebrief, m.inSimSounds, m.viewSquadrons, m.shellMusic,
                                       m.logbook};
  auto next = std::make_shared<std::function<void(std::size_t)>>();
  *next = [&, next](std::size_t i) {
    if (i == buttons.size()) {
      std::printf("ready\n");
      std::fflush(stdout);
      return;
    }
    QPushButton* b = buttons[i];
    QTimer::singleShot(500, [&, next, i] {
      // Back to the main menu: a modal dialog is closed, every other window hidden.
      if (QWidget* modal = QApplication::activeModalWidget())
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
      QTimer::singleShot(100, [&, next, i] {
        // Every other window is left as a player leaves it, by Escape (its leaving
        // button: a screen that ends with the program's life is closed, one that is
        // kept is hidden); a question that asks is answered No; what still shows is hidden.
        for (QWidget* w : QApplication::topLevelWidgets()) {
          if (w == &mainWindow || !w->isVisible() || w->isModal()) continue;
          QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
          });
          QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
          QApplication::sendEvent(w, &escape);
        }
        QTimer::singleShot(100, [&, next, i] {
          for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &mainWindow && w->isVisible()) w->hide();
          mainWindow.show();
          (*next)(i + 1);
        });
      });
    });
    if (b && b->isEnabled()) b->click();  // returns when a modal one has been closed
  };
  // The visits begin once start-up is through, as a player's first click can.
  program.start([next] { QTimer::singleShot(500, [next] { (*next)(0); }); });
  return QApplication::exec();
}
