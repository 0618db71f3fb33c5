// The Campaigns screen through its real widgets: the list, opening a campaign, delete
// and duplicate with the slot renumbering, the patch lists, the background view, help,
// the status bar and leaving the screen.

#include <QImage>
#include <QPlainTextEdit>

#include "campaign/CampaignsTexts.h"
#include "campaign/qt/CampaignsFixture.h"
#include "core/CampaignFile.h"
#include "core/GameFs.h"

namespace bv::test {
namespace {

using Mode = CampaignsScreen::Mode;

// Tests write their slots before `showScreen()`, because that call builds the list. A slot written
// later stays out of the list until `listCampaigns()` runs again.
struct CampaignsScreenTest : CampaignsFixture {
  // Saves a real BMP behind a game path, creating the folder first because `QImage::save` does not
  // make folders. Callers give each picture its own size, so the size of a shown pixmap tells
  // which file was loaded. A failed `ASSERT_TRUE` here leaves this helper but does not stop the
  // calling test.
  void picture(const std::string& gamePath, int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    std::filesystem::create_directories(g.real(gamePath).parent_path());
    ASSERT_TRUE(img.save(QString::fromStdString(g.real(gamePath).string()), "BMP"));
  }
  // Identifies the background by size: in these tests 16x12 is `campaign.bmp`, 32x24 is
  // `german.bmp` and 40x30 is the squadron's picture.
  QSize backgroundSize() { return w<QLabel>(kBackground)->pixmap().size(); }

  // Slots 0..n-1, pilot "Pilot<k>", each with its four game files and a journal.
  void writeSlots(int n) {
    // `n` must stay at 10 or below, because the names are built with a fixed "0" before the digit:
    // slot 3 gives `campgn03.dat`, but 10 would give `campgn010.dat`.
    for (int k = 0; k < n; ++k) {
      CampaignFileBuilder c;
      // The campaign record carries its own file name as text. The delete and duplicate tests
      // check whether that text changes when the file gets a new slot.
      c.ownName("campgn0" + std::to_string(k) + ".dat");
      // A different pilot per slot shows whose record a list row holds after slots have been
      // renumbered.
      c.player.lastName = "Pilot" + std::to_string(k) + "*";
      writeSlot(k, c);
      SlotNames names = slotNames(k);
      // The slot number inside each text shows where a file came from once it has been moved or
      // copied under another name.
      g.write(names.missionFile, "mission " + std::to_string(k));
      g.write(names.backupFile, c.build());
      g.write(names.backupMission, "backup mission " + std::to_string(k));
      g.write(names.journal, "journal of slot " + std::to_string(k) + "\r\n");
    }
  }
};

// Presses "Open" twice to reach two different refusals: first with an empty list, then with a
// campaign listed but no row selected. Both leave the screen in list mode.
TEST_F(CampaignsScreenTest, OpenNeedsCampaignsAndASelection) {
  showScreen();
  click(kOpen);
  writeSlot(0, CampaignFileBuilder());
  // The list was built while no campaign existed, so it has to be rebuilt for the second click to
  // get as far as the missing selection.
  screen->listCampaigns();
  click(kOpen);
  EXPECT_EQ(g.prompter.informs(), (std::vector<std::string>{"There are no campaigns to open.",
                                                            "Please select a campaign to open."}));
  EXPECT_EQ(screen->mode(), Mode::List);
}

// Three slots differ in one or two fields each, so the rows pin the parts of the line: the number
// is the slot plus one, rank 2 reads "Ltn.", one victory takes the singular, and status 6 adds
// "KIA" at the end.
TEST_F(CampaignsScreenTest, ListLinesAndListMode) {
  CampaignFileBuilder none, one, two;
  // `victory()` hands back the builder, so the field set at the end of the chain belongs to `one`
  // itself.
  one.victory(5, 8, 1916, 36).player.rank = 2;
  two.victory(5, 8, 1916, 36).victory(6, 8, 1916, 4).player.status = 6;
  writeSlot(0, none);
  writeSlot(1, one);
  writeSlot(2, two);
  showScreen();
  EXPECT_EQ(rows(kCampaignList), (std::vector<std::string>{
                               "1: 15/08/1916  UOf. Otto Tester , 0 victories, Jasta 2, ",
                               "2: 15/08/1916  Ltn. Otto Tester , 1 victory, Jasta 2, ",
                               "3: 15/08/1916  UOf. Otto Tester , 2 victories, Jasta 2, KIA",
                           }));
  EXPECT_EQ(g.prompter.summary(), "Choose a Campaign");
  // `visibleButtons()` walks Command1 to Command17 in number order, so expected names must be
  // listed in that order too.
  EXPECT_EQ(visibleButtons(),
            (std::vector<std::string>{kOpen, kDuplicate, kDelete, kListMainMenu}));
  // The patch captions stay hidden until a row is selected; `PatchListsOfASelectedSlot` covers the
  // other half.
  EXPECT_FALSE(w<QLabel>(kPatchesLastCaption)->isVisible());
}

// Follows the background and the panels through list mode, a slot with a photograph, victories and
// a medal, and then a slot with none of them.
TEST_F(CampaignsScreenTest, OpenShowsPhotoVictoriesAndMedals) {
  CampaignFileBuilder c;
  c.hour(9, 30).victory(5, 8, 1916, 36).victory(6, 8, 1916, 4).medal(1, 9, 1916, 14);
  c.player.photo = "pilot1.bmp";
  writeSlot(0, c);
  writeSlot(1, CampaignFileBuilder());  // no photograph, victories or medals
  picture("..\\data\\shellpat\\pilot1.bmp", 60, 70);
  picture("german.bmp", 32, 24);
  picture("campaign.bmp", 16, 12);
  showScreen();
  // Entering from the main menu puts up the list's own picture, which gives a known size to
  // compare with once a campaign is open.
  screen->openFromMainMenu();
  EXPECT_EQ(backgroundSize(), QSize(16, 12));

  openSlot(0);
  EXPECT_EQ(
      visibleButtons(),
      (std::vector<std::string>{kListCampaigns, kNextEvent, kUpdateData, kModifyCampaign,
                                kRequestLeave, kJournal, kMissionDebrief, kHelp, kMainMenu,
                                kViewBackground}));
  EXPECT_EQ(accessibleName(w(kViewBackground)), "View Background");
  EXPECT_EQ(w(kMissionDebrief)->pos(), QPoint(8, 224));
  EXPECT_FALSE(w<QListWidget>(kCampaignList)->isVisible());
  EXPECT_TRUE(w<QLabel>(kPhoto)->isVisible());
  EXPECT_EQ(w<QLabel>(kPhoto)->pixmap().size(), QSize(60, 70));
  EXPECT_EQ(rows(kVictories),
            (std::vector<std::string>{"05/08/1916: Sopwith Camel", "06/08/1916: Albatros DII"}));
  EXPECT_EQ(rows(kMedals), (std::vector<std::string>{"01/09/1916: Eisernes Kreuz II Klasse"}));
  EXPECT_TRUE(w<QListWidget>(kVictories)->isVisible());
  EXPECT_TRUE(w<QListWidget>(kMedals)->isVisible());
  EXPECT_EQ(backgroundSize(), QSize(32, 24));  // the nation's picture
  // The expected summary has a NUL character in the middle. It is joined on as a `char`, because a
  // plain literal converted to `std::string` would end at the NUL and lose ", Flanders ".
  EXPECT_EQ(g.prompter.summary(),
            std::string("1: 15/08/1916  09:30 UOf. Otto Tester , 2 victories, Jasta 2") + '\0' +
                ", Flanders ");
  // Neither the Modify Campaign nor the debrief screen is wired here.
  EXPECT_FALSE(w(kModifyCampaign)->isEnabled());
  EXPECT_FALSE(w(kMissionDebrief)->isEnabled());

  // Going back to the list closes the open campaign in the session as well as changing the mode.
  click(kListCampaigns);
  EXPECT_EQ(screen->mode(), Mode::List);
  EXPECT_FALSE(g.session.campaignOpen);
  openSlot(1);
  // Slot 0 left these three widgets visible, so this proves that opening a slot without such data
  // hides them again.
  EXPECT_FALSE(w<QLabel>(kPhoto)->isVisible());
  EXPECT_FALSE(w<QListWidget>(kVictories)->isVisible());
  EXPECT_FALSE(w<QListWidget>(kMedals)->isVisible());
  EXPECT_TRUE(g.session.campaignOpen);
}

// The hooks are set before the screen is made. With no hooks both buttons are disabled, as the
// test above shows, and a click on a disabled button does nothing.
TEST_F(CampaignsScreenTest, ModifyAndDebriefGoThroughTheirHooks) {
  writeSlot(0, CampaignFileBuilder());
  QWidget* modifyOpener = nullptr;
  QLabel* modifySummary = nullptr;
  std::vector<bool> debriefs;
  app.openModifyCampaign = [&](QWidget* s, QLabel* summary) {
    modifyOpener = s;
    modifySummary = summary;
  };
  app.openDebrief = [&](QWidget*, bool fromCampaign) { debriefs.push_back(fromCampaign); };
  showScreen();
  openSlot(0);
  click(kModifyCampaign);
  click(kMissionDebrief);
  // The hook gets the screen itself and the very label that shows the summary line, so the checks
  // compare pointers.
  EXPECT_EQ(modifyOpener, screen.get());
  EXPECT_EQ(modifySummary, screen->summaryLine());
  // A one-element vector checks two things at once: the hook ran exactly once, and it was told
  // that the call came from a campaign.
  EXPECT_EQ(debriefs, std::vector<bool>{true});
}

// Deletes the highest slot, so nothing has to move down. The first click is answered no and must
// leave the files alone; the second is answered yes.
TEST_F(CampaignsScreenTest, DeletingTheLastSlotRemovesItsFilesAndFolder) {
  writeSlots(3);
  showScreen();
  clickRow(kCampaignList, 2);
  // The same question is queued twice, and the answers are used in order: no for the first click,
  // yes for the second.
  g.prompter.expectQuestion("delete selected campaign (including backups and journal)?", false)
      .expectQuestion("delete selected campaign (including backups and journal)?", true);
  click(kDelete);
  EXPECT_TRUE(g.exists(slotNames(2).campaignFile));
  // The closing message names the folder by its native path, so the path is read before the
  // confirmed delete removes that folder.
  std::string folder = g.fs.nativePath(slotNames(2).pilotFolder);
  click(kDelete);
  SlotNames n = slotNames(2);
  for (const auto& f : {n.campaignFile, n.missionFile, n.backupFile, n.backupMission})
    EXPECT_FALSE(g.exists(f)) << f;
  // Building the list again makes the folder of the first free slot, empty.
  EXPECT_TRUE(g.fs.listFiles(n.pilotFolder).empty());
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{folder + " removed"});
  EXPECT_EQ(rows(kCampaignList).size(), 2u);
}

// With slots 0 to 4 in use, deleting slot 3 would leave a gap, so the files of slot 4 take over
// its names and the list shrinks to four rows.
TEST_F(CampaignsScreenTest, DeletingSlot03OfFiveMovesSlot04Down) {
  writeSlots(5);
  g.fs.remove(slotNames(4).backupMission);  // slot 03's older one must not stay behind
  g.write("pilots\\campgn04\\vic1.txt", "first victory of slot 4\r\n");
  // Kept from before the delete, because afterwards these bytes are found under the name of slot
  // 3.
  Bytes four = g.read(slotNames(4).campaignFile);
  showScreen();
  clickRow(kCampaignList, 3);
  g.prompter.expectQuestion("delete selected campaign (including backups and journal)?", true);
  click(kDelete);

  SlotNames three = slotNames(3), gone = slotNames(4);
  EXPECT_EQ(g.read(three.campaignFile), four);
  // The 12 characters from byte 56 are the file's own name. Moving leaves them alone, so the file
  // of slot 3 still says `campgn04.dat`; duplicating does rewrite the digits.
  EXPECT_EQ(g.readText(three.campaignFile).substr(56, 12),
            std::string("campgn04.dat"));  // slot text unchanged
  EXPECT_EQ(g.readText(three.missionFile), "mission 4");
  // Slot 4 had no backup mission to move. If the one of deleted slot 3 survived, it would end up
  // beside the campaign that came from slot 4.
  EXPECT_FALSE(g.exists(three.backupMission));
  EXPECT_EQ(g.readText(three.journal), "journal of slot 4\r\n");
  EXPECT_EQ(g.readText("pilots\\campgn03\\vic1.txt"), "first victory of slot 4\r\n");
  // The backup mission is left out of this loop because the test itself removed it before the
  // delete.
  for (const auto& f : {gone.campaignFile, gone.missionFile, gone.backupFile})
    EXPECT_FALSE(g.exists(f)) << f;
  EXPECT_TRUE(g.fs.listFiles(gone.pilotFolder).empty());
  auto list = rows(kCampaignList);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_NE(list[3].find("Pilot4"), std::string::npos);
  // No "removed" message appears here, unlike when the last slot is deleted.
  EXPECT_TRUE(g.prompter.informs().empty());
}

// The copy goes into the first free slot: 0 to 2 are taken, so slot 1 is copied to slot 3 and the
// source stays where it is.
TEST_F(CampaignsScreenTest, DuplicatingSlot01OfThreeMakesSlot03) {
  writeSlots(3);
  g.write("pilots\\campgn01\\vic1.txt", "note\r\n");
  g.write("pilots\\campgn01\\ptchlist.txt", "patch a\r\n");
  showScreen();
  clickRow(kCampaignList, 1);
  click(kDuplicate);  // no question is asked

  Bytes source = g.read(slotNames(1).campaignFile), copy = g.read(slotNames(3).campaignFile);
  ASSERT_EQ(copy.size(), source.size());
  // The name text starts at byte 56 and "campgn" fills six bytes, so its two slot digits are bytes
  // 62 and 63. The copy must read "03" there.
  EXPECT_EQ(copy[62], '0');
  EXPECT_EQ(copy[63], '3');
  // Puts the source's digits back into the copy in memory, so one comparison proves that no other
  // byte differs.
  copy[62] = source[62];
  copy[63] = source[63];
  EXPECT_EQ(copy, source);
  EXPECT_EQ(g.readText(slotNames(3).missionFile), "mission 1");
  EXPECT_EQ(g.readText(slotNames(3).backupMission), "backup mission 1");
  // The backup is copied byte for byte, so the name inside it still has the digits of slot 1.
  EXPECT_EQ(g.read(slotNames(3).backupFile), g.read(slotNames(1).backupFile));
  for (const char* f : {"journal.txt", "vic1.txt", "ptchlist.txt"})
    EXPECT_EQ(g.readText(std::string("pilots\\campgn03\\") + f),
              g.readText(std::string("pilots\\campgn01\\") + f));
  auto list = rows(kCampaignList);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_NE(list[3].find("Pilot1"), std::string::npos);
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{});
}

// One campaign is listed but not selected. Each button has its own message, and neither may touch
// the files: slot 0 survives and no slot 1 appears.
TEST_F(CampaignsScreenTest, SelectionMessagesOfDeleteAndDuplicate) {
  writeSlots(1);
  showScreen();
  click(kDelete);
  click(kDuplicate);
  EXPECT_EQ(
      g.prompter.informs(),
      (std::vector<std::string>{"No campaign selected", "Please select a campaign to duplicate"}));
  EXPECT_TRUE(g.exists(slotNames(0).campaignFile));
  EXPECT_FALSE(g.exists(slotNames(1).campaignFile));
}

TEST_F(CampaignsScreenTest, PatchListsOfASelectedSlot) {
  writeSlots(2);
  // Blank lines are skipped and a last line without a line ending is dropped, so these four lines
  // give two rows, and "unfinished" is not one of them.
  g.write("pilots\\campgn00\\ptchlist.txt", "Autumn skins\r\n\r\nBloody April\r\nunfinished");
  // A lone LF or a lone CR ends a line just as CRLF does: the leading LF gives a blank line that
  // is skipped, and the CR separates "Stray" from "Spring skins".
  g.write("ptchlist.txt", "\nStray\rSpring skins\r\n");
  showScreen();
  clickRow(kCampaignList, 0);
  for (const char* n : {kPatchesLastCaption, kPatchesInUseCaption}) EXPECT_TRUE(w<QLabel>(n)->isVisible());
  EXPECT_EQ(w<QLabel>(kPatchesLastCaption)->text(), "Patches last in use");
  EXPECT_EQ(w<QLabel>(kPatchesInUseCaption)->text(), "Patches currently in use");
  EXPECT_EQ(rows(kPatchesLastInUse), (std::vector<std::string>{"Autumn skins", "Bloody April"}));
  EXPECT_EQ(rows(kPatchesInUse), (std::vector<std::string>{"Stray", "Spring skins"}));

  clickRow(kCampaignList, 1);  // a slot without a list gets an empty one
  EXPECT_TRUE(rows(kPatchesLastInUse).empty());
  EXPECT_TRUE(g.exists("pilots\\campgn01\\ptchlist.txt"));
  EXPECT_EQ(g.read("pilots\\campgn01\\ptchlist.txt").size(), 0u);
}

// Contrasts the two ways to open a campaign: the button leaves the slot's patch list as it was,
// while a double click overwrites it with the list in the game folder.
TEST_F(CampaignsScreenTest, DoubleClickOpensAndRecordsThePatchesInUse) {
  writeSlots(2);
  g.write("ptchlist.txt", "Spring skins\r\n");
  showScreen();
  clickRow(kCampaignList, 0);
  click(kOpen);  // "Open" keeps the slot's own list
  // Selecting the row created this list as an empty file, and opening with the button did not fill
  // it.
  EXPECT_EQ(g.read("pilots\\campgn00\\ptchlist.txt").size(), 0u);
  click(kListCampaigns);
  doubleClickRow(kCampaignList, 1);
  EXPECT_EQ(screen->mode(), Mode::Campaign);
  EXPECT_EQ(g.session.currentSlot, 1);
  EXPECT_EQ(g.readText("pilots\\campgn01\\ptchlist.txt"), "Spring skins\r\n");
}

// `caption` is both the content written to the file and the switch for the text check;
// `statusBarShown` is what the test expects in the background view.
struct BackgroundCase {
  const char* caption;  // nullptr: no caption.txt
  bool statusBarShown;
  // GoogleTest finds this friend by argument-dependent lookup and uses it to describe the
  // parameter in its output.
  friend void PrintTo(const BackgroundCase& c, std::ostream* os) {
    *os << (c.caption ? "with a caption" : "without a caption");
  }
};

struct CampaignsBackgroundView : CampaignsScreenTest,
                                 ::testing::WithParamInterface<BackgroundCase> {};

// One button switches the view both ways, and its accessible name changes between "View
// Background" and "Restore" with it.
TEST_P(CampaignsBackgroundView, ShowsThePictureAndTheSquadronCaption) {
  writeSlot(0, CampaignFileBuilder().victory(5, 8, 1916, 36));
  // The folder number comes from the campaign's squadron: Jasta 2 has number 2, hence `squad02`.
  picture("squads\\squad02\\backgrnd.bmp", 40, 30);
  if (GetParam().caption) g.write("squads\\squad02\\caption.txt", std::string(GetParam().caption));
  showScreen();
  openSlot(0);
  EXPECT_EQ(backgroundSize(), QSize(40, 30));  // the squadron's own picture

  click(kViewBackground);
  EXPECT_EQ(screen->mode(), Mode::Background);
  EXPECT_EQ(visibleButtons(), std::vector<std::string>{kViewBackground});
  EXPECT_EQ(accessibleName(w(kViewBackground)), "Restore");
  EXPECT_FALSE(w<QListWidget>(kVictories)->isVisible());
  EXPECT_FALSE(w<QLabel>(kPhotoFrame)->isVisible());
  auto* bar = w<QLabel>(kStatusBar);
  EXPECT_EQ(bar->isVisible(), GetParam().statusBarShown);
  if (GetParam().caption) {
    // The CRLF in the caption file reaches the label as a single newline.
    EXPECT_EQ(us(bar->text()), "Jasta 2 at Bertincourt,\nautumn 1916");
  }
  EXPECT_TRUE(g.exists("squads\\squad02\\caption.txt"));  // created empty when missing

  // In campaign mode, entering the background hides the status bar. Here the bar holds the
  // caption, so neither hover may hide it, or show it when there is no caption.
  hover(w<QLabel>(kBackground));
  hover(w(kViewBackground));
  EXPECT_EQ(bar->isVisible(), GetParam().statusBarShown);

  click(kViewBackground);
  EXPECT_EQ(screen->mode(), Mode::Campaign);
  EXPECT_EQ(accessibleName(w(kViewBackground)), "View Background");
  EXPECT_TRUE(w<QListWidget>(kVictories)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Campaigns, CampaignsBackgroundView,
                         ::testing::Values(BackgroundCase{"Jasta 2 at Bertincourt,\r\nautumn 1916",
                                                          true},
                                           BackgroundCase{nullptr, false}));

struct HintCase {
  const char* button;
  const char* hint;  // nullptr: hides the status bar
  friend void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.button << (c.hint ? " shows its hint" : " hides the hint");
  }
};

struct CampaignsStatusBar : CampaignsScreenTest, ::testing::WithParamInterface<HintCase> {};

// Enter events are sent straight to the widgets, so the result does not depend on where the real
// mouse pointer is.
TEST_P(CampaignsStatusBar, ButtonsShowOrHideTheirHints) {
  writeSlot(0, CampaignFileBuilder());
  showScreen();
  openSlot(0);
  auto* bar = w<QLabel>(kStatusBar);
  hover(w(kNextEvent));  // start with a hint shown
  // Without a visible bar at this point, the cases that expect it to be hidden would pass even if
  // hovering did nothing.
  ASSERT_TRUE(bar->isVisible());
  // Looked up as a plain `QWidget`, because one of the cases names the background, which is a
  // label and not a button.
  hover(w<QWidget>(GetParam().button));
  if (GetParam().hint) {
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(us(bar->text()), GetParam().hint);
  } else {
    EXPECT_FALSE(bar->isVisible());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Campaigns, CampaignsStatusBar,
    ::testing::Values(
        HintCase{CampaignsFixture::kMissionDebrief,
                 "Mission Debrief: Red Baron must be running, you are in the Main Menu just after "
                 "completing a mission for the selected campaign."},
        HintCase{CampaignsFixture::kNextEvent,
                 "Next Event: Red Baron must either be not running or you must be in Red Baron "
                 "Main Menu"},
        HintCase{CampaignsFixture::kUpdateData,
                 "Update Data: Red Baron must either be not running or you must be in Red Baron "
                 "Main Menu"},
        HintCase{CampaignsFixture::kRequestLeave,
                 "Request Leave: Red Baron must either be not running or you must be in Red Baron "
                 "Main Menu"},
        HintCase{CampaignsFixture::kModifyCampaign, nullptr},
        HintCase{CampaignsFixture::kListCampaigns, nullptr},
        HintCase{CampaignsFixture::kJournal, nullptr}, HintCase{CampaignsFixture::kHelp, nullptr},
        HintCase{CampaignsFixture::kMainMenu, nullptr},
        HintCase{CampaignsFixture::kBackground, nullptr}));

TEST_F(CampaignsScreenTest, HelpShowsTheCampaignsText) {
  installShipped(g, kCampaignsHelpFile);
  writeSlot(0, CampaignFileBuilder());
  showScreen();
  openSlot(0);
  QString shown;
  // Set up before the click, because `shown` is filled while the click is being handled.
  test::readNextHelp(shown);
  click(kHelp);
  // Each topic is searched for with two newlines before it, which also pins the blank line between
  // topics.
  EXPECT_TRUE(shown.startsWith("Campaigns\n\nSome of the functions"));
  for (const char* topic : {"\n\nOpen:", "\n\nDuplicate:", "\n\nDelete:", "\n\nNext Event:",
                            "\n\nUpdate Data:", "\n\nModify Campaign:", "\n\nRequest Leave:",
                            "\n\nJournal:", "\n\nMission Debrief:", "\n\nView Background:"})
    EXPECT_TRUE(shown.contains(topic)) << topic;
  // The eight closing newlines must survive, so the text is shown without trimming its end.
  EXPECT_TRUE(shown.endsWith(".\n\n\n\n\n\n\n\n"));
}

struct LeaveCase {
  bool byMainMenu;
  friend void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << (c.byMainMenu ? "by Main Menu" : "by the window frame");
  }
};
struct CampaignsLeaving : CampaignsScreenTest, ::testing::WithParamInterface<LeaveCase> {};

// The two ways out have opposite results: "Main Menu" shows the menu again and closes the campaign
// in the session, while closing the window calls `endProgram`, which the fixture replaces with a
// flag.
TEST_P(CampaignsLeaving, MainMenuReturnsAndTheFrameEndsTheProgram) {
  writeSlot(0, CampaignFileBuilder());
  // Hidden at the start, so that a visible menu at the end can be put down to the button.
  menu.hide();
  showScreen();
  openSlot(0);
  if (GetParam().byMainMenu)
    click(kMainMenu);
  else
    screen->close();
  EXPECT_FALSE(screen->isVisible());
  EXPECT_EQ(programEnded, !GetParam().byMainMenu);
  EXPECT_EQ(menu.isVisible(), GetParam().byMainMenu);
  if (GetParam().byMainMenu) {
    EXPECT_FALSE(g.session.campaignOpen);
  }
}

INSTANTIATE_TEST_SUITE_P(Campaigns, CampaignsLeaving,
                         ::testing::Values(LeaveCase{true}, LeaveCase{false}));

// Uses the real route from the menu, so the fixture's `screen` stays null and `w()` and `click()`
// cannot be used; widgets are looked up on `shown` instead.
TEST_F(CampaignsScreenTest, TheMainMenuOpensTheScreenInListMode) {
  writeSlots(2);
  picture("campaign.bmp", 16, 12);
  picture("german.bmp", 32, 24);
  wireCampaign(app);
  menu.show();
  auto* campaigns = need<QPushButton>(&menu, mainMenu::kCampaigns);
  ASSERT_TRUE(campaigns->isEnabled());
  // A leftover slot number, so the later check for `kNoSlot` proves that entering the screen
  // resets it.
  g.session.currentSlot = 4;
  QTest::mouseClick(campaigns, Qt::LeftButton);
  auto* shown = qobject_cast<CampaignsScreen*>(visibleTopLevel("bv::CampaignsScreen"));
  ASSERT_NE(shown, nullptr);
  // The test takes ownership, so the screen is destroyed at the end of the body, before the
  // fixture's menu and `app` that it works with.
  std::unique_ptr<CampaignsScreen> owned(shown);
  shown->endProgram = [] {};
  EXPECT_FALSE(menu.isVisible());
  EXPECT_TRUE(g.session.campaignsShown);
  EXPECT_EQ(g.session.currentSlot, kNoSlot);
  EXPECT_EQ(shown->mode(), Mode::List);
  auto* list = need<QListWidget>(shown, kCampaignList);
  EXPECT_EQ(list->count(), 2);

  // Back to the menu from an open campaign, and in again: the list, on campaign.bmp.
  list->setCurrentRow(1);
  QTest::mouseClick(need<QPushButton>(shown, kOpen), Qt::LeftButton);
  ASSERT_EQ(shown->mode(), Mode::Campaign);
  QTest::mouseClick(need<QPushButton>(shown, kMainMenu), Qt::LeftButton);
  EXPECT_TRUE(menu.isVisible());
  QTest::mouseClick(campaigns, Qt::LeftButton);
  // The second visit shows the same screen object again, not a new one.
  EXPECT_EQ(visibleTopLevel("bv::CampaignsScreen"), shown);
  EXPECT_EQ(shown->mode(), Mode::List);
  // Opening the campaign had put up the 32x24 nation picture, so 16x12 shows that coming back
  // through the menu restores the list's background.
  EXPECT_EQ(need<QLabel>(shown, kBackground)->pixmap().size(), QSize(16, 12));
  EXPECT_EQ(g.session.currentSlot, kNoSlot);
}

}  // namespace
}  // namespace bv::test
