#include "player/DesktopHelp.h"

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace tunvox {

bool haveDisplay() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(var);
    if (v != nullptr && v[0] != '\0') return true;
  }
  return false;
}

std::string fileUrl(const std::string& path, std::string_view anchor) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char ch : path) {
    // Without the unsigned type, bytes above 127 could give negative indexes into kHex. A space,
    // 0x20, becomes %20, and a UTF-8 character is escaped byte by byte.
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  if (!anchor.empty()) {
    url += '#';
    url += anchor;
  }
  return url;
}

void DesktopHelp::open(const std::string& helpPath, std::string_view anchor) {
  const std::string url = fileUrl(helpPath, anchor);
  if (!haveDisplay()) {
    err_ << "Tunvox help: " << url << '\n' << std::flush;
    return;
  }
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
    err_ << "Tunvox help: " << url << '\n' << std::flush;
  // The viewer outlives the player, which does not wait for it.
}

}  // namespace tunvox
