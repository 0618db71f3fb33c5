// "Next Event" and "Request Leave" pressed on the Campaigns screen, checked on the
// campaign file. The campaign stands on 15 August 1916 unless a test says otherwise.

#include "campaign/qt/CampaignsFixture.h"
#include "core/CampaignFile.h"

namespace bv::test {
namespace {

// Dates are plain numbers in the form yymmdd, so 160815 is 15 August 1916. Day arithmetic has to
// go through daysAfter or toDayNumber, because adding 1 to 160831 gives no date.
constexpr GameDate kToday = 160815;
const std::string kCampaign = slotNames(0).campaignFile;

struct NextEventFixture : CampaignsFixture {
  // Opens slot 0 with its squadron's next event `gap` days ahead.
  void openCampaign(const CampaignFileBuilder& c, int gap = 60) {
    g.write("..\\data\\squadron.dat", jasta2(daysAfter(kToday, gap)));
    writeSlot(0, c);
    showScreen();
    openSlot(0);
    // Drops whatever opening the slot reported, so that informs() afterwards holds just the
    // messages of the button under test.
    g.prompter.clear();
    // Taken after opening, so a later comparison shows what the button did to the file and not
    // what opening did.
    opened = g.read(kCampaign);
  }
  void steps(const char* min, const char* max) {
    g.session.prefs.stepTime = true;
    g.session.prefs.minStep = min;
    g.session.prefs.maxStep = max;
  }
  // Reads the medal numbers from the file itself, not from the session. The list has no fixed
  // place: each victory puts 16 bytes in front of it, so the victory count must be read first.
  std::vector<int> medalNumbers() {
    Bytes b = g.read(kCampaign);
    std::size_t nV = u16At(b, campaign::kPlayerVictoryCount);
    std::vector<int> out;
    for (std::size_t m = 0; m < u8At(b, campaign::playerMedalCount(nV)); ++m)
      out.push_back(u8At(b, campaign::playerMedals(nV) + 16 * m + campaign::kItemValue));
    return out;
  }
  Bytes opened;  // the campaign file right after opening
};

using NextEventScreen = NextEventFixture;

CampaignFileBuilder withVictories(int nation, int count) {
  CampaignFileBuilder c;
  c.player.nation = nation;
  // The day runs from 1 to 28 and then starts again: the 29th victory (v = 28) is dated 1 July
  // once more, so a large count still gives real dates.
  for (int v = 0; v < count; ++v) c.victory(1 + v % 28, 7, 1916, 20);
  return c;
}

struct StatusCase {
  int status;
  const char* button;
  const char* message;
  friend void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << "status " << c.status << " " << c.button;
  }
};

// The fixture is already a googletest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct NextEventPilotStatus : NextEventFixture, ::testing::WithParamInterface<StatusCase> {};

TEST_P(NextEventPilotStatus, ADeadOrCapturedPilotChangesNothing) {
  // Six victories earn a living German two medals, and time steps and awards are both switched on
  // below. An unchanged file therefore shows that the pilot's status stops Next Event before
  // either of them.
  CampaignFileBuilder c = withVictories(0, 6);
  c.player.status = GetParam().status;
  steps("1", "5");
  g.session.prefs.awardDecorations = true;
  openCampaign(c);
  click(GetParam().button);
  // Comparing the whole list also fails on a second message, such as one for an award.
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{GetParam().message});
  EXPECT_EQ(g.read(kCampaign), opened);
}

INSTANTIATE_TEST_SUITE_P(
    NextEvent, NextEventPilotStatus,
    ::testing::Values(StatusCase{6, CampaignsFixture::kNextEvent, "UOf. Otto Tester died on 15/08/1916."},
                      StatusCase{6, CampaignsFixture::kRequestLeave, "UOf. Otto Tester died on 15/08/1916."},
                      StatusCase{8, CampaignsFixture::kNextEvent, "UOf. Otto Tester is a Prisoner of War."},
                      StatusCase{9, CampaignsFixture::kRequestLeave, "UOf. Otto Tester was imprisoned on 15/08/1916."}));

// One draw: the days to the next event, the two preference texts, the fixed random value, and the
// message and days of advance expected from them.
struct StepCase {
  int gap;
  const char *min, *max;
  double random;
  const char* message;
  int advance;
  friend void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "gap " << c.gap << " steps '" << c.min << "' to '" << c.max << "' random " << c.random;
  }
};

struct NextEventStep : NextEventFixture, ::testing::WithParamInterface<StepCase> {};

TEST_P(NextEventStep, AdvancesByTheDrawnStepBeforeTheNextEvent) {
  const StepCase& t = GetParam();
  steps(t.min, t.max);
  // The generator is replaced by a constant, copied into the lambda, so the drawn step is the same
  // on each run.
  g.session.random = [r = t.random] { return r; };
  openCampaign(CampaignFileBuilder(), t.gap);
  click(kNextEvent);
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{t.message});
  // The file and the session are checked separately: the new day must be stored and also read back
  // for the screen.
  EXPECT_EQ(storedDay(g.read(kCampaign)), toDayNumber(kToday) + t.advance);
  EXPECT_EQ(g.session.campaign.day, partsOf(daysAfter(kToday, t.advance)).day);  // refreshed
  EXPECT_EQ(screen->mode(), CampaignsScreen::Mode::Campaign);
}

// The rows 60 days ahead fit the whole part of random * (max - min), plus min, plus 2: 0.999 * 4
// gives 3, and 3 + 1 + 2 is 6. Nearer events cap the step at the day before: with a gap of 5 the
// same draw gives 4. A gap of 1 leaves no day to pass, so the date stays and the duty message
// appears. The text " 2" shows that a leading space is accepted.
INSTANTIATE_TEST_SUITE_P(
    NextEvent, NextEventStep,
    ::testing::Values(StepCase{1, "1", "5", 0.5,
                               "Destiny and Duty call - a mission must be flown today!", 0},
                      StepCase{2, "1", "5", 0.5, "1 day later....", 1},
                      StepCase{60, "1", "5", 0.0, "3 days later....", 3},
                      StepCase{60, "1", "5", 0.999, "6 days later....", 6},
                      StepCase{60, " 2", "10", 0.5, "8 days later....", 8},
                      StepCase{5, "1", "5", 0.999, "4 days later....", 4}));

struct StepTexts {
  const char *min, *max;
  friend void PrintTo(const StepTexts& c, std::ostream* os) {
    *os << "steps '" << c.min << "' to '" << c.max << "'";
  }
};

struct RefusedSteps : NextEventFixture, ::testing::WithParamInterface<StepTexts> {};

TEST_P(RefusedSteps, StepPreferencesThePreferencesScreenRefusesChangeNothing) {
  steps(GetParam().min, GetParam().max);
  g.session.prefs.awardDecorations = true;
  // The six victories would earn medals, so the unchanged file shows that refused steps hold back
  // the awards as well as the date.
  openCampaign(withVictories(0, 6));
  click(kNextEvent);
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{"Max Step Time must be greater than Min Step Time"});
  EXPECT_EQ(g.read(kCampaign), opened);
}

// An empty text, a text that is no number, a number with a letter after it, equal limits and
// reversed limits all end in the same message.
INSTANTIATE_TEST_SUITE_P(NextEvent, RefusedSteps,
                         ::testing::Values(StepTexts{"", "5"}, StepTexts{"x", "5"},
                                           StepTexts{"1", "5d"}, StepTexts{"5", "5"},
                                           StepTexts{"6", "2"}));

TEST_F(NextEventScreen, GermanWithSixVictoriesGetsBothIronCrosses) {
  g.session.prefs.awardDecorations = true;  // time steps stay off
  openCampaign(withVictories(0, 6));
  click(kNextEvent);
  const char* notAdvanced =
      "Time was not advanced. (See Preferences and choose 'Step Time' if you want Brevant to "
      "progress time.";
  // The message about time comes first, then one message per medal in rising medal number, 13
  // before 14.
  EXPECT_EQ(g.prompter.informs(),
            (std::vector<std::string>{
                notAdvanced,
                "On 15/08/1916 UOf. Otto Tester was issued the Eisernes Kreuz I Klasse medal.",
                "On 15/08/1916 UOf. Otto Tester was issued the Eisernes Kreuz II Klasse medal."}));
  Bytes b = g.read(kCampaign);
  // Two new medal records of 16 bytes each make up the 32.
  ASSERT_EQ(b.size(), opened.size() + 32);
  EXPECT_EQ(b[0xD13 + 16 * 6], 2);  // the medal count
  // With six victories the count stands at 0xD73 and the first record four bytes later, at 0xD77.
  // A record holds month, day, year and, at offset 12, the medal number.
  for (auto [at, medal] : {std::pair{0xD17 + 16 * 6, 13}, std::pair{0xD17 + 16 * 7, 14}}) {
    EXPECT_EQ(u32At(b, at), 8u);  // month
    EXPECT_EQ(u32At(b, at + 4), 15u);
    EXPECT_EQ(u16At(b, at + 8), 1916);
    EXPECT_EQ(u32At(b, at + 12), static_cast<std::uint32_t>(medal));
  }
  // Everything after the medal list moved on by the two records.
  EXPECT_TRUE(
      std::equal(opened.begin() + 0xD17 + 16 * 6, opened.end(), b.begin() + 0xD17 + 16 * 8));
  EXPECT_EQ(g.session.campaign.medalLines.size(), 2u);
  EXPECT_TRUE(w<QListWidget>(kMedals)->isVisible());

  // A second press on the same day must find both medals already held: it repeats the message
  // about time, writes nothing and leaves no temporary file behind.
  g.prompter.clear();
  click(kNextEvent);
  EXPECT_EQ(g.prompter.informs(), std::vector<std::string>{notAdvanced});
  EXPECT_EQ(g.read(kCampaign), b);
  EXPECT_FALSE(g.exists("temp.dat"));
}

TEST_F(NextEventScreen, BritishWithFortyVictoriesGetsWhatIsMissingInOrder) {
  g.session.prefs.awardDecorations = true;
  CampaignFileBuilder c = withVictories(2, 40);
  // Medals 3 and 7 are held beforehand. The new ones go behind them as 0, 1, 2, 6 and 8, so
  // neither is given twice and the old records keep their places.
  c.medal(1, 8, 1916, 3).medal(2, 8, 1916, 7);
  openCampaign(c);
  click(kNextEvent);
  EXPECT_EQ(medalNumbers(), (std::vector<int>{3, 7, 0, 1, 2, 6, 8}));
  auto informs = g.prompter.informs();
  // One message about time, because steps are off, and five awards; index 1 is therefore medal 0
  // and index 5 is medal 8.
  ASSERT_EQ(informs.size(), 6u);
  EXPECT_EQ(informs[1], "On 15/08/1916 2Lt. Otto Tester was issued the Victoria Cross medal.");
  EXPECT_EQ(informs[5], "On 15/08/1916 2Lt. Otto Tester was issued the Croix De Guerre medal.");
}

// Relies on awardDecorations being off unless a test sets it. Forty victories would otherwise earn
// medals.
TEST_F(NextEventScreen, AwardsNothingWithDecorationsSwitchedOff) {
  steps("1", "5");
  openCampaign(withVictories(0, 40));
  click(kNextEvent);
  EXPECT_TRUE(medalNumbers().empty());
  // Only the size is compared, because the time step is on and may change the stored date.
  EXPECT_EQ(g.read(kCampaign).size(), opened.size());
}

using LeaveScreen = NextEventFixture;

struct LeaveCase {
  bool take;
  friend void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << (c.take ? "taken" : "declined");
  }
};
struct LeaveOffer : NextEventFixture, ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveOffer, OfferedUntilTheDayBeforeTheNextEvent) {
  CampaignFileBuilder c;
  c.date(1, 3, 1917);
  // openCampaign() counts from August 1916, so this test sets up its own files. The next event is
  // on 1 April 1917, which makes 31 March the last day of leave.
  g.write("..\\data\\squadron.dat", jasta2(170401));
  writeSlot(0, c);
  showScreen();
  openSlot(0);
  g.prompter.clear();
  // The answer has to be in place before the click, since the question is asked while the button
  // is being handled.
  g.prompter.expectQuestion("Leave is available until 31/3/17 do you wish to take it?",
                            GetParam().take);
  click(kRequestLeave);
  // Taking the leave moves the date straight to its last day; declining leaves it at 1 March.
  EXPECT_EQ(storedDay(g.read(kCampaign)), toDayNumber(GetParam().take ? 170331 : 170301));
  EXPECT_TRUE(g.prompter.informs().empty());
  EXPECT_EQ(g.session.campaign.day, GetParam().take ? 31 : 1);
}

INSTANTIATE_TEST_SUITE_P(Leave, LeaveOffer, ::testing::Values(LeaveCase{true}, LeaveCase{false}));

// With the event two days off, leave could last one day only, and that is refused without a
// question.
TEST_F(LeaveScreen, IsRefusedTwoDaysBeforeTheNextEvent) {
  openCampaign(CampaignFileBuilder(), 2);
  click(kRequestLeave);
  EXPECT_EQ(g.prompter.informs(),
            std::vector<std::string>{"There is no leave available at this time - re-apply later."});
  EXPECT_EQ(g.read(kCampaign), opened);
}

TEST_F(LeaveScreen, WithoutALaterEventLastsUntilTheArmistice) {
  // The one dated entry, 1 August 1916, lies before the campaign date of 1 October 1918, so no
  // later event limits the leave. It then ends on 10 November 1918, the day before the Armistice.
  g.write("..\\data\\squadron.dat",
          SquadronFileBuilder()
              .add(SquadronRecord{"Jasta 2*", 2, 1, 0, 4, {}, {}}.base(200, 1, 8, 1916))
              .build());
  writeSlot(0, CampaignFileBuilder().date(1, 10, 1918));
  showScreen();
  openSlot(0);
  g.prompter.expectQuestion("Leave is available until 10/11/18 do you wish to take it?", true);
  click(kRequestLeave);
  EXPECT_EQ(storedDay(g.read(kCampaign)), toDayNumber(181110));
}

}  // namespace
}  // namespace bv::test
