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

class GameFolder;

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

// Runs `act` on the next modal widget as soon as it appears (a zero-delay timer
// that looks for the active modal widget), so a test can answer a modal dialog
// that the code under test opens with exec().
void onNextModal(std::function<void(QWidget*)> act, int timeoutMs = 5000);

// The top-level widget of this class that is visible, if any.
QWidget* visibleTopLevel(const char* className);

// A control's caption as a screen reader reads it (without the access-key mark).
QString accessibleName(QWidget* w);

// Puts a file that the build ships (a help text) into the game's program folder,
// as the install does.
void installShipped(GameFolder& g, const char* file);

}  // namespace bv::test
