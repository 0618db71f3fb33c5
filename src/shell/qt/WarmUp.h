#pragma once
// What the start reads or connects to on threads of their own while the main thread
// goes on, because the main menu's first paint would otherwise wait for it in turn.
// Each is what the toolkit itself does when it first needs it, done ahead; the
// toolkit then finds it ready.

#include <thread>

namespace bv {

// Keeps `thread` (just started) off the processor the calling thread runs on, so that
// it runs beside it, not by turns with it. Does nothing on a single processor.
void keepOffThisCpu(std::thread& thread);

// The system's font configuration (its files and the font caches): the largest single
// cost before the menu can draw its first text. Made before the application object.
class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp() { ready(); }
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // Waits until the configuration has been read: called before the first window is
  // made, so that the toolkit does not read it a second time alongside.
  void ready();

 private:
  std::thread thread_;
};

// The connection to the desktop's session bus, through which the screen readers'
// bridge comes up as soon as the first control is given its text (the toolkit
// connects then and waits; where no session bus runs, it first tries to start one).
// Made right after the application object.
class SessionBusWarmUp {
 public:
  SessionBusWarmUp();
  ~SessionBusWarmUp();
  SessionBusWarmUp(const SessionBusWarmUp&) = delete;
  SessionBusWarmUp& operator=(const SessionBusWarmUp&) = delete;

 private:
  std::thread thread_;
};

}  // namespace bv
