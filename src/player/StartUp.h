#pragma once
// The player from its command line to the end of playback: help or usage, the file and
// its format, the summary, the device, the message loop. Returns the exit code.
// The single-instance check happens before, in main().

#include <string>
#include <vector>

#include <optional>
#include <ostream>

#include "player/EventQueue.h"
#include "player/Playback.h"
#include "player/SoundFormat.h"
#include "player/Seams.h"
#include "player/WaveOut.h"

namespace tunvox {

struct PlayerSeams {
  MessageBoxes& boxes;
  HelpViewer& help;
  WaveOut& device;
  EventQueue& queue;
  std::string programDir;  // the folder of the executable, where the help page lies
  std::ostream& diagnostics;  // where the readers write their lines
};

// What a run did: its exit code and, once a file was read, what was found and how it
// was streamed.
struct PlayerRun {
  int exitCode = 0;
  std::optional<SoundFormat> format;
  StreamPlan plan;
  bool stopped = false;  // a stop request was handled
};

inline constexpr const char* kHelpFileName = "tunvox.html";
inline constexpr const char* kUsageText =
    "Windows Tunvox - version 1.2 May 1995\n"
    "\n"
    "Usage:\n"
    "TUNVOX input_file [-r speed] [-s] [-u] [-v]\n"
    "\n"
    "input_file: Sound file name. Required\n"
    "-r:    set output rate (samples/sec)\n"
    "-s:    sample is signed\n"
    "-u:    sample is U_LAW\n"
    "-v:    verbose output\n"
    "\n"
    "Plays AU, AIFF, 8SVX, WAVE, VOC, SNDT, SNDR and MOD sounds for the bv11 tools.";

// The capacity of each of the two streaming buffers for the file's settings: 4096 bytes
// of device output per buffer, whatever the input's width and channels.
std::uint32_t streamingBufferSize(const SoundFormat& format);

PlayerRun runPlayer(const std::vector<std::string>& args, PlayerSeams& seams);

// The verbose summary of what is about to play.
std::string summaryText(const SoundFormat& format, const std::string& fileName);

}  // namespace tunvox
