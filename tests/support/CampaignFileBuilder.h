#pragma once
// Builders that write the game's campaign files byte by byte from their layout:
// the header, the player's pilot record and what follows it.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Bytes.h"

namespace bv::test {

struct DatedItem {
  int day, month, year, value;  // value: aircraft code or medal number
};

// One pilot record (the player's or a roster pilot's).
struct PilotRecord {
  int nation = 0;
  std::uint32_t attributes[5] = {0, 0, 0, 0, 0};
  std::string lastName = "Tester*";   // stored as given (26 bytes)
  std::string firstName = "Otto*";    // stored as given (21 bytes)
  std::uint16_t enlistment = 61500;
  std::string photo, secondFile, thirdFile;  // 12 bytes each
  int squadron = 0;
  int rank = 0;
  std::uint32_t victoryCount = 0xFFFFFFFF;  // default: the number of victories below
  std::vector<DatedItem> victories;
  std::vector<DatedItem> medals;
  Bytes gap;  // the 28 bytes between the last medal record and the status byte
  int status = 0;

  PilotRecord& victory(int day, int month, int year, int code) {
    victories.push_back({day, month, year, code});
    return *this;
  }
  PilotRecord& medal(int day, int month, int year, int number) {
    medals.push_back({day, month, year, number});
    return *this;
  }
  Bytes encode() const;
};

// Record-relative offsets of the pilot record.
namespace pilot {
constexpr std::size_t kNation = 8;
constexpr std::size_t kAttributes = 12;   // five u32
constexpr std::size_t kLastName = 0x20;   // 26 bytes, starred text
constexpr std::size_t kFirstName = 0x3a;  // 21 bytes, starred text
constexpr std::size_t kEnlistment = 0x53; // u16 DayNumber
constexpr std::size_t kPhoto = 0x57;      // 12 bytes
constexpr std::size_t kSecondFile = 0x64;
constexpr std::size_t kThirdFile = 0x71;
constexpr std::size_t kSquadron = 0x7e;
constexpr std::size_t kRank = 0x82;
constexpr std::size_t kVictoryCount = 0x87;  // u32, then 16-byte victory records
constexpr std::size_t kVictories = 0x8b;
}  // namespace pilot

class CampaignFileBuilder {
 public:
  CampaignFileBuilder();

  CampaignFileBuilder& location(int loc) { location_ = loc; return *this; }
  CampaignFileBuilder& squadronName(std::string n) { squadronName_ = std::move(n); return *this; }
  CampaignFileBuilder& ownName(std::string n) { ownName_ = std::move(n); return *this; }
  CampaignFileBuilder& date(int day, int month, int year);
  CampaignFileBuilder& dayNumber(std::uint16_t n) { day_ = n; return *this; }
  CampaignFileBuilder& timeMs(std::uint32_t t) { time_ = t; return *this; }
  CampaignFileBuilder& hour(int h, int m = 0) { time_ = static_cast<std::uint32_t>((h * 60 + m) * 60000); return *this; }
  CampaignFileBuilder& victory(int day, int month, int year, int code) { player.victory(day, month, year, code); return *this; }
  CampaignFileBuilder& medal(int day, int month, int year, int number) { player.medal(day, month, year, number); return *this; }
  CampaignFileBuilder& roster(std::vector<PilotRecord> pilots) { roster_ = std::move(pilots); return *this; }
  CampaignFileBuilder& trailing(std::size_t n) { trailing_ = n; return *this; }
  // Whether the roster's end marker (D0 0F 0B 3F 00) is written into the first roster
  // pilot's gap bytes, right after its last medal record, so the roster search finds it.
  CampaignFileBuilder& rosterMarker(bool on) { marker_ = on; return *this; }
  CampaignFileBuilder& status(int st) { player.status = st; return *this; }

  PilotRecord player;
  Bytes build() const;

 private:
  int location_ = 100;
  std::string squadronName_ = "Jasta 2";
  std::string ownName_ = "campgn00.dat";
  std::uint16_t day_;
  std::uint32_t time_ = 0;
  std::vector<PilotRecord> roster_;
  std::size_t trailing_ = 64;
  bool marker_ = true;
};

// The roster's end marker the game writes after the first roster pilot's medals.
inline const Bytes kRosterMarker = {0xD0, 0x0F, 0x0B, 0x3F, 0x00};
// Offset of the end marker inside an encoded pilot record.
std::size_t markerOffset(const PilotRecord& p);

// ..\data\lastsave.dat: the slot number as two ASCII digits at offset 6.
Bytes lastSaveFile(int slot);

// Small editors for corrupt-input tests.
inline Bytes setByte(Bytes b, std::size_t off, std::uint8_t v) { putU8(b, off, v); return b; }
inline Bytes truncated(Bytes b, std::size_t size) { if (b.size() > size) b.resize(size); return b; }

}  // namespace bv::test
