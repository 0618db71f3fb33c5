#pragma once
// Keyboard manners that every window of bv11 shares.
//
// - Escape presses the window's leaving button ("Main Menu", "Close", "Cancel"), so
//   it asks the same questions and makes the same checks. A window whose leaving
//   button changes with what it shows lists them all, innermost first: the first
//   one visible and enabled is pressed.
// - Enter presses the button that has the focus; with the focus elsewhere (a text
//   box), the window's default button, if it has one. Dialogs do both themselves.
// - Every push button gets an access key (Alt + letter) unique within its window.
// - In a list, the current item counts as selected, and Enter on an item does what
//   a double-click on it does.

#include <QString>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace bv {

void setLeavingButtons(QWidget* window, std::initializer_list<QAbstractButton*> leaving);

// Captions that already carry an access key keep it while it is free; the others
// get the first free letter, a word's first letter before any other. `later` holds
// letters that captions set later (a button renamed by a mode) will use. A caption
// without a letter or digit ("?") gets none.
void giveAccessKeys(QWidget* window, const QString& later = {});

// The list's current item is selected whenever it changes. Tab into a list makes its
// first row current without selecting it; buttons that act on the selected item then
// act on the row the user sees marked.
void selectCurrentItem(QListWidget* list);

// `act` runs on an item activated by a double-click (as the platform activates) or by
// Enter on the current item. That Enter ends at the list: it does not press the
// window's default button as well.
void onItemChosen(QListWidget* list, std::function<void(QListWidgetItem*)> act);

// The letter of a caption's access key, upper-cased; a null QChar when it has none.
QChar accessKeyOf(const QString& caption);

}  // namespace bv
