#pragma once
// Work that need not come before a window is first seen: it runs once the window has
// been painted and the picture handed to the window system. Until it has run, the
// window takes no click and no key (they are dropped), so nothing the player does can
// reach what the work prepares; other windows (a question the work asks) take them.

#include <functional>

class QWidget;

namespace bv {

// Runs `work` once, soon after the first paint of `window`, or after `latestMs` when
// the window is not painted by then (it was started minimised, say). `window` must be
// shown, or about to be.
void afterFirstPaint(QWidget& window, std::function<void()> work, int latestMs = 1000);

}  // namespace bv
