// "Use These Patches" on the campaign list: offered only when a campaign's patches
// last in use differ from those in use now, and pressing it brings those back.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "campaign/qt/CampaignListPage.h"
#include "campaign/qt/CampaignsScreen.h"
#include "core/Slots.h"
#include "patches/PatchFiles.h"
#include "patches/PatchSwitch.h"
#include "shell/qt/MainWindow.h"
#include "support/CampaignFileBuilder.h"
#include "support/GameFolder.h"
#include "support/qt/Widgets.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/QtPrompter.h"

namespace bv::test {
namespace {

TEST(UsePatchesButton, SwitchesToTheCampaignsPatchesWhereTheyDiffer) {
  GameFolder g;
  g.session.prefs.backupsPerformed = true;
  QtPrompter qtPrompter;
  AppContext app{g.session, qtPrompter};
  MainWindow menu{app};
  app.mainWindow = &menu;
  // Slot k gets a campaign file and a pilot folder, so the list has two rows and row k belongs to
  // slot k.
  for (int k = 0; k < 2; ++k) {
    CampaignFileBuilder c;
    c.ownName("campgn0" + std::to_string(k) + ".dat");
    g.write(slotNames(k).campaignFile, c.build());
    g.fs.makeDir("pilots");
    g.fs.makeDir(slotNames(k).pilotFolder);
  }
  // Only slot 0 names a patch. Slot 1's list and the program's own ptchlist.txt are both empty, so
  // they agree and row 1 has nothing to switch.
  g.write("pilots\\campgn00\\ptchlist.txt", "SPRING\r\n");
  g.write("pilots\\campgn01\\ptchlist.txt", "");
  g.write("patches\\SPRING\\sky.dat", "spring sky");
  g.write("ptchlist.txt", "");

  CampaignsScreen screen(app);
  screen.endProgram = [] {};
  screen.show();
  screen.listCampaigns();
  auto* list = need<QListWidget>(&screen, "List1");
  auto* button = need<QPushButton>(&screen, "UsePatchesButton");
  auto clickRow = [&](int row) {
    // visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to
    // the list widget itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  };

  clickRow(1);  // the same (no) patches: nothing to offer
  EXPECT_FALSE(button->isVisible());
  clickRow(0);
  ASSERT_TRUE(button->isVisible());
  EXPECT_EQ(accessibleName(button), "Use These Patches");

  // The answer must be in place before the click, because mouseClick delivers the event
  // synchronously and the question comes up inside that call.
  g.prompter.expectQuestion(switchQuestion(planSwitch(g.fs, {}, {"SPRING"})), true);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(readPatchList(g.fs), std::vector<std::string>{"SPRING"});
  // The rewritten list alone would not prove the switch: the patch's file must also have reached
  // the data folder.
  EXPECT_EQ(g.readText("..\\data\\sky.dat"), "spring sky");
  EXPECT_EQ(need<QListWidget>(&screen, "List5")->item(0)->text(), "SPRING");
  // The campaign's patches and those in use now agree, so the offer goes away without another row
  // click.
  EXPECT_FALSE(button->isVisible());
}

}  // namespace
}  // namespace bv::test
