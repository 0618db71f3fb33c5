/*
 * Moves three sets of settings between their files and the boxes of one window. The constructor
 * builds the controls once; open() shows the window and has fill() load the current values into
 * them. ok() gathers the boxes into a PreferenceForm and goes back to the menu only if
 * savePreferenceForm accepts it. The two keep flags are set in fill() and travel with that form,
 * while leaving_ tells closeEvent whether the window closes on the way to the menu or by its
 * frame.
 */
#include "settings/qt/PreferencesScreen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QIntValidator>

#include "core/GameFs.h"
#include "core/Session.h"
#include "settings/PreferencesSave.h"
#include "settings/SettingsHelp.h"
#include "settings/qt/GunneryGroup.h"
#include "ui/qt/AppContext.h"
#include "ui/qt/HelpWindow.h"
#include "ui/qt/KeyManners.h"
#include "ui/qt/QtPrompter.h"
#include "ui/qt/ScreenPage.h"
#include "ui/qt/Widgets.h"

namespace bv {

namespace {

// The page's layout size. The right column ends at 446 + 326 = 772 and the button row at 542 + 30
// = 572, which leaves a margin of 8 on both sides.
constexpr int kWidth = 780, kHeight = 580;

QCheckBox* checkBox(QWidget* parent, const char* caption, const char* name, int x, int y, int width = 270) {
  return child<QCheckBox>(parent, name, {x, y, width, 22}, caption);
}

// The length is the only limit set here, so the text goes on to the form as typed, whether or not
// it is a number.
QLineEdit* textBox(QWidget* parent, const char* name, int maxLength, int x, int y) {
  auto* t = child<QLineEdit>(parent, name, {x, y, 44, 22});
  t->setMaxLength(maxLength);
  return t;
}

}  // namespace

PreferencesScreen::PreferencesScreen(AppContext& app, QWidget* parent) : QWidget(parent), app_(app) {
  setObjectName("PreferencesScreen");
  setWindowTitle("Red Baron II Brevant - Preferences");
  setFont(QFont("Arial", 9));
  // Where the screen has less room (a large scale factor) the page scrolls.
  page_ = screenPage(this, {kWidth, kHeight}, app.mainWindow, "Preferences");

  gunnery_ = new GunneryGroup(page_);
  gunnery_->setGeometry(8, 8, 430, 524);
  connect(gunnery_, &GunneryGroup::helpRequested, this, [this] { help(kGunneryHelpFile); });
  // These two calls create the boxes that fill() and ok() use without a null check, so both must
  // have run before open().
  buildCampaignGroup();
  buildBrevantGroup();

  okButton_ = child<QPushButton>(page_, "Command5", {446, 542, 100, 30}, "OK");
  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, &PreferencesScreen::ok);
  cancelButton_ = child<QPushButton>(page_, "Command4", {559, 542, 100, 30}, "Cancel");
  connect(cancelButton_, &QPushButton::clicked, this, &PreferencesScreen::backToMenu);
  connect(child<QPushButton>(page_, "Command6", {672, 542, 100, 30}, "Help"), &QPushButton::clicked, this,
          [this] { help(kPreferencesHelpFile); });
  setLeavingButtons(this, {cancelButton_});
  giveAccessKeys(this);
}

void PreferencesScreen::buildCampaignGroup() {
  auto* group = child<QGroupBox>(page_, "CampaignIniFrame", {446, 8, 326, 96}, "(campaign.ini)");
  auto* total = child<QGroupBox>(group, "MissionsFrame", {10, 22, 190, 62}, "Total mission number");
  auto* missionsLabel = child<QLabel>(total, "MissionsLabel", {10, 28, 80, 20}, "Missions =");
  missions_ = textBox(total, "Text2", 3, 96, 27);
  missionsLabel->setBuddy(missions_);
  // Kept as it was: the button has never done anything.
  child<QPushButton>(group, "Command7", {210, 40, 70, 28}, "&Default");
  connect(child<QPushButton>(group, "Command8", {286, 40, 30, 28}, "?"), &QPushButton::clicked, this,
          [this] { help(kCampaignIniHelpFile); });
}

void PreferencesScreen::buildBrevantGroup() {
  auto* group = child<QGroupBox>(page_, "BrevantFrame", {446, 110, 326, 422}, "Brevant (bvprefs.txt)");

  auto* next = child<QGroupBox>(group, "NextEventFrame", {10, 22, 306, 208}, "Next Event");
  stepTime_ = checkBox(next, "Step Time", "Check1", 10, 24);
  auto* minLabel = child<QLabel>(next, "MinStepLabel", {32, 54, 160, 20}, "Min. time step (days)");
  minStep_ = textBox(next, "Text1", 2, 200, 53);
  minLabel->setBuddy(minStep_);
  auto* maxLabel = child<QLabel>(next, "MaxStepLabel", {32, 82, 160, 20}, "Max. time step (days)");
  maxStep_ = textBox(next, "Text3", 2, 200, 81);
  maxLabel->setBuddy(maxStep_);
  decorations_ = checkBox(next, "Award Decorations", "Check6", 10, 114, 180);
  promotions_ = checkBox(next, "Award Promotions", "Check5", 10, 144, 180);
  // "Parameters" of the awards: not offered yet.
  child<QPushButton>(next, "Command11", {196, 112, 100, 26}, "Parameters")->setEnabled(false);
  child<QPushButton>(next, "Command12", {196, 142, 100, 26}, "Parameters")->setEnabled(false);
  dateChecks_ = checkBox(next, "Copy Files Based on Date", "Check7", 10, 176);

  auto* inFlight = child<QGroupBox>(group, "InFlightFrame", {10, 238, 306, 110}, "In-flight");
  noIcon_ = checkBox(inFlight, "No Aircraft Map Icon ", "Check2", 10, 24);
  crosshairs_ = checkBox(inFlight, "Crosshairs Visible", "Check3", 10, 50);
  crossIcon_ = checkBox(inFlight, "'+' As Aircraft Map Icon", "Check4", 10, 76);

  // How long the campaign history (bv11.db) keeps changes.
  auto* kept = child<QGroupBox>(group, "HistoryFrame", {10, 352, 270, 64}, "Campaign history");
  // The validator belongs to its box and is deleted with it. It blocks letters, but an empty box
  // or a 0 counts as unfinished input and can still be read through text(), so ok() checks the
  // number again.
  auto limit = [kept](const char* label, const char* name, int y) {
    // The label is named after its box, for example HistoryDaysLabel. The joined string lives only
    // until the end of this statement, so child() must not keep the pointer.
    auto* l = child<QLabel>(kept, (std::string(name) + "Label").c_str(), {10, y + 1, 180, 20}, label);
    auto* box = child<QLineEdit>(kept, name, {196, y, 64, 22});
    box->setMaxLength(5);
    box->setValidator(new QIntValidator(1, 99999, box));
    l->setBuddy(box);
    return box;
  };
  historyDays_ = limit("Days every change is kept", "HistoryDays", 16);
  historyChanges_ = limit("Changes kept per campaign", "HistoryChanges", 39);

  connect(child<QPushButton>(group, "Command9", {286, 380, 30, 30}, "?"), &QPushButton::clicked, this,
          [this] { help(kBrevantPrefsHelpFile); });

  // toggled comes only when the tick really changes, so fill() also sets the enabled state itself.
  connect(stepTime_, &QCheckBox::toggled, this, [this](bool on) {
    minStep_->setEnabled(on);
    maxStep_->setEnabled(on);
  });
  // The two map icons exclude each other, also while the screen is filled.
  connect(noIcon_, &QCheckBox::toggled, this, [this](bool on) {
    if (on) crossIcon_->setChecked(false);
  });
  // Unticking the other box fires its handler with on = false, which does nothing, so the two
  // handlers cannot call each other in a loop. Both boxes may be unticked at once.
  connect(crossIcon_, &QCheckBox::toggled, this, [this](bool on) {
    if (on) noIcon_->setChecked(false);
  });
}

// This window is shown before the menu is hidden, so there is no moment with neither on screen. A
// null mainWindow is allowed.
void PreferencesScreen::open() {
  show();
  fill();
  if (app_.mainWindow) app_.mainWindow->hide();
}

void PreferencesScreen::fill() {
  Session& s = app_.session;
  // Refreshes the session's preferences first; p refers to them, and ok() later falls back on the
  // same history limits.
  readPreferences(s);
  const Preferences& p = s.prefs;
  // In this order, so that both map icons set leaves only the cross ticked.
  decorations_->setChecked(p.awardDecorations);
  promotions_->setChecked(p.awardPromotions);
  noIcon_->setChecked(p.mapIconInvisible);
  // With both icons set, noIcon_ is already ticked here; ticking crossIcon_ fires its handler,
  // which clears noIcon_ again.
  crossIcon_->setChecked(p.mapIconCross);
  crosshairs_->setChecked(p.crosshairsVisible);
  stepTime_->setChecked(p.stepTime);
  minStep_->setText(qs(p.minStep));
  maxStep_->setText(qs(p.maxStep));
  dateChecks_->setChecked(p.dateChecks);
  historyDays_->setText(QString::number(p.historyDays));
  historyChanges_->setText(QString::number(p.historyChanges));
  // Needed besides the toggled handler: on a new screen stepTime_ starts unticked, so a stored
  // "off" changes nothing, no signal comes, and both step boxes would stay enabled.
  minStep_->setEnabled(p.stepTime);
  maxStep_->setEnabled(p.stepTime);

  PreferenceFiles files = loadPreferenceFiles(s);
  gunnery_->load(files.sim.settings);
  missions_->setText(qs(files.campaign.missions));
  // The loaded files are gone when this method returns, so the fact that one had a problem is
  // remembered here until ok() passes it on.
  keepSimIni_ = !files.sim.problem.empty();
  keepCampaignIni_ = !files.campaign.problem.empty();
}

// Works on a fresh form, so the session's preferences are not touched while the boxes are read.
// When the save returns false, the screen stays open with the entries as typed. A preference added
// to the screen has to be copied both here and in fill().
void PreferencesScreen::ok() {
  PreferenceForm form;
  form.prefs.awardDecorations = decorations_->isChecked();
  form.prefs.awardPromotions = promotions_->isChecked();
  form.prefs.mapIconInvisible = noIcon_->isChecked();
  form.prefs.mapIconCross = crossIcon_->isChecked();
  form.prefs.crosshairsVisible = crosshairs_->isChecked();
  form.prefs.stepTime = stepTime_->isChecked();
  form.prefs.minStep = us(minStep_->text());
  form.prefs.maxStep = us(maxStep_->text());
  form.prefs.dateChecks = dateChecks_->isChecked();
  // A box left empty keeps the limit it showed.
  auto limit = [](QLineEdit* box, int old) {
    bool ok = false;
    int n = box->text().toInt(&ok);
    // With an old limit of 30, "12" gives 12, while an empty box (the conversion fails) and "0"
    // (below 1) both give 30.
    return ok && n >= 1 ? n : old;
  };
  form.prefs.historyDays = limit(historyDays_, app_.session.prefs.historyDays);
  form.prefs.historyChanges = limit(historyChanges_, app_.session.prefs.historyChanges);
  form.sim = gunnery_->settings();
  form.missions = us(missions_->text());
  form.keepSimIni = keepSimIni_;
  form.keepCampaignIni = keepCampaignIni_;
  if (savePreferenceForm(app_.session, form)) backToMenu();
}

// leaving_ must be set before close(), which runs closeEvent at once; otherwise going back would
// emit endProgram. The menu is shown first because Qt by default quits when the last visible
// window is closed.
void PreferencesScreen::backToMenu() {
  leaving_ = true;
  if (app_.mainWindow) app_.mainWindow->show();
  close();
}

void PreferencesScreen::help(const char* file) {
  showHelpFile(this, app_.session.fs, file);
}

// The close is accepted in either case; only a close that did not come through backToMenu() ends
// the program.
void PreferencesScreen::closeEvent(QCloseEvent* e) {
  e->accept();
  if (!leaving_) emit endProgram();
}

}  // namespace bv
