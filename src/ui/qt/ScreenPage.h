#pragma once
// A fixed-size screen whose controls lie on a page of its own size. Where the screen it
// shows on has less room (a large scale factor on a small display), the window takes
// the room there is and the page scrolls, following the focus, so that nothing is out
// of reach of the keyboard.

#include <QSize>
#include <QString>

class QWidget;

namespace bv {

// Gives `screen` its fixed size (`size`, bounded by the room on the screen that
// `placedBy` is on, or the screen's own) and returns the page the controls go on.
// The page is named `<name>Page`, its scroll area `<name>Scroller`.
QWidget* screenPage(QWidget* screen, QSize size, const QWidget* placedBy, const QString& name);

}  // namespace bv
