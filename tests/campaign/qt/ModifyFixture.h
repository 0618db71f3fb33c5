#pragma once
// A game folder with one opened campaign for the Modify Campaign tests: slot 00 of
// Jasta 2 (which first appears at the front on 1 August 1916) on 12 September 1916,
// 9:30, a mission file, and a roster of three pilots:
//   1. Hans Weber, German, a victory on 5 March 1917 over code 36, a medal, a photograph
//   2. John Miller, American, rank 2, status 0, no victories, a photograph that is missing
//   3. Paul Roux, French, KIA, no photograph name

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "campaign/qt/DialogControls.h"
#include "campaign/qt/ModifyCampaignScreen.h"
#include "core/CampaignFile.h"
#include "core/Session.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/QtPrompter.h"
#include "support/CampaignFileBuilder.h"
#include "support/GameFolder.h"
#include "support/SquadronFileBuilder.h"
#include "support/qt/Widgets.h"

namespace bv::test {

constexpr const char* kCampaign = "..\\campaign\\campgn00.dat";
constexpr const char* kMission = "..\\campaign\\campgn00.mis";
constexpr const char* kBackup = "..\\campaign\\backup00.dat";
constexpr const char* kBackupMission = "..\\campaign\\backup00.mis";

inline CampaignFileBuilder modifyCampaignFile() {
  PilotRecord weber;
  weber.lastName = "Weber*";
  weber.firstName = "Hans*";
  weber.photo = "weber.bmp";
  weber.victory(5, 3, 1917, 36).medal(10, 4, 1917, 14);
  PilotRecord miller;
  miller.nation = 3;
  miller.rank = 2;
  miller.lastName = "Miller*";
  miller.firstName = "John*";
  miller.photo = "miller.bmp";
  PilotRecord roux;
  roux.nation = 1;
  roux.status = 6;
  roux.lastName = "Roux*";
  roux.firstName = "Paul*";
  CampaignFileBuilder c;
  c.squadronName("Jasta 2").date(12, 9, 1916).hour(9, 30);
  c.player.lastName = "Richter*";
  c.player.firstName = "Karl*";
  c.player.enlistment = toDayNumber(160301);
  c.roster({weber, miller, roux});
  return c;
}

struct ModifyGame {
  // The screen's controls by what they are: their objectNames, the window's own names.
  static constexpr const char* kChangeDate = "Command1";
  static constexpr const char* kChangeHour = "Command2";
  static constexpr const char* kEnlistmentDate = "Command3";
  static constexpr const char* kRestoreLastPilot = "Command4";
  static constexpr const char* kUpdateData = "Command5";
  static constexpr const char* kDeleteMission = "Command6";
  static constexpr const char* kViewPilots = "Command7";
  static constexpr const char* kHelp = "Command8";
  static constexpr const char* kCampaignMenu = "Command9";
  static constexpr const char* kRoster = "List1";
  static constexpr const char* kVictories = "List2";
  static constexpr const char* kMedals = "List3";
  static constexpr const char* kPhoto = "Picture1";
  static constexpr const char* kSummaryLine = "Label1";
  static constexpr const char* kStatusBar = "Label2";

  ModifyGame() {
    g.write("..\\data\\squadron.dat", SquadronFileBuilder{}
                                          .add(SquadronRecord{"Jasta 2*", 2, 1, 0, 4, {}, {}}
                                                   .base(200, 1, 8, 1916)
                                                   .plane(6, 1, 9, 1916))
                                          .build());
    g.write(kCampaign, modifyCampaignFile().build());
    g.write(kMission, std::string("mission\r\n"));
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::darkGray);
    photo.save(QString::fromStdString(g.real("..\\data\\shellpat\\weber.bmp").string()), "BMP");
    open();
  }

  // Opens slot 00 as the Campaigns screen does, then the Modify Campaign screen over
  // a stand-in for the Campaigns screen.
  void open() {
    g.session.currentSlot = 0;
    g.session.campaignOpen = true;
    refreshCampaign(g.session, CampaignState::Open);
    campaignsSummary->setObjectName("Label1");
    campaignsSummary->setText("1: the campaign summary");
    campaigns.show();
    screen = openModifyCampaign(app, &campaigns, campaignsSummary);
    screen->endProgram = [this] { ++programEnds; };
    g.prompter.clear();
  }

  ~ModifyGame() { delete screen.data(); }

  void click(const char* button) {
    QTest::mouseClick(need<QPushButton>(screen, button), Qt::LeftButton);
  }

  GameFolder g;
  QtPrompter qtPrompter;
  AppContext app{g.session, qtPrompter};
  QWidget campaigns;
  QLabel* campaignsSummary = new QLabel(&campaigns);
  QPointer<ModifyCampaignScreen> screen;
  int programEnds = 0;
};

}  // namespace bv::test
