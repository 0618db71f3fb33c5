#pragma once
// What a window gives back while it is not on show. Screens left for the main menu are
// hidden, not deleted (what they hold must be there as it was when they are opened
// again), but the drawing buffer of a window (width x height x 4 bytes, shared with
// the display server) is of no use while it is hidden: it is given back once the
// window has been hidden, made again and painted whole when it shows again. So are the
// style's cached drawings of controls (the application's pixmap cache), and the heap
// freed by the leaving is then returned to the system.
//
// One watcher on the application does it for every window; main() installs it once.

class QWidget;

namespace bv {

void installHiddenWindowRelease();

// Gives back the window's drawing buffer now when it is hidden; what the watcher does.
void releaseHiddenWindow(QWidget* window);

}  // namespace bv
