#pragma once
// A game folder and a shown Campaigns screen for the screen's tests. The game has
// one squadron, Jasta 2 (number 2, German, Flanders since 1 August 1916); a test
// gives it its next aircraft type on a chosen day to set the next event date.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "campaign/qt/CampaignsScreen.h"
#include "core/CampaignLayout.h"
#include "core/GameDate.h"
#include "core/Slots.h"
#include "ui/qt/AppContext.h"
#include "shell/qt/MainWindow.h"
#include "ui/qt/QtPrompter.h"
#include "support/CampaignFileBuilder.h"
#include "support/GameFolder.h"
#include "support/SquadronFileBuilder.h"
#include "support/qt/Widgets.h"

namespace bv::test {

// Jasta 2 with its next aircraft type (the next event) on `nextEvent`, a GameDate.
inline Bytes jasta2(GameDate nextEvent = 181111) {
  DateParts p = partsOf(nextEvent);
  SquadronRecord r{"Jasta 2*", 2, 1, 0, 4, {}, {}};
  r.base(200, 1, 8, 1916).plane(6, 1, 8, 1916).plane(10, p.day, p.month, p.yearPart + 1900);
  return SquadronFileBuilder().add(r).build();
}

// The GameDate `days` after the day number of `from`.
inline GameDate daysAfter(GameDate from, int days) {
  auto c = calendarOf(static_cast<DayNumber>(toDayNumber(from) + days));
  return gameDateOf(c->year - 1900, c->month, c->day);
}

inline std::uint16_t storedDay(const Bytes& campaign) { return u16At(campaign, campaign::kDate); }

struct CampaignsFixture : ::testing::Test {
  // The screen's controls by what they are: their objectNames, the window's own names.
  static constexpr const char* kOpen = "Command1";
  static constexpr const char* kDuplicate = "Command2";
  static constexpr const char* kDelete = "Command3";
  static constexpr const char* kListMainMenu = "Command4";
  static constexpr const char* kListCampaigns = "Command5";
  static constexpr const char* kNextEvent = "Command6";
  static constexpr const char* kUpdateData = "Command7";
  static constexpr const char* kModifyCampaign = "Command8";
  static constexpr const char* kRequestLeave = "Command9";
  static constexpr const char* kJournal = "Command10";
  static constexpr const char* kMissionDebrief = "Command11";
  static constexpr const char* kHelp = "Command12";
  static constexpr const char* kMainMenu = "Command13";
  static constexpr const char* kAppendReport = "Command14";
  static constexpr const char* kSaveJournal = "Command15";
  static constexpr const char* kCloseJournal = "Command16";
  static constexpr const char* kViewBackground = "Command17";
  static constexpr const char* kSaveNote = "Command18";
  static constexpr const char* kCloseNote = "Command19";
  static constexpr const char* kCampaignList = "List1";
  static constexpr const char* kVictories = "List2";
  static constexpr const char* kMedals = "List3";
  static constexpr const char* kPatchesLastInUse = "List4";
  static constexpr const char* kPatchesInUse = "List5";
  static constexpr const char* kSummaryLine = "Label1";
  static constexpr const char* kPhotoFrame = "Label2";
  static constexpr const char* kPatchesLastCaption = "Label3";
  static constexpr const char* kPatchesInUseCaption = "Label4";
  static constexpr const char* kMargin = "Label5";
  static constexpr const char* kStatusBar = "Label6";
  static constexpr const char* kPhoto = "Picture1";
  static constexpr const char* kBinding = "Picture2";
  static constexpr const char* kBackground = "Image1";
  static constexpr const char* kJournalText = "Text1";
  static constexpr const char* kNoteText = "Text2";
  static constexpr const char* kSound = "Check1";
  static constexpr const char* kNotePanel = "Frame1";

  GameFolder g;
  QtPrompter qtPrompter;
  AppContext app{g.session, qtPrompter};
  MainWindow menu{app};
  std::unique_ptr<CampaignsScreen> screen;
  bool programEnded = false;

  CampaignsFixture() {
    app.mainWindow = &menu;
    g.write("..\\data\\squadron.dat", jasta2());
  }

  void writeSlot(int slot, const CampaignFileBuilder& c) {
    SlotNames n = slotNames(slot);
    g.write(n.campaignFile, c.build());
    g.fs.makeDir("pilots");
    g.fs.makeDir(n.pilotFolder);
  }

  // The screen as the main menu shows it: in list mode with the list built.
  CampaignsScreen& showScreen() {
    screen = std::make_unique<CampaignsScreen>(app);
    screen->endProgram = [this] { programEnded = true; };
    screen->show();
    screen->listCampaigns();
    return *screen;
  }

  template <class T = QPushButton>
  T* w(const char* name) {
    return need<T>(screen.get(), name);
  }
  void click(const char* button) { QTest::mouseClick(w(button), Qt::LeftButton); }

  void clickRow(const char* list, int row) {
    auto* l = w<QListWidget>(list);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
  }
  void doubleClickRow(const char* list, int row) {
    auto* l = w<QListWidget>(list);
    QPoint at = l->visualItemRect(l->item(row)).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
  }
  // Opens slot `slot` by selecting it and pressing "Open".
  void openSlot(int slot) {
    clickRow(kCampaignList, slot);
    click(kOpen);
    ASSERT_EQ(screen->mode(), CampaignsScreen::Mode::Campaign);
  }

  std::vector<std::string> rows(const char* list) {
    std::vector<std::string> out;
    auto* l = w<QListWidget>(list);
    for (int i = 0; i < l->count(); ++i) out.push_back(us(l->item(i)->text()));
    return out;
  }
  // The names of the buttons a user sees now.
  std::vector<std::string> visibleButtons() {
    std::vector<std::string> out;
    for (int i = 1; i <= 17; ++i) {
      std::string n = "Command" + std::to_string(i);
      if (w(n.c_str())->isVisible()) out.push_back(n);
    }
    return out;
  }
  void hover(QWidget* target) {
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(target, &e);
  }
};

}  // namespace bv::test
