#pragma once
// Byte layout of the game's campaign file (and its backup copy, same layout), and of
// the pilot record that holds the player's pilot and every roster pilot. Integers are
// little-endian; the record fields lie 4 bytes apart and only their first byte (or
// two, where marked u16) is read.

#include <cstddef>

namespace bv::campaign {

// Header.
constexpr std::size_t kLocation = 8;          // u16 airfield location number
constexpr std::size_t kSquadronName = 16;     // 40 bytes, text ended by the first NUL
constexpr std::size_t kSquadronNameWidth = 40;
constexpr std::size_t kSquadronNameFill = 39; // NUL bytes written at 16..54 before the name
constexpr std::size_t kOwnName = 56;          // 12 bytes, the file's own name "campgnNN.dat"
constexpr std::size_t kOwnNameWidth = 12;
constexpr std::size_t kSlotDigits = 62;       // 2 ASCII digits inside the own name
constexpr std::size_t kDate = 0xc80;          // u16 DayNumber
constexpr std::size_t kTime = 0xc84;          // u32 milliseconds since midnight
constexpr std::size_t kPlayer = 0xc88;        // the player's pilot record

// Pilot record, offsets relative to the record's first byte.
namespace pilot {
constexpr std::size_t kNation = 8;            // byte 0..3
constexpr std::size_t kAttributes = 12;       // five u32 at 12, 16, 20, 24, 28
constexpr std::size_t kLastName = 0x20;       // 26 bytes, starred text
constexpr std::size_t kLastNameWidth = 26;
constexpr std::size_t kFirstName = 0x3a;      // 21 bytes, starred text
constexpr std::size_t kFirstNameWidth = 21;
constexpr std::size_t kEnlistment = 0x53;     // u16 DayNumber
constexpr std::size_t kPhoto = 0x57;          // 12 bytes, picture in ..\data\shellpat
constexpr std::size_t kSecondFile = 0x64;     // 12 bytes
constexpr std::size_t kThirdFile = 0x71;      // 12 bytes
constexpr std::size_t kFileNameWidth = 12;
constexpr std::size_t kSquadron = 0x7e;       // byte squadron number
constexpr std::size_t kRank = 0x82;           // byte 0..4
constexpr std::size_t kVictoryCount = 0x87;   // u32 nV
constexpr std::size_t kVictories = 0x8b;      // 16 x nV victory records
// After the victories: u32 medal count nM, 16 x nM medal records, 28 more bytes,
// then the status byte, which ends the record.
constexpr std::size_t kMedalCountWidth = 4;   // the medal records follow the u32 count
constexpr std::size_t kStatus = 0xab;         // + 16 (nV + nM): status byte
}  // namespace pilot

// Victory and medal records (16 bytes): +0 month, +4 day, +8 u16 year, +12 value
// (aircraft code or medal number).
constexpr std::size_t kItemSize = 16;
constexpr std::size_t kItemMonth = 0;
constexpr std::size_t kItemDay = 4;
constexpr std::size_t kItemYear = 8;
constexpr std::size_t kItemValue = 12;

// The player's record at its file offsets.
constexpr std::size_t kPlayerNation = kPlayer + pilot::kNation;            // 0xc90
constexpr std::size_t kPlayerLastName = kPlayer + pilot::kLastName;        // 0xca8
constexpr std::size_t kPlayerFirstName = kPlayer + pilot::kFirstName;      // 0xcc2
constexpr std::size_t kPlayerEnlistment = kPlayer + pilot::kEnlistment;    // 0xcdb
constexpr std::size_t kPlayerPhoto = kPlayer + pilot::kPhoto;              // 0xcdf
constexpr std::size_t kPlayerSquadron = kPlayer + pilot::kSquadron;        // 0xd06
constexpr std::size_t kPlayerRank = kPlayer + pilot::kRank;                // 0xd0a
constexpr std::size_t kPlayerVictoryCount = kPlayer + pilot::kVictoryCount;  // 0xd0f
constexpr std::size_t kPlayerVictories = kPlayer + pilot::kVictories;        // 0xd13

// Where the player's medal count and medal records lie for nV victories.
constexpr std::size_t playerMedalCount(std::size_t nV) { return kPlayerVictories + kItemSize * nV; }
constexpr std::size_t playerMedals(std::size_t nV) { return playerMedalCount(nV) + pilot::kMedalCountWidth; }
constexpr std::size_t playerStatus(std::size_t nV, std::size_t nM) {
  return kPlayer + pilot::kStatus + kItemSize * (nV + nM);
}

// ..\data\lastsave.dat: the last-used slot as two ASCII digits at offset 6.
constexpr std::size_t kLastSaveSlot = 6;

// The campaign list shows at most this many victories of one pilot.
constexpr int kVictoryLimit = 1500;

}  // namespace bv::campaign
