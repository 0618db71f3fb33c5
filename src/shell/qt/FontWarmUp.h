#pragma once
// The system's font configuration read on a thread of its own while the rest of the
// start goes on. Reading it (the configuration files and the font caches) is the
// largest single cost before the main menu can draw its first text, and nothing else
// the start does waits on it; the toolkit finds it ready when it first needs a font.

#include <thread>

namespace bv {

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

}  // namespace bv
