#pragma once
// Helpers for tests that drive the real widgets.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <stdexcept>
#include <string>

namespace bv::test {

// The child with this objectName; fails the test loudly (and ends it) when missing.
template <class T>
T* need(QObject* parent, const char* name) {
  T* w = parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
  if (!w) {
    ADD_FAILURE() << "no child named " << name << " of type " << T::staticMetaObject.className();
    throw std::runtime_error(std::string("missing widget ") + name);
  }
  return w;
}

// The shared dialogs' and the main menu's controls by what they are: their objectNames.
namespace helpWindow {
inline constexpr const char* kText = "Text1";
inline constexpr const char* kOk = "Command3";
}  // namespace helpWindow
namespace saveAs {
inline constexpr const char* kFrame = "Frame1";
inline constexpr const char* kFolder = "Label1";
inline constexpr const char* kName = "Text1";
inline constexpr const char* kFiles = "File1";
inline constexpr const char* kFolders = "Dir1";
inline constexpr const char* kDrives = "Drive1";
inline constexpr const char* kOk = "Command1";
inline constexpr const char* kCancel = "Command2";
}  // namespace saveAs
namespace mainMenu {
inline constexpr const char* kTitle = "Label1";
inline constexpr const char* kCampaigns = "Command1";
inline constexpr const char* kSetGameDate = "Command2";
inline constexpr const char* kPreferences = "Command3";
inline constexpr const char* kPatches = "Command4";
inline constexpr const char* kFlyNowDebrief = "Command5";
inline constexpr const char* kExit = "Command6";
inline constexpr const char* kInSimSounds = "Command7";
inline constexpr const char* kViewSquadrons = "Command8";
inline constexpr const char* kShellMusic = "Command9";
inline constexpr const char* kHelp = "Command11";
}  // namespace mainMenu

// Runs `act` on the next modal widget as soon as it appears (a zero-delay timer
// that looks for the active modal widget), so a test can answer a modal dialog
// that the code under test opens with exec().
void onNextModal(std::function<void(QWidget*)> act, int timeoutMs = 5000);

// Arms onNextModal for the help window: its text goes to `shown`, then its OK is
// clicked.
void readNextHelp(QString& shown);

// The top-level widget of this class that is visible, if any.
QWidget* visibleTopLevel(const char* className);

// A control's caption as a screen reader reads it (without the access-key mark).
QString accessibleName(QWidget* w);

}  // namespace bv::test
