/*
 * Supplies the clock and random source a new Session starts with.
 */
#include "core/Session.h"

#include <chrono>
#include <memory>

namespace bv {

std::int64_t Session::defaultClock() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::function<double()> Session::defaultRandom() {
  // Copies of the returned function share this engine, so they draw from one sequence.
  auto engine = std::make_shared<std::mt19937>(static_cast<std::uint32_t>(defaultClock()));
  return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

}  // namespace bv
