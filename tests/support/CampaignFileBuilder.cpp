/*
 * Lays out a campaign file as bytes from values a test sets: a fixed header, the player's pilot
 * record and, if the roster has pilots, a counted run of records of the same form. Records vary in
 * length with their victories and medals, so later positions are found by adding sizes. The end
 * marker is patched in last, at the place markerOffset() works out.
 */
#include "support/CampaignFileBuilder.h"

#include "core/GameDate.h"

namespace bv::test {

namespace {
// Text longer than width is cut and then has no ending NUL; shorter text is filled up with zeros.
void putField(Bytes& b, std::size_t off, const std::string& text, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i)
    putU8(b, off + i, i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
}

// The month is stored before the day, unlike in DatedItem.
void putDated(Bytes& b, std::size_t off, const DatedItem& d) {
  putU32(b, off, static_cast<std::uint32_t>(d.month));
  putU32(b, off + 4, static_cast<std::uint32_t>(d.day));
  putU32(b, off + 8, static_cast<std::uint32_t>(d.year));
  putU32(b, off + 12, static_cast<std::uint32_t>(d.value));
}
}  // namespace

Bytes PilotRecord::encode() const {
  using namespace pilot;
  Bytes b(kVictories, 0);
  putU32(b, kNation, static_cast<std::uint32_t>(nation));
  for (int i = 0; i < 5; ++i) putU32(b, kAttributes + 4 * static_cast<std::size_t>(i), attributes[static_cast<std::size_t>(i)]);
  putField(b, kLastName, lastName, 26);
  putField(b, kFirstName, firstName, 21);
  putU16(b, kEnlistment, enlistment);
  putField(b, kPhoto, photo, 12);
  putField(b, kSecondFile, secondFile, 12);
  putField(b, kThirdFile, thirdFile, 12);
  putU32(b, kSquadron, static_cast<std::uint32_t>(squadron));
  putU32(b, kRank, static_cast<std::uint32_t>(rank));
  // 0xFFFFFFFF stands for the real number; another value is written as given, even if it disagrees
  // with the records.
  putU32(b, kVictoryCount, victoryCount == 0xFFFFFFFF ? static_cast<std::uint32_t>(victories.size()) : victoryCount);
  // From here the writes run past the 0x8b bytes allocated, so the put calls must extend b.
  std::size_t off = kVictories;
  for (const auto& v : victories) putDated(b, off, v), off += 16;
  putU32(b, off, static_cast<std::uint32_t>(medals.size()));
  off += 4;
  for (const auto& m : medals) putDated(b, off, m), off += 16;
  for (std::size_t i = 0; i < 28; ++i) putU8(b, off + i, i < gap.size() ? gap[i] : 0);
  off += 28;
  putU8(b, off, static_cast<std::uint8_t>(status));
  return b;
}

CampaignFileBuilder::CampaignFileBuilder() : day_(toDayNumber(160815)) {
  player.squadron = 2;
}

CampaignFileBuilder& CampaignFileBuilder::date(int day, int month, int year) {
  day_ = toDayNumber(gameDateOf(year - 1900, month, day));
  return *this;
}

std::size_t markerOffset(const PilotRecord& p) {
  // One victory and no medals: 139 + 16 + 4 (the medal count) = 159, the first gap byte.
  return pilot::kVictories + 16 * p.victories.size() + 4 + 16 * p.medals.size();
}

Bytes CampaignFileBuilder::build() const {
  Bytes b(0xc88, 0);
  putU16(b, 8, static_cast<std::uint16_t>(location_));     // airfield location
  putField(b, 16, squadronName_, 40);                       // squadron name, NUL-ended
  putField(b, 56, ownName_, 12);                            // own file name
  putU16(b, 0xc80, day_);                                   // DayNumber
  putU32(b, 0xc84, time_);                                  // ms since midnight
  Bytes rec = player.encode();
  b.insert(b.end(), rec.begin(), rec.end());
  if (!roster_.empty()) {
    // 11 bytes, then the u32 roster count right before the first roster record.
    b.resize(b.size() + 11, 0);
    Bytes count = u32Bytes(static_cast<std::uint32_t>(roster_.size()));
    b.insert(b.end(), count.begin(), count.end());
    std::size_t first = b.size();
    for (const auto& p : roster_) {
      Bytes r = p.encode();
      b.insert(b.end(), r.begin(), r.end());
    }
    // Added before the marker, since the byte tested below can lie in this data.
    b.resize(b.size() + trailing_, 0);
    if (marker_) {
      // The search also wants a non-zero byte 0x3d after the marker: the next pilot's
      // last name, or a byte of the trailing data when there is only one pilot.
      std::size_t m = first + markerOffset(roster_.front());
      for (std::size_t i = 0; i < kRosterMarker.size(); ++i) putU8(b, m + i, kRosterMarker[i]);
      // The gap and the status byte take 29 bytes, and 0x3d - 29 = 32, which is kLastName in the
      // next record.
      if (u8At(b, m + 0x3d) == 0) putU8(b, m + 0x3d, 0x2a);
    }
    return b;
  }
  b.resize(b.size() + trailing_, 0);
  return b;
}

// Slot 7 gives "07"; slots 0 to 99 fit the two digits.
Bytes lastSaveFile(int slot) {
  Bytes b(8, 0);
  putU8(b, 6, static_cast<std::uint8_t>('0' + slot / 10));
  putU8(b, 7, static_cast<std::uint8_t>('0' + slot % 10));
  return b;
}

}  // namespace bv::test
