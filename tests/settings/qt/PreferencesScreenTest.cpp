/*
 * Drives the preferences screen with clicks and keys and compares the three files it edits:
 * bvprefs.txt, rb2sim.ini and campaign.ini. A test writes the files, opens the screen, which fills
 * its controls from them, works the controls and leaves by OK, Cancel or the window frame. The
 * gunnery bars carry a second state besides their position: whether the setting is set at all,
 * which decides if its key is written. The screen is not modal, so unlike a dialog it is opened
 * and then worked on step by step, with the main menu hidden meanwhile.
 */
#include "settings/qt/PreferencesScreen.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <map>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>

#include "core/Session.h"
#include "support/FaultyFs.h"
#include "settings/SettingsHelp.h"
#include "ui/HelpFiles.h"
#include "ui/qt/AppContext.h"
#include "shell/qt/MainWindow.h"
#include "ui/qt/QtPrompter.h"
#include "support/GameFolder.h"
#include "support/qt/Widgets.h"

namespace bv {
namespace {

using test::need;

// rb2sim.ini as written when no gunnery setting is set and the boxes are clear.
constexpr const char* kPlainSimIni = "\r\n[Baron]\r\n\r\n[Controls]\r\nRudderIsThirdAxis=0\r\n\r\n";

// Holds the game folder, the main menu and the screen under test. The app context refers to g and
// qtPrompter, and the menu to the context, so the order of the members matters for both
// construction and destruction.
struct PreferencesScreenTest : ::testing::Test {
  // The window's controls by what they are: their objectNames, the window's own names.
  static constexpr const char* kOk = "Command5";
  static constexpr const char* kCancel = "Command4";
  static constexpr const char* kHelp = "Command6";
  static constexpr const char* kMissionsDefault = "Command7";
  static constexpr const char* kCampaignIniHelp = "Command8";
  static constexpr const char* kBrevantHelp = "Command9";
  static constexpr const char* kGunneryHelp = "Command10";
  static constexpr const char* kGroundDefault = "Command1";
  static constexpr const char* kTailDefault = "Command2";
  static constexpr const char* kBulletsDefault = "Command3";
  static constexpr const char* kMinStep = "Text1";
  static constexpr const char* kMissions = "Text2";
  static constexpr const char* kMaxStep = "Text3";
  static constexpr const char* kStepTime = "Check1";
  static constexpr const char* kNoMapIcon = "Check2";
  static constexpr const char* kCrosshairs = "Check3";
  static constexpr const char* kCrossMapIcon = "Check4";
  static constexpr const char* kPromotions = "Check5";
  static constexpr const char* kDecorations = "Check6";
  static constexpr const char* kDateChecks = "Check7";
  static constexpr const char* kRudder = "Check8";
  static constexpr const char* kEasterEgg = "Check9";
  static constexpr const char* kGroundNoise = "HScroll1";
  static constexpr const char* kGroundConvergence = "HScroll2";
  static constexpr const char* kGroundBase = "HScroll3";
  static constexpr const char* kTailBase = "HScroll4";
  static constexpr const char* kTailNoise = "HScroll5";
  static constexpr const char* kTailConvergence = "HScroll6";
  static constexpr const char* kMassFactor = "HScroll7";
  static constexpr const char* kGroundNoiseLabel = "Label1";
  static constexpr const char* kGroundConvergenceLabel = "Label2";
  static constexpr const char* kGroundBaseLabel = "Label3";
  static constexpr const char* kTailBaseLabel = "Label4";
  static constexpr const char* kTailNoiseLabel = "Label5";
  static constexpr const char* kTailConvergenceLabel = "Label6";
  static constexpr const char* kMassFactorLabel = "Label7";

  // The screen hides the main menu and shows it again through app.mainWindow, so the menu has to
  // be set and visible before the first open().
  PreferencesScreenTest() {
    app.mainWindow = &menu;
    menu.show();
  }
  // The body runs before the members are destroyed, so a screen still open goes while the session
  // and the menu it uses are alive. A screen already deleted has left the pointer null, and
  // deleting null does nothing.
  ~PreferencesScreenTest() { delete screen; }
  // Valid steps, so that "OK" goes through.
  void prefs(const std::string& extra = "") { g.write("bvprefs.txt", "MinStep=1\r\nMaxStep=5\r\n" + extra); }
  PreferencesScreen& open() { return open(app); }
  // Takes the context as a parameter so that a test can open the screen on a file system that
  // fails.
  PreferencesScreen& open(AppContext& with) {
    screen = new PreferencesScreen(with);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->open();
    return *screen;
  }
  template <class T>
  T* w(const char* name) { return need<T>(screen, name); }
  void click(const char* name) {
    auto* b = w<QAbstractButton>(name);
    // A check box takes clicks on its box and caption only, not on the whole row.
    QPoint at = qobject_cast<QCheckBox*>(b) ? QPoint(8, b->height() / 2) : b->rect().center();
    QTest::mouseClick(b, Qt::LeftButton, {}, at);
  }
  // Deletion on close is only posted as an event, and no event loop runs here to deliver it.
  // Sending it by hand destroys the screen, which turns the QPointer null; a screen that was never
  // closed stays and gives false.
  bool closed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return screen.isNull();
  }
  std::string simIni() { return g.readText("..\\rb2sim.ini"); }

  test::GameFolder g;
  QtPrompter qtPrompter;
  AppContext app{g.session, qtPrompter};
  MainWindow menu{app};
  QPointer<PreferencesScreen> screen;
};

// The key is matched without regard to case and written back in its usual spelling at the same
// line. A setting without a line shows its bare caption, "Convergence", with no number, and OK
// adds no key for it. The [Controls] section is added because the rudder box is always written.
TEST_F(PreferencesScreenTest, AKeyFromTheFileIsShownAndWrittenBackInPlace) {
  prefs();
  g.write("..\\rb2sim.ini", "[Baron]\r\nGROUNDGUNNERBASE=950\r\nviewDistance=4\r\n");
  open();
  EXPECT_TRUE(menu.isHidden());
  EXPECT_EQ(w<QLabel>(kGroundBaseLabel)->text(), "Base = 950");
  EXPECT_EQ(w<QScrollBar>(kGroundBase)->value(), 950);
  EXPECT_EQ(w<QLabel>(kGroundConvergenceLabel)->text(), "Convergence");
  click(kOk);
  // The player's other line stays where it was.
  EXPECT_EQ(simIni(),
            "[Baron]\r\ngroundGunnerBase=950\r\nviewDistance=4\r\n\r\n[Controls]\r\nRudderIsThirdAxis=0\r\n\r\n");
  EXPECT_TRUE(menu.isVisible());
  EXPECT_TRUE(closed());
}

// Mixes four kinds of edit in one save: a key added, keys removed, a key changed in place, and
// lines the screen knows nothing about. The last kind, including the comment and the [Sound]
// section, must come through in the same order.
TEST_F(PreferencesScreenTest, UnmanagedLinesStayInOrderThroughChangesAndDefaults) {
  prefs();
  g.write("..\\rb2sim.ini",
          "; hand-made\r\n[Baron]\r\nviewDistance=4\r\ngroundGunnerBase=950\r\ntailGunnerBase=100\r\n"
          "tailGunnerNoise=200\r\n\r\n[Controls]\r\njoystick=2\r\nRudderIsThirdAxis=0\r\n\r\n[Sound]\r\nvolume=7\r\n");
  g.write("..\\campaign.ini", "[campaign]\r\nmissions=120\r\nlength=3\r\n");
  open();
  auto* noise = w<QScrollBar>(kGroundNoise);
  // The file has no groundGunnerNoise, so the bar stands at 180 and one click on its right arrow
  // makes 181.
  QTest::mouseClick(noise, Qt::LeftButton, {}, QPoint(noise->width() - 4, noise->height() / 2));  // 181
  click(kTailDefault);  // tail gunners back to the game's values
  click(kRudder);
  auto* missions = w<QLineEdit>(kMissions);
  missions->clear();
  QTest::keyClicks(missions, "99");
  click(kOk);
  // The new noise key joins the end of the [Baron] lines, before the blank line. Both tail keys
  // are gone, and joystick=2 still stands before the changed rudder line.
  EXPECT_EQ(simIni(),
            "; hand-made\r\n[Baron]\r\nviewDistance=4\r\ngroundGunnerBase=950\r\ngroundGunnerNoise=181\r\n\r\n"
            "[Controls]\r\njoystick=2\r\nRudderIsThirdAxis=1\r\n\r\n[Sound]\r\nvolume=7\r\n");
  EXPECT_EQ(g.readText("..\\campaign.ini"), "[campaign]\r\nmissions=99\r\nlength=3\r\n");
  EXPECT_TRUE(closed());
}

// One read-only file holds back the whole save: the other two files stay as they were, so the
// settings are never half written. The screen keeps the player's changes for another try.
TEST_F(PreferencesScreenTest, AReadOnlySettingsFileKeepsTheScreenOpen) {
  namespace fs = std::filesystem;
  prefs();
  g.write("..\\campaign.ini", "missions=120\r\n");
  fs::permissions(g.real("..\\campaign.ini"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  open();
  click(kDecorations);
  click(kOk);
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_NE(g.prompter.informs()[0].find("is read-only, so nothing was saved"), std::string::npos);
  EXPECT_TRUE(screen && screen->isVisible());
  EXPECT_TRUE(w<QCheckBox>(kDecorations)->isChecked());
  EXPECT_EQ(g.readText("bvprefs.txt"), "MinStep=1\r\nMaxStep=5\r\n");
  // The test never creates rb2sim.ini, so a length of 0 shows that OK did not write it.
  EXPECT_EQ(g.fs.length("..\\rb2sim.ini"), 0u);
  EXPECT_EQ(g.readText("..\\campaign.ini"), "missions=120\r\n");
}

// A file that could not be read has unknown contents, so saving the controls over it would wipe
// the player's settings. OK therefore skips that one file and still writes the others, as the new
// campaign.ini shows.
TEST_F(PreferencesScreenTest, AFileUnreadableAtOpeningIsLeftAsItIs) {
  prefs();
  g.write("..\\rb2sim.ini", "groundGunnerBase=950\r\n");
  test::FaultyFs broken(g.programDir());
  broken.fail(test::FsOp::Read, "rb2sim.ini");
  // Built on the failing file system but with the recording prompter, so that the message at
  // opening can be counted.
  Session session(broken, g.prompter, g.launcher);
  AppContext brokenApp{session, qtPrompter};
  brokenApp.mainWindow = &menu;
  open(brokenApp);
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_EQ(w<QLabel>(kGroundBaseLabel)->text(), "Base");
  click(kOk);
  // This also destroys the screen while the local session and context it refers to still exist.
  EXPECT_TRUE(closed());
  EXPECT_EQ(simIni(), "groundGunnerBase=950\r\n");
  EXPECT_EQ(g.readText("..\\campaign.ini"), "\r\n[campaign]\r\nmissions=\r\n\r\n");
}

// Default means not set: the bars go to 800, 160 and 180, but the labels lose their numbers and
// the three keys disappear from the file, leaving the choice of value to the game.
TEST_F(PreferencesScreenTest, TailDefaultsWriteNoTailKeys) {
  prefs();
  g.write("..\\rb2sim.ini", "tailGunnerBase=100\r\ntailGunnerNoise=200\r\ntailGunnerConvergence=300\r\n");
  open();
  EXPECT_EQ(w<QLabel>(kTailNoiseLabel)->text(), "Noise = 200");
  click(kTailDefault);
  EXPECT_EQ(w<QLabel>(kTailBaseLabel)->text(), "Base");
  EXPECT_EQ(w<QScrollBar>(kTailBase)->value(), 800);
  EXPECT_EQ(w<QScrollBar>(kTailConvergence)->value(), 160);
  EXPECT_EQ(w<QScrollBar>(kTailNoise)->value(), 180);
  click(kOk);
  EXPECT_EQ(simIni(), kPlainSimIni);
}

// Touching a bar sets its setting, whatever the position it ends in. Going 180, 181, 180 leaves
// the bar where it began, yet groundGunnerNoise=180 is written. Comparing the position with the
// default would lose this.
TEST_F(PreferencesScreenTest, ABarMovedAndMovedBackIsStillWritten) {
  prefs();
  open();
  auto* noise = w<QScrollBar>(kGroundNoise);
  // The arrow buttons at the bar's two ends.
  QTest::mouseClick(noise, Qt::LeftButton, {}, QPoint(noise->width() - 4, noise->height() / 2));
  EXPECT_EQ(noise->value(), 181);
  EXPECT_EQ(w<QLabel>(kGroundNoiseLabel)->text(), "Noise = 181");
  QTest::mouseClick(noise, Qt::LeftButton, {}, QPoint(4, noise->height() / 2));
  EXPECT_EQ(w<QLabel>(kGroundNoiseLabel)->text(), "Noise = 180");
  click(kOk);
  EXPECT_EQ(simIni(), "\r\n[Baron]\r\ngroundGunnerNoise=180\r\n\r\n[Controls]\r\nRudderIsThirdAxis=0\r\n\r\n");
}

// The value 5000 does not fit the bar, which stays at 180. The key was present, though, so the
// setting counts as set, the label shows 180 and OK replaces 5000 by 180.
TEST_F(PreferencesScreenTest, AnOutOfRangeValueMarksTheSettingWithoutMovingTheBar) {
  prefs();
  g.write("..\\rb2sim.ini", "bulletMassFactor=5000\r\n");
  open();
  EXPECT_EQ(w<QScrollBar>(kMassFactor)->value(), 180);
  EXPECT_EQ(w<QLabel>(kMassFactorLabel)->text(), "Mass Factor = 180");
  click(kOk);
  EXPECT_EQ(simIni(), "\r\n[Baron]\r\nbulletMassFactor=180\r\n\r\n[Controls]\r\nRudderIsThirdAxis=0\r\n\r\n");
}

// The steps are checked before anything is touched. With both map icon boxes clear, a save that
// went through would also have deleted planicon.pba, so the icon's survival shows that the refusal
// came first.
TEST_F(PreferencesScreenTest, EqualStepsAreRefusedAndNothingIsWritten) {
  g.write("bvprefs.txt", "StepTime=1\r\nMinStep=5\r\nMaxStep=5\r\n");
  g.write("..\\data\\shellpat\\planicon.pba", "icon");
  open();
  EXPECT_EQ(w<QLineEdit>(kMinStep)->text(), "5");
  click(kOk);
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{"Max Step Time must be greater than Min Step Time"});
  EXPECT_TRUE(screen && screen->isVisible());
  EXPECT_TRUE(menu.isHidden());
  EXPECT_EQ(g.readText("bvprefs.txt"), "StepTime=1\r\nMinStep=5\r\nMaxStep=5\r\n");
  EXPECT_EQ(g.fs.length("..\\rb2sim.ini"), 0u);
  EXPECT_TRUE(g.exists("..\\data\\shellpat\\planicon.pba"));
  screen->deleteLater();
}

// With neither icon option ticked the game should use its own icon again, so the file in shellpat
// has to go. Clearing the one ticked box is enough to reach that state.
TEST_F(PreferencesScreenTest, BothMapIconsClearDeletesThePlaneIcon) {
  prefs("mapIconCross=1\r\n");
  g.write("..\\data\\shellpat\\planicon.pba", "cross");
  open();
  ASSERT_TRUE(w<QCheckBox>(kCrossMapIcon)->isChecked());
  click(kCrossMapIcon);
  click(kOk);
  EXPECT_FALSE(g.exists("..\\data\\shellpat\\planicon.pba"));
  EXPECT_NE(g.readText("bvprefs.txt").find("mapIconCross=0\r\n"), std::string::npos);
}

// The file claims both options. Filling the boxes follows the same exclusion as clicking them, and
// the cross is the one left ticked.
TEST_F(PreferencesScreenTest, MapIconsExcludeEachOtherAlsoWhileFilling) {
  prefs("mapIconInvisible=1\r\nmapIconCross=1\r\n");
  open();
  EXPECT_FALSE(w<QCheckBox>(kNoMapIcon)->isChecked());
  EXPECT_TRUE(w<QCheckBox>(kCrossMapIcon)->isChecked());
  click(kNoMapIcon);
  EXPECT_TRUE(w<QCheckBox>(kNoMapIcon)->isChecked());
  EXPECT_FALSE(w<QCheckBox>(kCrossMapIcon)->isChecked());
}

TEST_F(PreferencesScreenTest, StepTimeEnablesTheStepBoxes) {
  prefs();
  open();
  EXPECT_FALSE(w<QLineEdit>(kMinStep)->isEnabled());
  EXPECT_FALSE(w<QLineEdit>(kMaxStep)->isEnabled());
  click(kStepTime);
  EXPECT_TRUE(w<QLineEdit>(kMinStep)->isEnabled());
  EXPECT_TRUE(w<QLineEdit>(kMaxStep)->isEnabled());
  // The box already holds "5" from the file, so of the three typed digits only the "1" still fits.
  QTest::keyClicks(w<QLineEdit>(kMaxStep), "123");
  EXPECT_EQ(w<QLineEdit>(kMaxStep)->text(), "51");  // two characters at most
}

// An empty box is still written as a key without a value, placed after the section's other lines.
TEST_F(PreferencesScreenTest, NoMissionsLineWritesAnEmptyOne) {
  prefs();
  g.write("..\\campaign.ini", "[campaign]\r\nother=1\r\n");
  open();
  EXPECT_EQ(w<QLineEdit>(kMissions)->text(), "");
  click(kOk);
  EXPECT_EQ(g.readText("..\\campaign.ini"), "[campaign]\r\nother=1\r\nmissions=\r\n");
}

TEST_F(PreferencesScreenTest, OkWritesWhatTheControlsShow) {
  prefs("BackupsPerformed=Yes\r\n");
  g.write("..\\campaign.ini", "missions=120\r\n");
  open();
  click(kDecorations);
  click(kDateChecks);
  click(kRudder);
  click(kEasterEgg);
  auto* missions = w<QLineEdit>(kMissions);
  missions->clear();
  // The box takes three characters, so the last zero is dropped and 250 is saved.
  QTest::keyClicks(missions, "2500");
  click(kOk);
  // Unlike the two ini files, bvprefs.txt is written in a fixed order: the line this screen has no
  // control for comes first, and MinStep and MaxStep move down to their places among the rest.
  EXPECT_EQ(g.readText("bvprefs.txt"),
            "BackupsPerformed=Yes\r\nawardDecorations=1\r\nawardPromotions=0\r\nmapIconInvisible=0\r\n"
            "mapIconCross=0\r\ncrosshairsVisible=0\r\nStepTime=0\r\nMinStep=1\r\nMaxStep=5\r\ndateChecks=1\r\n");
  // The bunny key appears only when its box is ticked, while the rudder key is written with 0 or 1
  // either way.
  EXPECT_EQ(simIni(), "\r\n[Baron]\r\nbunny=1\r\n\r\n[Controls]\r\nRudderIsThirdAxis=1\r\n\r\n");
  // The old line stood outside any section; it comes back under [campaign].
  EXPECT_EQ(g.readText("..\\campaign.ini"), "\r\n[campaign]\r\nmissions=250\r\n\r\n");
  // The running session takes over the new values as well, without reading the file again.
  EXPECT_TRUE(g.session.prefs.awardDecorations);
}

// The key press really does change a setting, so the untouched files show that Cancel threw a
// change away and not that there was none.
TEST_F(PreferencesScreenTest, CancelWritesNothing) {
  prefs();
  g.write("..\\data\\shellpat\\planicon.pba", "icon");
  open();
  QTest::keyClick(w<QScrollBar>(kGroundBase), Qt::Key_Right);
  click(kCancel);
  EXPECT_TRUE(closed());
  EXPECT_TRUE(menu.isVisible());
  EXPECT_EQ(g.fs.length("..\\rb2sim.ini"), 0u);
  EXPECT_EQ(g.readText("bvprefs.txt"), "MinStep=1\r\nMaxStep=5\r\n");
  EXPECT_TRUE(g.exists("..\\data\\shellpat\\planicon.pba"));
}

// The frame's close button is not a Cancel: it asks for the whole program to end, and does so
// exactly once. Nothing is saved on the way out.
TEST_F(PreferencesScreenTest, ClosingByTheFrameEndsTheProgram) {
  prefs();
  open();
  QSignalSpy end(screen.data(), &PreferencesScreen::endProgram);
  screen->close();
  EXPECT_EQ(end.count(), 1);
  EXPECT_EQ(g.fs.length("..\\rb2sim.ini"), 0u);
}

TEST_F(PreferencesScreenTest, HelpTexts) {
  const std::pair<const char*, const char*> rows[] = {
      {kHelp, kPreferencesHelpFile},
      {kGunneryHelp, kGunneryHelpFile},
      {kCampaignIniHelp, kCampaignIniHelpFile},
      {kBrevantHelp, kBrevantPrefsHelpFile},
  };
  for (const auto& [button, file] : rows) test::installShipped(g, file);
  prefs();
  open();
  const std::string folder = g.fs.programFolder().string();
  std::map<std::string, QString> shownBy;
  for (const auto& [button, file] : rows) {
    QString shown;
    // Prepared before the click, because the help window is modal and the click does not return
    // until it has been closed.
    test::readNextHelp(shown);
    click(button);
    EXPECT_EQ(shown, qs(shippedHelpText(g.fs, file))) << button;
    shownBy[button] = shown;
  }
  // The endings differ from text to text and must be shown as shipped, without trimming or adding
  // line breaks.
  EXPECT_FALSE(shownBy[kGunneryHelp].endsWith("\n"));
  EXPECT_TRUE(shownBy[kHelp].startsWith("This lets you change various parameters"));
  EXPECT_TRUE(shownBy[kCampaignIniHelp].endsWith(".\n\n"));
  EXPECT_TRUE(shownBy[kBrevantHelp].contains(qs("relevant to that date in the " + folder + "\\DATE subdirectories")));
  EXPECT_FALSE(shownBy[kBrevantHelp].contains(kProgramFolderMark));
}

// The menu creates this screen itself, so the fixture's own pointer stays null and the screen is
// looked up among the visible windows by its class name, namespace included.
TEST_F(PreferencesScreenTest, TheMainMenuButtonOpensTheScreen) {
  prefs();
  wireSettings(app);
  auto* button = need<QPushButton>(&menu, test::mainMenu::kPreferences);
  ASSERT_TRUE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
  auto* opened = qobject_cast<PreferencesScreen*>(test::visibleTopLevel("bv::PreferencesScreen"));
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(menu.isHidden());
  QTest::mouseClick(need<QPushButton>(opened, kCancel), Qt::LeftButton);
  EXPECT_TRUE(menu.isVisible());
}

// Walks through three visits, each reading what the one before saved: one limit changed, one box
// left empty, then both limits at their defaults, 60 days and 200 changes.
TEST_F(PreferencesScreenTest, TheHistoryLimitsAreWrittenOnlyWhenNotTheDefaults) {
  prefs("HistoryDays=30\r\n");
  open();
  auto* days = w<QLineEdit>("HistoryDays");
  auto* changes = w<QLineEdit>("HistoryChanges");
  EXPECT_EQ(days->text(), "30");
  EXPECT_EQ(changes->text(), "200");
  changes->clear();
  // The x is refused and the digits around it make 500.
  QTest::keyClicks(changes, "5x00");  // only digits get in
  click(kOk);
  std::string file = g.readText("bvprefs.txt");
  // The 30 days came from the file and are written back because they differ from 60. Both limits
  // follow dateChecks.
  EXPECT_NE(file.find("\r\ndateChecks=0\r\nHistoryDays=30\r\nHistoryChanges=500\r\n"), std::string::npos);
  EXPECT_EQ(g.session.prefs.historyChanges, 500);
  open();
  // From here on the days are at their default, so only the changes limit can still cause a line.
  w<QLineEdit>("HistoryDays")->setText("60");
  w<QLineEdit>("HistoryChanges")->clear();  // empty: the limit stays
  click(kOk);
  EXPECT_NE(g.readText("bvprefs.txt").find("HistoryChanges=500"), std::string::npos);
  open();
  w<QLineEdit>("HistoryChanges")->setText("200");
  click(kOk);
  // Both limits are now the defaults, so neither line is left in the file.
  EXPECT_EQ(g.readText("bvprefs.txt").find("History"), std::string::npos);
}

}  // namespace
}  // namespace bv
