/*
 * Checks what saving the preferences form does to the settings files, to the session and to the
 * game's icon and sight files. Each save goes through a temporary game folder, with paths relative
 * to the program folder and "..\\" leading to the game's own. Steps that are not valid, or a
 * read-only settings file, refuse the save as a whole, and every file stays as it was. An accepted
 * save writes the files, updates the session's preferences, and copies or deletes the game files
 * as the form's flags say.
 */
#include "settings/PreferencesSave.h"

#include <gtest/gtest.h>

#include "core/GameFs.h"
#include <filesystem>

#include "core/Session.h"
#include "support/FaultyFs.h"
#include "support/GameFolder.h"

namespace bv {
namespace {

// The steps are text, as they are in the form, so that empty and non-numeric input can be tested
// as well.
struct StepRow {
  const char* name;
  const char* minStep;
  const char* maxStep;
  bool valid;
};

void PrintTo(const StepRow& row, std::ostream* os) { *os << row.name; }

class PreferencesSteps : public ::testing::TestWithParam<StepRow> {};

TEST_P(PreferencesSteps, MinimumMustBeBelowMaximum) {
  EXPECT_EQ(stepsAreValid(GetParam().minStep, GetParam().maxStep), GetParam().valid)
      << GetParam().minStep << " / " << GetParam().maxStep;
}

// The comparison is strict, so equal steps fail. A leading blank and a negative minimum are
// accepted, while an empty text or a letter after the digits makes the pair invalid.
INSTANTIATE_TEST_SUITE_P(PreferencesSteps, PreferencesSteps,
                         ::testing::Values(StepRow{"OneBelowFive", "1", "5", true},
                                           StepRow{"ZeroBelowOne", "0", "1", true},
                                           StepRow{"MinusOneBelowZero", "-1", "0", true},
                                           StepRow{"LeadingBlank", " 2", "10", true},
                                           StepRow{"EqualSteps", "5", "5", false},
                                           StepRow{"MinAboveMax", "6", "5", false},
                                           StepRow{"EmptyMin", "", "5", false},
                                           StepRow{"EmptyMax", "1", "", false},
                                           StepRow{"LetterMin", "a", "5", false},
                                           StepRow{"MaxWithLetter", "1", "5d", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The form starts with steps 1 and 5, which are valid, so a save is refused for its steps only
// where a test changes them.
struct PreferencesSaveTest : ::testing::Test {
  PreferencesSaveTest() {
    form.prefs.minStep = "1";
    form.prefs.maxStep = "5";
  }
  test::GameFolder g;
  PreferenceForm form;
};

TEST_F(PreferencesSaveTest, RefusedStepsWriteNothing) {
  form.prefs.minStep = "5";
  form.sim[Gunnery::GroundBase] = {950, true};
  // With the icon flags clear an accepted save deletes this file, so finding it afterwards shows
  // that the refusal came before the game files were touched.
  g.write("..\\data\\shellpat\\planicon.pba", "icon");
  EXPECT_FALSE(savePreferenceForm(g.session, form));
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{kStepMessage});
  EXPECT_FALSE(g.exists("bvprefs.txt"));
  EXPECT_FALSE(g.exists("..\\rb2sim.ini"));
  EXPECT_FALSE(g.exists("..\\campaign.ini"));
  EXPECT_TRUE(g.exists("..\\data\\shellpat\\planicon.pba"));
}

TEST_F(PreferencesSaveTest, WritesAllThreeFilesAndReadsThePreferencesBack) {
  // Set on the session and not on the form. The file still says Yes, so a save must carry this
  // value over from the session instead of resetting it.
  g.session.prefs.backupsPerformed = true;
  form.prefs.stepTime = true;
  form.prefs.dateChecks = true;
  form.sim.bunny = true;
  form.missions = "250";
  EXPECT_TRUE(savePreferenceForm(g.session, form));
  EXPECT_EQ(g.readText("bvprefs.txt"),
            "BackupsPerformed=Yes\r\nawardDecorations=0\r\nawardPromotions=0\r\nmapIconInvisible=0\r\n"
            "mapIconCross=0\r\ncrosshairsVisible=0\r\nStepTime=1\r\nMinStep=1\r\nMaxStep=5\r\ndateChecks=1\r\n");
  // Neither file existed before. Gunnery values that are not set are left out, while the rudder
  // line is written even though the test never sets it.
  EXPECT_EQ(g.readText("..\\rb2sim.ini"), "\r\n[Baron]\r\nbunny=1\r\n\r\n[Controls]\r\nRudderIsThirdAxis=0\r\n\r\n");
  EXPECT_EQ(g.readText("..\\campaign.ini"), "\r\n[campaign]\r\nmissions=250\r\n\r\n");
  // The session takes over the saved values, so later code sees them without reading the file
  // again.
  EXPECT_TRUE(g.session.prefs.stepTime);
  EXPECT_TRUE(g.session.prefs.backupsPerformed);
  EXPECT_EQ(g.session.prefs.maxStep, "5");
  EXPECT_TRUE(g.prompter.informs().empty());
}

struct InFlightRow {
  const char* name;
  bool noIcon, cross, crosshairs;
  const char* planIcon;  // content afterwards, nullptr: deleted
  const char* sight;
};

void PrintTo(const InFlightRow& row, std::ostream* os) { *os << row.name; }

// Takes the form with valid steps and the game folder from the other fixture and adds the row as
// parameter.
class PreferencesInFlight : public PreferencesSaveTest, public ::testing::WithParamInterface<InFlightRow> {};

TEST_P(PreferencesInFlight, CopiesOrDeletesTheGameFiles) {
  const auto& row = GetParam();
  g.write("blank.pba", "blank icon");
  g.write("cross.pba", "cross icon");
  g.write("rb2sight.inf", "simple sight");
  // Both targets exist with other content beforehand, so each row proves a real replacement or
  // deletion and not just a file that was never there.
  g.write("..\\data\\shellpat\\planicon.pba", "the game's icon patch");
  g.write("..\\data\\rb2sight.inf", "the player's sight");
  form.prefs.mapIconInvisible = row.noIcon;
  form.prefs.mapIconCross = row.cross;
  form.prefs.crosshairsVisible = row.crosshairs;
  ASSERT_TRUE(savePreferenceForm(g.session, form));
  // A null content means that the file must be gone; otherwise the text must match exactly.
  auto check = [&](const char* path, const char* content) {
    if (content)
      EXPECT_EQ(g.readText(path), content) << path;
    else
      EXPECT_FALSE(g.exists(path)) << path;
  };
  check("..\\data\\shellpat\\planicon.pba", row.planIcon);
  check("..\\data\\rb2sight.inf", row.sight);
}

// A clear flag deletes its target: with neither icon flag set the icon patch goes, and without
// crosshairs the sight file goes, whichever icon is chosen.
INSTANTIATE_TEST_SUITE_P(PreferencesInFlight, PreferencesInFlight,
                         ::testing::Values(InFlightRow{"NeitherIcon", false, false, false, nullptr, nullptr},
                                           InFlightRow{"NoIcon", true, false, true, "blank icon", "simple sight"},
                                           InFlightRow{"CrossIcon", false, true, false, "cross icon", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// A flag that is set but has no source file leaves the target alone. This differs from a clear
// flag, which would delete the icon patch, and the user is told nothing.
TEST_F(PreferencesSaveTest, MissingSourceFilesAreSkippedSilently) {
  g.write("..\\data\\shellpat\\planicon.pba", "the game's icon patch");
  form.prefs.mapIconCross = true;
  form.prefs.crosshairsVisible = true;
  EXPECT_TRUE(savePreferenceForm(g.session, form));
  EXPECT_EQ(g.readText("..\\data\\shellpat\\planicon.pba"), "the game's icon patch");
  EXPECT_FALSE(g.exists("..\\data\\rb2sight.inf"));
  EXPECT_TRUE(g.prompter.informs().empty());
}

TEST_F(PreferencesSaveTest, AReadOnlySettingsFileRefusesTheWholeSave) {
  namespace fs = std::filesystem;
  g.write("..\\rb2sim.ini", "bunny=1\r\n");
  g.write("..\\data\\shellpat\\planicon.pba", "icon");
  // The write bits are removed for owner, group and others, so the file counts as read-only
  // whichever of them is looked at.
  fs::permissions(g.real("..\\rb2sim.ini"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  form.missions = "250";
  EXPECT_FALSE(savePreferenceForm(g.session, form));
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_NE(g.prompter.informs()[0].find(g.fs.nativePath("..\\rb2sim.ini") + " is read-only, so nothing was saved"),
            std::string::npos);
  EXPECT_EQ(g.readText("..\\rb2sim.ini"), "bunny=1\r\n");
  // The two other settings files are writable, yet neither is created: one read-only file holds
  // back the whole save.
  EXPECT_FALSE(g.exists("bvprefs.txt"));
  EXPECT_FALSE(g.exists("..\\campaign.ini"));
  EXPECT_TRUE(g.exists("..\\data\\shellpat\\planicon.pba"));

  // bvprefs.txt too: the screen's edits are kept for the next OK.
  g.write("bvprefs.txt", "StepTime=1\r\n");
  fs::permissions(g.real("bvprefs.txt"), fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_FALSE(savePreferenceForm(g.session, form));
  // The prompter still holds the first message, so the latest is taken. Both files are named in
  // one message, not in one message each.
  EXPECT_EQ(g.prompter.informs().back(), "The settings files " + g.fs.nativePath("bvprefs.txt") + " and " +
                                             g.fs.nativePath("..\\rb2sim.ini") +
                                             " are read-only, so nothing was saved. Make them writable and press OK "
                                             "again, or press Cancel.");
  EXPECT_EQ(g.readText("bvprefs.txt"), "StepTime=1\r\n");

  // Made writable again, the same OK goes through.
  for (const char* f : {"..\\rb2sim.ini", "bvprefs.txt"})
    fs::permissions(g.real(f), fs::perms::owner_write, fs::perm_options::add);
  // The form has not been touched since the first refusal, so the 250 written here shows that a
  // refused save loses no edits.
  EXPECT_TRUE(savePreferenceForm(g.session, form));
  EXPECT_EQ(g.readText("..\\campaign.ini"), "\r\n[campaign]\r\nmissions=250\r\n\r\n");
}

TEST_F(PreferencesSaveTest, AFileUnreadableAtOpeningIsToldOnceAndLeftAsItIs) {
  g.write("..\\rb2sim.ini", "groundGunnerBase=950\r\n");
  test::FaultyFs broken(g.programDir());
  broken.fail(test::FsOp::Read, "rb2sim.ini");
  // This session reads through the failing file layer but shares the prompter, so its message is
  // recorded in g.
  Session session(broken, g.prompter, g.launcher);
  PreferenceFiles files = loadPreferenceFiles(session);
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_NE(g.prompter.informs()[0].find("OK leaves that file as it is"), std::string::npos);
  EXPECT_FALSE(files.sim.settings[Gunnery::GroundBase].set);
  // A campaign file that does not exist is no problem; only the failed read is reported.
  EXPECT_TRUE(files.campaign.problem.empty());

  // The caller has to carry the load problem into the form. Without the flag the save would write
  // over a file whose settings were never read.
  form.keepSimIni = !files.sim.problem.empty();
  form.missions = "9";
  // This save uses the session with the working file layer, where rb2sim.ini could be written, so
  // the flag alone keeps its content.
  EXPECT_TRUE(savePreferenceForm(g.session, form));
  EXPECT_EQ(g.readText("..\\rb2sim.ini"), "groundGunnerBase=950\r\n");
  EXPECT_EQ(g.readText("..\\campaign.ini"), "\r\n[campaign]\r\nmissions=9\r\n\r\n");
}

TEST(PreferencesSaveNoGame, MissingGameFoldersSkipTheCopiesAndWriteTheRest) {
  // The fixture's folder has the game data, so this test builds its own and must also set valid
  // steps itself.
  test::GameFolder g(false);  // no ..\data at all
  g.write("blank.pba", "blank icon");
  g.write("rb2sight.inf", "simple sight");
  PreferenceForm form;
  form.prefs.minStep = "0";
  form.prefs.maxStep = "9";
  form.prefs.mapIconInvisible = true;
  form.prefs.crosshairsVisible = true;
  EXPECT_TRUE(savePreferenceForm(g.session, form));
  // The flags ask for copies and the sources exist, but the missing target folder is not created
  // and the settings are still saved.
  EXPECT_FALSE(g.exists("..\\data"));
  EXPECT_TRUE(g.exists("bvprefs.txt"));
  EXPECT_TRUE(g.exists("..\\rb2sim.ini"));
  EXPECT_TRUE(g.exists("..\\campaign.ini"));
  EXPECT_TRUE(g.prompter.informs().empty());
}

}  // namespace
}  // namespace bv
