// Connects this area's main-menu buttons: "Patches and Files" and "View Squadrons".

#include <QPointer>
#include <memory>
#include <QPushButton>

#include "patches/qt/FileCreatorWindow.h"
#include "patches/qt/PatchesScreen.h"
#include "ui/qt/AppContext.h"

namespace bv {

// Both handlers hold app by reference, so it must outlive the menu; the menu is their context, and
// the connections end with it.
void wirePatches(AppContext& app) {
  QWidget* menu = app.mainWindow;
  if (!menu) return;
  QPushButton* patches = app.menu.patches;
  patches->setEnabled(true);
  QObject::connect(patches, &QPushButton::clicked, menu, [&app, menu] {
    // Each press builds a new screen, which reads the patch list afresh and deletes itself on
    // closing.
    auto* screen = new PatchesScreen(app);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    menu->hide();
  });

  QPushButton* squadrons = app.menu.viewSquadrons;
  squadrons->setEnabled(true);
  // The QPointer turns null when the window deletes itself, so the next press makes a new one.
  auto creator = std::make_shared<QPointer<FileCreatorWindow>>();
  QObject::connect(squadrons, &QPushButton::clicked, menu, [&app, creator] {
    // One creator window: pressing again brings it forward.
    if (*creator) {
      (*creator)->show();
      (*creator)->raise();
      (*creator)->activateWindow();
      return;
    }
    auto* w = new FileCreatorWindow(app.session);
    w->setAttribute(Qt::WA_DeleteOnClose);
    *creator = w;
    w->open();
  });
}

}  // namespace bv
