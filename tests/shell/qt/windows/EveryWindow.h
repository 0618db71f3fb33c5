#pragma once
// Every window of bv11 as a test opens it, over the game of the Modify Campaign
// tests, for the tests of the manners all windows share.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "campaign/qt/CampaignsScreen.h"
#include "campaign/qt/ChangeDateDialog.h"
#include "campaign/qt/ChangeHourDialog.h"
#include "campaign/qt/EditPilotDialog.h"
#include "campaign/qt/EnlistmentDialog.h"
#include "campaign/qt/ModifyFixture.h"
#include "core/RosterSearch.h"
#include "debrief/qt/AltitudeWindow.h"
#include "debrief/qt/DebriefScreen.h"
#include "debrief/qt/RegionChooser.h"
#include "debrief/qt/ReportWindow.h"
#include "patches/qt/FileCreatorWindow.h"
#include "patches/qt/PatchesScreen.h"
#include "settings/qt/MusicDialog.h"
#include "settings/qt/PreferencesScreen.h"
#include "settings/qt/SoundsScreen.h"
#include "ui/qt/HelpWindow.h"
#include "ui/qt/KeyManners.h"
#include "shell/qt/MainWindow.h"
#include "ui/qt/SaveAsDialog.h"
#include "support/qt/Widgets.h"

namespace bv::test {

// A window as a test opens it, and the button that Escape must press (none for a
// dialog, whose Escape is its own Cancel: it rejects).
struct Opened {
  QPointer<QWidget> window;
  QPointer<QAbstractButton> leaving;
};

// Every window, each over the game of the Modify Campaign tests (one campaign,
// opened, with a roster). The Modify screen that game opens is the "Modify
// Campaign" row; the others close it first.
class EveryWindow : public ::testing::Test, public ModifyGame {
 protected:
  EveryWindow() {
    app.mainWindow = &menu;
    // A patch to browse, and the patches in use that opening a slot keeps.
    g.write("patches\\ALPHA\\readme.txt", "Alpha skins\r\n");
    g.write("patches\\ALPHA\\shellpat\\engine01.wav", "RIFF");
    g.write("patches\\ALPHA\\shellpat\\snames.dat", Bytes(100, 0));
    g.write("ptchlist.txt", "ALPHA\r\n");
    menu.show();
  }
  ~EveryWindow() override {
    for (auto& w : owned_) delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static const std::vector<std::string>& names() {
    static const std::vector<std::string> all = {
        "Main Menu",         "Campaigns",       "Campaign",         "Journal",
        "Modify Campaign",   "Change Date",     "Change Hour",      "Enlistment Date",
        "Edit Pilot",        "Patches and Files", "UOP File Creator", "Mission Debrief",
        "Mission Altitudes", "Mission Report",  "Region",           "Save As",
        "Help",              "Preferences",     "Sound Files",      "Music Source",
        "Logbook"};
    return all;
  }

  // The windows that are left by a button: all but the main menu.
  static std::vector<std::string> leavingWindows() {
    std::vector<std::string> out;
    for (const auto& n : names())
      if (n != "Main Menu") out.push_back(n);
    return out;
  }

  Opened open(const std::string& name) {
    if (name != "Modify Campaign" && screen) {
      screen->endProgram = nullptr;
      screen->close();
    }
    // One window at a time, as a user meets them.
    for (auto& w : owned_)
      if (w) w->hide();
    Opened o = build(name);
    if (o.window != &menu && o.window != screen.data()) owned_.push_back(o.window);
    o.window->show();
    o.window->activateWindow();
    (void)QTest::qWaitForWindowActive(o.window, 500);  // only access keys need it
    return o;
  }

  // The keys go where a user's would: to the control with the focus.
  static void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QWidget* to = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(to, key, mods);
  }

  // The focus moved to a control as Tab moves it there.
  static void tabInto(QWidget* control) {
    // Focus comes only to an active window (back from a modal dialog, say).
    if (!control->window()->isActiveWindow()) {
      control->window()->activateWindow();
      (void)QTest::qWaitForWindowActive(control->window(), 500);
    }
    control->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(control->hasFocus()) << control->objectName().toStdString();
  }

  // A button pressed from the keyboard: the focus on it, then Space.
  static void pressByKeys(QAbstractButton* button) {
    tabInto(button);
    QTest::keyClick(button, Qt::Key_Space);
  }

  MainWindow menu{app};

 private:
  CampaignsScreen* campaignsScreen(bool openCampaign) {
    auto* s = new CampaignsScreen(app);
    s->endProgram = [] {};
    s->show();
    s->listCampaigns();
    if (openCampaign) {
      s->findChild<QListWidget*>("List1")->setCurrentRow(0);
      need<QPushButton>(s, "Command1")->click();
      EXPECT_EQ(s->mode(), CampaignsScreen::Mode::Campaign);
    }
    return s;
  }

  Opened build(const std::string& name) {
    Session& s = g.session;
    auto button = [](QWidget* w, const char* control) { return need<QAbstractButton>(w, control); };
    if (name == "Main Menu") return {&menu, nullptr};
    if (name == "Campaigns") {
      auto* w = campaignsScreen(false);
      return {w, button(w, "Command4")};
    }
    if (name == "Campaign") {
      auto* w = campaignsScreen(true);
      return {w, button(w, "Command13")};
    }
    if (name == "Journal") {
      auto* w = campaignsScreen(true);
      button(w, "Command10")->click();
      EXPECT_EQ(w->mode(), CampaignsScreen::Mode::Journal);
      return {w, button(w, "Command16")};
    }
    if (name == "Modify Campaign") {
      if (!screen) ModifyGame::open();
      return {screen.data(), screen->campaignMenuButton()};
    }
    if (name == "Change Date") return {new ChangeDateDialog(s, ChangeDateDialog::Mode::SetGameDate), nullptr};
    if (name == "Change Hour") return {new ChangeHourDialog(s), nullptr};
    if (name == "Enlistment Date") return {new EnlistmentDialog(s), nullptr};
    if (name == "Edit Pilot") {
      findRoster(s, s.campaignState());
      return {new EditPilotDialog(s.roster.at(0)), nullptr};
    }
    if (name == "Patches and Files") {
      auto* w = new PatchesScreen(app);
      w->endProgram = [] {};
      return {w, w->mainMenuButton()};
    }
    if (name == "UOP File Creator") {
      auto* w = new FileCreatorWindow(s);
      return {w, w->exitButton()};
    }
    if (name == "Mission Debrief") {
      auto* w = new DebriefScreen(app, debrief_);
      return {w, w->closeButton()};
    }
    if (name == "Mission Altitudes") {
      auto* w = new AltitudeWindow(s);
      return {w, w->closeButton()};
    }
    if (name == "Mission Report") {
      auto* w = new ReportWindow;
      return {w, w->closeButton()};
    }
    if (name == "Region") return {new RegionChooser(s, [] {}), nullptr};
    if (name == "Save As") return {new SaveAsDialog(s, {"Save Map Image", "*.bmp", "", "", ""}), nullptr};
    if (name == "Help") {
      auto* w = new HelpWindow;
      w->setHelpText("Help text");
      return {w, nullptr};
    }
    if (name == "Preferences") {
      auto* w = new PreferencesScreen(app);
      return {w, w->cancelButton()};
    }
    if (name == "Sound Files") {
      auto* w = new SoundsScreen(app);
      return {w, w->mainMenuButton()};
    }
    if (name == "Music Source") return {new MusicDialog(app), nullptr};
    if (name == "Logbook") {
      if (!app.openLogbook) wireLogbook(app);
      app.openLogbook(0);
      auto* w = visibleTopLevel("bv::LogbookWindow");
      return {w, button(w, "close")};
    }
    ADD_FAILURE() << "no window named " << name;
    return {};
  }

  DebriefState debrief_;
  std::vector<QPointer<QWidget>> owned_;
};

}  // namespace bv::test
