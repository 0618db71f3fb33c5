#pragma once
// How bv11's windows and drop-downs appear to a screen reader, beyond what Qt gives:
// - a screen (a window of its own made from a plain QWidget) is a frame, as a dialog
//   is a dialog, rather than a nameless "filler";
// - a drop-down is named by its label (the label it is the buddy of) or its own
//   accessible name, and its value is its text. Qt names drop-downs on this platform
//   by their value and leaves the label to a relation that not every reader follows.
//
// Installed once, before the first window is made (main() and the widget tests).

namespace bv {

void installAccessibleInterfaces();

}  // namespace bv
