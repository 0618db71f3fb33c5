// Connects the Modify Campaign screen to the Campaigns screen, and the Change
// Current Date dialog to the main menu's "Set Game Date".

#include <QLabel>
#include <QPushButton>

#include "campaign/qt/ChangeDateDialog.h"
#include "campaign/qt/ModifyCampaignScreen.h"
#include "core/Session.h"
#include "ui/qt/AppContext.h"

namespace bv {

namespace {
void setGameDate(AppContext& app) {
  Session& s = app.session;
  s.currentSlot = kNoSlot;
  ChangeDateDialog dialog(s, ChangeDateDialog::Mode::SetGameDate, app.mainWindow);
  dialog.setModal(true);
  if (s.currentDate != 0) {
    // yymmdd: day from the last two digits, month from the middle two, year from the first two.
    QString digits = QString::fromStdString(gameDateText(s.currentDate));
    dialog.setBoxes(digits.mid(4, 2), digits.mid(2, 2), digits.mid(0, 2));
  }
  dialog.exec();
  s.currentSlot = kNoSlot;
}
}  // namespace

void wireModify(AppContext& app) {
  app.openModifyCampaign = [&app](QWidget* campaignsScreen, QLabel* campaignsSummary) {
    openModifyCampaign(app, campaignsScreen, campaignsSummary);
  };
  if (!app.mainWindow) return;
  QPushButton* setDate = app.menu.setGameDate;
  if (!setDate) return;
  setDate->setEnabled(true);
  QObject::connect(setDate, &QPushButton::clicked, app.mainWindow, [&app] { setGameDate(app); });
}

}  // namespace bv
