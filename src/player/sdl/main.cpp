// tunvox: plays one sound file through the sound device and ends when it has finished.
// A second start while one plays stops that one and plays nothing itself.

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "player/DesktopHelp.h"
#include "player/InstanceLink.h"
#include "player/PreferredWaveOut.h"
#include "player/QuietStderr.h"
#include "player/StartUp.h"
#include "player/pulse/PulseWaveOut.h"
#include "player/sdl/SdlMessageBoxes.h"
#include "player/sdl/SdlWaveOut.h"

namespace {

std::string programFolder(const char* argv0) {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string exe = n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string(argv0);
  const std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
}

int play(int argc, char** argv) {
  tunvox::SdlMessageBoxes boxes(std::cerr);
  tunvox::EventQueue queue;  // outlives the link's listener, which posts to it
  tunvox::InstanceLink link(tunvox::InstanceLink::runtimeFolder());
  switch (link.start()) {
    case tunvox::InstanceLink::Start::StopSent: return 1;
    case tunvox::InstanceLink::Start::NoAnswer: boxes.show(tunvox::Box{"Null handle"}); return 1;
    case tunvox::InstanceLink::Start::First: break;
  }
  link.listen(queue);
  int code;
  {
    // The sound server's own stream when it is there (and SDL is not told otherwise);
    // SDL's drivers when it is not.
    std::optional<tunvox::PulseWaveOut> server;
    if (tunvox::serverOutputWanted(std::getenv("SDL_AUDIODRIVER"))) server.emplace(queue);
    tunvox::SdlWaveOut sdl(queue);
    tunvox::PreferredWaveOut device(server ? &*server : nullptr, sdl);
    tunvox::DesktopHelp help(std::cerr);
    tunvox::PlayerSeams seams{boxes, help, device, queue, programFolder(argv[0]), std::cout};
    code = tunvox::runPlayer(std::vector<std::string>(argv + 1, argv + argc), seams).exitCode;
  }
  // The device is closed, and SDL's audio shut down, before the link lets the next
  // player in.
  link.close();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  SDL_SetMainReady();
  const int code = play(argc, argv);
  {
    tunvox::QuietStderr quiet;
    SDL_Quit();
  }
  return code;
}
