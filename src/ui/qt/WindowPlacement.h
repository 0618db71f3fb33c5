#pragma once
// Where bv11's windows appear. The first time a screen or a dialog is shown it is
// centred over the window that opened it (its parent's window, else the window that
// was active, else the window shown last), or over its screen when there is none;
// every time it is shown it is kept on that screen, its title bar first: never past
// the bottom or the right edge of the screen's free area, never above or left of it.
//
// One watcher on the application does it for every window, so no screen can forget
// it; main() and the widget tests install it once.

#include <QRect>

class QWidget;

namespace bv {

void installWindowPlacement();

// Moves a first window (one no other window opened), not made or shown yet, to where
// its first showing would centre it on its screen, so that its native window is made
// there: the move at its showing is then none, and the window system need not be
// asked again before the window is first painted.
void placeFirstWindow(QWidget* w);

// The frame rectangle moved (not resized) so that it lies within `area` where it
// fits, its top left kept inside where it does not.
QRect keptWithin(const QRect& frame, const QRect& area);

// The window's frame placed centred over the opener's frame, then kept within `area`.
// `margins` are the window's decoration (left, top, right, bottom) as far as known.
QRect centredOver(const QRect& opener, const QSize& size, const QMargins& margins, const QRect& area);

}  // namespace bv
