#pragma once
// The help page opened with the desktop's own viewer (xdg-open, started directly with an
// argument vector, never through a shell). Without a display the page's address is
// written to standard error instead.

#include <ostream>
#include <string>

#include "player/Seams.h"

namespace tunvox {

// Whether a windowing system is there to show boxes and pages.
bool haveDisplay();

// A file:// address for an absolute path, with an optional #anchor.
std::string fileUrl(const std::string& path, std::string_view anchor);

class DesktopHelp final : public HelpViewer {
public:
  explicit DesktopHelp(std::ostream& err) : err_(err) {}
  void open(const std::string& helpPath, std::string_view anchor) override;

private:
  std::ostream& err_;
};

}  // namespace tunvox
