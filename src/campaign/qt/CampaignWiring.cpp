// Connects the main menu's "Campaigns" button to the Campaigns screen.

#include <QPointer>
#include <QPushButton>

#include "campaign/qt/CampaignsScreen.h"
#include "core/Session.h"
#include "ui/qt/AppContext.h"

namespace bv {

void wireCampaign(AppContext& app) {
  if (!app.mainWindow) return;
  QPushButton* campaigns = app.menu.campaigns;
  if (!campaigns) return;
  campaigns->setEnabled(true);
  // One screen for the program's life: the core's progress texts reach its summary line
  // even while it is hidden.
  auto screen = std::make_shared<QPointer<CampaignsScreen>>();
  QObject::connect(campaigns, &QPushButton::clicked, app.mainWindow, [&app, screen] {
    Session& s = app.session;
    s.campaignOpen = false;
    s.currentSlot = kNoSlot;
    if (!*screen) *screen = new CampaignsScreen(app);
    (*screen)->openFromMainMenu();
    s.campaignsShown = true;
    app.mainWindow->hide();
    (*screen)->listCampaigns();
  });
}

}  // namespace bv
