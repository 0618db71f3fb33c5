// The logbook as the Campaigns screen meets it: opening a campaign keeps the game's
// log for the campaign the game flew last, and the page's "Logbook" opens on the
// opened campaign's pilot.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "campaign/qt/CampaignsScreen.h"
#include "core/CampaignFile.h"
#include "core/Session.h"
#include "core/Slots.h"
#include "debrief/DebriefLoad.h"
#include "logbook/Logbook.h"
#include "logbook/qt/LogbookWindow.h"
#include "shell/qt/MainWindow.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/QtPrompter.h"
#include "support/CampaignFileBuilder.h"
#include "support/DebriefFileBuilder.h"
#include "support/GameFolder.h"
#include "support/qt/Widgets.h"

namespace bv {
namespace {

using test::need;

TEST(CampaignLogbook, OpeningACampaignKeepsTheLogForTheCampaignFlownLast) {
  test::GameFolder g;
  QtPrompter qtPrompter;
  AppContext app{g.session, qtPrompter};
  MainWindow menu{app};
  app.mainWindow = &menu;
  wireDebrief(app);
  wireLogbook(app);
  for (auto [slot, name] : {std::pair{0, "Baker*"}, std::pair{1, "Carter*"}}) {
    test::CampaignFileBuilder c;
    c.player.lastName = name;
    c.date(1, 3 + slot, 1917);
    g.write(slotNames(slot).campaignFile, c.build());
  }
  g.write(kLastSaveFile, Bytes{0, 0, 0, 0, 0, 0, '0', '0'});  // the game flew slot 0
  g.write(kGameDebriefFile, test::DebriefFileBuilder().tracks(24, 0, 0, 9, 9, 100).bytes());

  CampaignsScreen screen(app);
  screen.endProgram = [] {};
  screen.show();
  screen.listCampaigns();
  auto* list = need<QListWidget>(&screen, "List1");
  list->setCurrentRow(1);
  QTest::mouseClick(need<QPushButton>(&screen, "Command1"), Qt::LeftButton);  // Open Carter's campaign
  ASSERT_EQ(screen.mode(), CampaignsScreen::Mode::Campaign);

  auto* logbook = need<QPushButton>(&screen, "Logbook");
  ASSERT_TRUE(logbook->isVisible());
  ASSERT_TRUE(logbook->isEnabled());
  QTest::mouseClick(logbook, Qt::LeftButton);
  auto* w = static_cast<LogbookWindow*>(test::visibleTopLevel("bv::LogbookWindow"));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->selectedPilotId(), pilotKey(1, "Otto ", "Carter "));
  EXPECT_EQ(w->missionList()->topLevelItemCount(), 0);
  // Baker flew it: the refresh of Carter's campaign came after the log was kept.
  w->selectPilot(pilotKey(0, "Otto ", "Baker "));
  ASSERT_EQ(w->missionList()->topLevelItemCount(), 1);
  EXPECT_EQ(w->missionList()->topLevelItem(0)->text(0), "01/03/1917");
  w->close();
}

}  // namespace
}  // namespace bv
