#pragma once
// The game's mission log debrief.dat: 30-byte records with no header, written after
// every mission; a trailing partial record is ignored. Multi-byte numbers are
// unsigned little-endian.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Bytes.h"

namespace bv {

class GameFs;

inline constexpr std::size_t kRecordSize = 30;

// Offsets within a record.
inline constexpr std::size_t kRecObject = 0;       // u8 0 = the player; crash: 6 scout, 7 bomber/recon
inline constexpr std::size_t kRecKind = 1;         // u8 RecordKind
inline constexpr std::size_t kRecX = 2;            // u24 X, world units eastwards
inline constexpr std::size_t kRecY = 6;            // u24 Y, world units northwards
inline constexpr std::size_t kRecAltitude = 10;    // u24 altitude, 150000 = top of the graph
inline constexpr std::size_t kRecCrashMember = 14; // u8 crash: member within its flight, from 0
inline constexpr std::size_t kRecCrashFlight = 15; // u8 crash: flight number
inline constexpr std::size_t kRecTrackMark = 18;   // u8 23 in a player track record
inline constexpr std::size_t kRecHitType = 19;     // u8 hit: aircraft type code of the one hit
inline constexpr std::size_t kRecHitVictim = 20;   // u8[4] hit: all zero when the player was hit; [0] is 4 in a track record
inline constexpr std::size_t kRecHitMember = 21;   // u8 hit: member number of the one hit
inline constexpr std::size_t kRecHitFlight = 22;   // u8 hit: flight number of the one hit

inline constexpr std::uint8_t kTrackMark = 23;
inline constexpr std::uint8_t kTrackVictimMark = 4;

enum class RecordKind : std::uint8_t {
  Position = 0,
  Wounded = 2,
  Maimed = 3,
  Died = 4,
  Crash = 19,
  PlayerHit = 24,
  Hit = 27,
};

// One track record every 5 seconds: 12 make a minute.
inline constexpr int kTrackPerMinute = 12;

// A log far longer than any mission (a wrong file, a damaged disk) is read only up
// to this many records, so the screens stay responsive: 50000 records are about
// 69 hours of flight.
inline constexpr std::size_t kMaxRecords = 50000;

struct DebriefRecord {
  std::uint8_t object = 0;
  std::uint8_t kind = 0;
  std::int64_t x = 0, y = 0, altitude = 0;
  std::uint8_t crashMember = 0, crashFlight = 0;
  std::uint8_t trackMark = 0, hitType = 0;
  std::uint8_t victim[4] = {};  // bytes 20..23
  std::uint8_t hitMember() const { return victim[1]; }
  std::uint8_t hitFlight() const { return victim[2]; }

  bool is(RecordKind k) const { return kind == static_cast<std::uint8_t>(k); }
  bool isTrack() const { return is(RecordKind::Position) && trackMark == kTrackMark && victim[0] == kTrackVictimMark; }
  bool hitsThePlayer() const { return !victim[0] && !victim[1] && !victim[2] && !victim[3]; }
};

DebriefRecord parseRecord(const std::uint8_t* r);

struct DebriefData {
  Bytes bytes;                      // whole records only, at most kMaxRecords
  std::uint64_t recordsInFile = 0;  // before the bound
  std::size_t count() const { return bytes.size() / kRecordSize; }
  DebriefRecord at(std::size_t i) const { return parseRecord(bytes.data() + i * kRecordSize); }
};

// Reads the log without touching it; a missing or empty file yields no records.
DebriefData readDebriefData(const GameFs& fs, std::string_view path);
// As above, from bytes in memory (the fuzz target and the benchmark use it).
DebriefData debriefDataOf(Bytes bytes);

// Upper-case hexadecimal without leading zeros: flight 10 is "A".
std::string hexText(unsigned v);

}  // namespace bv
