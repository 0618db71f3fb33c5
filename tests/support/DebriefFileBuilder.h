#pragma once
// Builds the game's mission log debrief.dat record by record: 30-byte records,
// little-endian 24-bit positions and altitude. Offsets are spelled out here from
// the file's layout rather than taken from the reader, so a wrong offset in either
// shows up in the tests.

#include <cstdint>

#include "core/Bytes.h"

namespace bv::test {

class DebriefFileBuilder {
 public:
  // A player track record: kind 0, byte 18 = 23, byte 20 = 4.
  DebriefFileBuilder& track(std::uint32_t x, std::uint32_t y, std::uint32_t altitude);
  // n track records along a straight line from (x0, y0) to (x1, y1).
  DebriefFileBuilder& tracks(int n, std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1,
                             std::uint32_t altitude);
  // A strike (kind 27) by `attacker` (0 = the player) on type/member/flight.
  DebriefFileBuilder& hit(std::uint8_t attacker, std::uint8_t type, std::uint8_t member, std::uint8_t flight);
  // A strike on the player's aircraft: bytes 20..23 all zero.
  DebriefFileBuilder& hitOnPlayer(std::uint8_t attacker);
  // Kind 24.
  DebriefFileBuilder& playerHit(std::uint8_t object);
  // Kind 19; object 0 the player, 6 a scout, 7 a bomber.
  DebriefFileBuilder& crash(std::uint8_t object, std::uint32_t x, std::uint32_t y, std::uint8_t member,
                            std::uint8_t flight);
  // Kinds 2, 3, 4: wounded, maimed, died.
  DebriefFileBuilder& status(std::uint8_t kind);
  // Any record, for kinds and bytes the program ignores.
  DebriefFileBuilder& raw(const Bytes& record30);

  const Bytes& bytes() const { return b_; }
  int records() const { return static_cast<int>(b_.size() / 30); }

 private:
  Bytes& next(std::uint8_t object, std::uint8_t kind);
  void put24(std::size_t off, std::uint32_t v);
  Bytes b_;
};

}  // namespace bv::test
