#pragma once
// Reading a recording of a sound server's monitor (16-bit little-endian mono): where the
// sound begins and ends, and the longest silence inside it, so that a gap in playback
// shows as a number. Shared by the PulseAudio tests and the real-time benchmark.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace tunvox {

// Below this a sample counts as silence: the resampler's ripple around a silent stretch
// stays far below it, and the test sounds never come near it.
inline constexpr int kHeardThreshold = 1000;

struct HeardSpan {
  bool heard = false;
  std::size_t first = 0;       // samples from `from` to the first one above the threshold
  std::size_t last = 0;        // ... to the last one
  std::size_t longestGap = 0;  // the longest run below the threshold between the two
  std::size_t gapAt = 0;       // where it ends, from `from`
};

inline HeardSpan heardSpan(const std::vector<unsigned char>& raw, std::size_t from = 0,
                           int threshold = kHeardThreshold) {
  HeardSpan span;
  std::size_t run = 0;
  for (std::size_t i = from; 2 * i + 1 < raw.size(); ++i) {
    const int v = static_cast<std::int16_t>(raw[2 * i] | raw[2 * i + 1] << 8);
    if (std::abs(v) <= threshold) {
      ++run;
      continue;
    }
    if (!span.heard) {
      span.heard = true;
      span.first = i - from;
    } else if (run > span.longestGap) {
      span.longestGap = run;
      span.gapAt = i - from;
    }
    span.last = i - from;
    run = 0;
  }
  return span;
}

}  // namespace tunvox
