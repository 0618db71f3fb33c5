/*
 * Composes debrief data as a run of 30-byte records, each appended zeroed with its object and kind
 * set, then filled in place. Field writes count back from the end of b_, so they touch the newest
 * record and next() must come first. Records stand in the order of the calls.
 */
#include "support/DebriefFileBuilder.h"

namespace bv::test {

Bytes& DebriefFileBuilder::next(std::uint8_t object, std::uint8_t kind) {
  b_.resize(b_.size() + 30, 0);
  b_[b_.size() - 30] = object;    // byte 0: object
  b_[b_.size() - 29] = kind;      // byte 1: record kind
  return b_;
}

// Low byte first, 24 bits only: 0x12345 becomes 45 23 01, and higher bits are dropped.
void DebriefFileBuilder::put24(std::size_t off, std::uint32_t v) {
  std::size_t at = b_.size() - 30 + off;
  b_[at] = v & 0xff;
  b_[at + 1] = (v >> 8) & 0xff;
  b_[at + 2] = (v >> 16) & 0xff;
}

DebriefFileBuilder& DebriefFileBuilder::track(std::uint32_t x, std::uint32_t y, std::uint32_t altitude) {
  next(0, 0);
  put24(2, x);          // bytes 2-4: X
  put24(6, y);          // bytes 6-8: Y
  put24(10, altitude);  // bytes 10-12: altitude
  b_[b_.size() - 30 + 18] = 23;  // byte 18: track mark
  b_[b_.size() - 30 + 20] = 4;   // byte 20: track mark
  return *this;
}

DebriefFileBuilder& DebriefFileBuilder::tracks(int n, std::uint32_t x0, std::uint32_t y0, std::uint32_t x1,
                                               std::uint32_t y1, std::uint32_t altitude) {
  for (int i = 0; i < n; ++i) {
    // Both ends are included: n = 3 from 0 to 100 gives 0, 50, 100. A single track sits at the
    // start, without dividing by zero.
    double f = n > 1 ? double(i) / (n - 1) : 0;
    // Subtracting as double lets coordinates fall, where unsigned values would wrap.
    track(static_cast<std::uint32_t>(x0 + f * (double(x1) - x0)), static_cast<std::uint32_t>(y0 + f * (double(y1) - y0)),
          altitude);
  }
  return *this;
}

DebriefFileBuilder& DebriefFileBuilder::hit(std::uint8_t attacker, std::uint8_t type, std::uint8_t member,
                                            std::uint8_t flight) {
  next(attacker, 27);
  std::size_t r = b_.size() - 30;
  b_[r + 19] = type;    // byte 19: type hit
  // Keeps a hit on member 0 of flight 0 distinct from hitOnPlayer().
  b_[r + 20] = 1;       // bytes 20..23 not all zero: not the player
  b_[r + 21] = member;  // byte 21: member hit
  b_[r + 22] = flight;  // byte 22: flight hit
  return *this;
}

DebriefFileBuilder& DebriefFileBuilder::hitOnPlayer(std::uint8_t attacker) {
  next(attacker, 27);  // bytes 20..23 stay zero
  return *this;
}

DebriefFileBuilder& DebriefFileBuilder::playerHit(std::uint8_t object) {
  next(object, 24);
  return *this;
}

DebriefFileBuilder& DebriefFileBuilder::crash(std::uint8_t object, std::uint32_t x, std::uint32_t y,
                                              std::uint8_t member, std::uint8_t flight) {
  next(object, 19);
  put24(2, x);
  put24(6, y);
  b_[b_.size() - 30 + 14] = member;  // byte 14: member of the crashed aircraft
  b_[b_.size() - 30 + 15] = flight;  // byte 15: its flight
  return *this;
}

DebriefFileBuilder& DebriefFileBuilder::status(std::uint8_t kind) {
  next(0, kind);
  return *this;
}

DebriefFileBuilder& DebriefFileBuilder::raw(const Bytes& record30) {
  Bytes r = record30;
  // Short input is zero-filled and long input cut, so the next record stays aligned to 30 bytes.
  r.resize(30, 0);
  b_.insert(b_.end(), r.begin(), r.end());
  return *this;
}

}  // namespace bv::test
