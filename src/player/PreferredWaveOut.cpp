/*
 * Forwards an open to the current device with a one-way switch to the second one, and reads the
 * first name from SDL's driver list.
 */
#include "player/PreferredWaveOut.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace tunvox {

int PreferredWaveOut::open(const WaveFormat& format, bool allowSync) {
  const int code = active_->open(format, allowSync);
  // Once the fallback is active its own kWaveBadDevice is returned as it is, so the same device is
  // not opened twice in one call.
  if (code != kWaveBadDevice || active_ == &fallback_) return code;
  active_ = &fallback_;
  return active_->open(format, allowSync);
}

bool serverOutputWanted(const char* sdlAudioDriver) {
  if (sdlAudioDriver == nullptr) return true;
  const std::string_view names(sdlAudioDriver);
  if (names.find_first_not_of(" \t") == std::string_view::npos) return true;
  // SDL takes a comma-separated list and tries the names in order.
  std::string_view first = names.substr(0, names.find(','));
  const std::size_t from = first.find_first_not_of(" \t");
  first = from == std::string_view::npos ? std::string_view() : first.substr(from);
  // For " Pulse ,alsa" this leaves "Pulse"; for an empty first entry npos + 1 wraps to 0 and the
  // view stays empty.
  first = first.substr(0, first.find_last_not_of(" \t") + 1);
  const auto is = [first](std::string_view name) {
    return std::equal(first.begin(), first.end(), name.begin(), name.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  };
  return is("pulseaudio") || is("pulse");
}

}  // namespace tunvox
