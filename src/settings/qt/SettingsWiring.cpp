// Connects the main-menu buttons of the settings area: Preferences, In-Sim Sounds
// and Shell Music.

#include <QApplication>
#include <QPushButton>

#include "settings/qt/MusicDialog.h"
#include "settings/qt/PreferencesScreen.h"
#include "settings/qt/SoundsScreen.h"
#include "ui/qt/AppContext.h"

namespace bv {

// Does nothing without a main window. The click handlers hold app by reference and stay connected
// as long as the menu lives, so app must outlive it.
void wireSettings(AppContext& app) {
  QWidget* menu = app.mainWindow;
  if (!menu) return;
  auto endProgram = [] { QApplication::exit(0); };

  QPushButton* preferences = app.menu.preferences;
  preferences->setEnabled(true);
  QObject::connect(preferences, &QPushButton::clicked, menu, [&app, endProgram] {
    // The screen has no parent to delete it, so WA_DeleteOnClose frees it. Each click makes a new
    // one, which starts with its flags cleared.
    auto* screen = new PreferencesScreen(app);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(screen, &PreferencesScreen::endProgram, screen, endProgram);
    screen->open();
  });

  QPushButton* sounds = app.menu.inSimSounds;
  sounds->setEnabled(true);
  QObject::connect(sounds, &QPushButton::clicked, menu, [&app, endProgram] {
    auto* screen = new SoundsScreen(app);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(screen, &SoundsScreen::endProgram, screen, endProgram);
    screen->open();
  });

  QPushButton* music = app.menu.shellMusic;
  music->setEnabled(true);
  QObject::connect(music, &QPushButton::clicked, menu, [&app, menu] {
    // exec() returns only once the dialog is closed, so it can live on the stack.
    MusicDialog dialog(app, menu);
    dialog.exec();
  });
}

}  // namespace bv
