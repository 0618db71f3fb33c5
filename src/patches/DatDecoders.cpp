/*
 * Turns the game's binary .dat files into text lines for the viewer and describes aircraft bitmaps
 * by their file names. decodeDataFile sends name files to decodeNames, which refills the caller's
 * owner table, and index files to decodeIndex, which uses that table only for planesq.dat. Order
 * therefore matters: owner names appear in a planesq listing only when a names file has filled the
 * table before. describeAircraftBitmap searches the same table and falls back to the bare id.
 */
#include "patches/DatDecoders.h"

#include <algorithm>

#include "core/GamePath.h"
#include "core/Tables.h"
#include "core/Text.h"

namespace bv {

namespace {

// The squadron index looks its owners up among the first 190 entries only: from
// 190 on, squadron numbers are the special ones (On Leave, Player's Pilot).
constexpr std::size_t kSquadronOwners = 190;

// Upper-case hexadecimal, most significant of the given bytes first.
std::string hexBytes(const Bytes& b, std::size_t from, std::size_t highest, std::size_t lowest) {
  std::string s;
  // Counts down with an unsigned index, testing before the decrement so that it can reach 0
  // without wrapping. The bytes 05 02 21 03 with highest 3 and lowest 0 give 03210205.
  for (std::size_t i = highest + 1; i-- > lowest;) s += hex2(u8At(b, from + i));
  return s;
}

// Rounds up, so a last record that is cut short still counts: 150 bytes with records of 41 from
// offset 100 give (50 + 40) / 41 = 2. The result never exceeds the wanted count.
std::size_t recordsPresent(const Bytes& b, std::size_t first, std::size_t size, std::size_t wanted) {
  if (b.size() <= first) return 0;
  std::size_t there = (b.size() - first + size - 1) / size;
  return std::min(wanted, there);
}

// The name of an owner id, first match among the first `limit` entries.
const OwnerEntry* findOwner(const OwnerTable& owners, std::string_view id, std::size_t limit) {
  for (std::size_t i = 0; i < owners.size() && i < limit; ++i)
    if (sameName(owners[i].id, id)) return &owners[i];
  return nullptr;
}

// Cuts the field at its first NUL; a name that fills all 36 bytes has none and is kept whole.
std::string nameField(const Bytes& b, std::size_t off) {
  std::string raw = textAt(b, off, kNameWidth);
  auto nul = raw.find('\0');
  if (nul != std::string::npos) raw.resize(nul);
  return cp1252ToUtf8(raw);
}

std::vector<std::string> decodeIndex(DataFileKind kind, const Bytes& b, const OwnerTable& owners) {
  // The record size follows from the kind of file; the size byte in the header is not consulted.
  std::size_t size = kind == DataFileKind::FileList ? 4 : kind == DataFileKind::Except ? 8 : 5;
  std::size_t n = recordsPresent(b, kIndexRecords, size, u16At(b, kIndexCount));
  std::vector<std::string> lines;
  for (std::size_t r = 0; r < n; ++r) {
    std::size_t at = kIndexRecords + r * size;
    if (kind == DataFileKind::FileList) {
      lines.push_back(hexBytes(b, at, 3, 0));
    } else if (kind == DataFileKind::Except) {
      // The second half of the record is the replacing id and the first half the replaced one.
      lines.push_back(hexBytes(b, at, 7, 4) + " replaces " + hexBytes(b, at, 3, 0));
    } else {
      std::string owner = hex2(u8At(b, at + kPlaneSqOwner)), code = hex2(u8At(b, at + kPlaneSqType));
      const OwnerEntry* e = findOwner(owners, owner, kSquadronOwners);
      auto type = aircraftNameByHex(toLowerAscii(code));
      // An unknown owner or aircraft type leaves its place empty, and the line is still listed.
      lines.push_back(owner + code + " " + (e ? e->name : "") + " " + (type ? type->name : ""));
    }
  }
  return lines;
}

std::vector<std::string> decodeNames(DataFileKind kind, const Bytes& b, OwnerTable& owners) {
  std::size_t n = recordsPresent(b, kNameRecords, kNameRecordSize, kNameRecordCount);
  owners.clear();
  std::vector<std::string> lines;
  for (std::size_t r = 0; r < n; ++r) {
    std::size_t at = kNameRecords + r * kNameRecordSize;
    std::uint16_t wide = u16At(b, at + kNameId);
    // An snames.dat id has two digits, the length that decodeIndex and describeAircraftBitmap look
    // up. A pnames.dat id has four: 0x012C becomes 012C.
    std::string id = kind == DataFileKind::SNames ? hex2(u8At(b, at + kNameId)) : hex2(wide >> 8) + hex2(wide & 0xFF);
    OwnerEntry e{id, nameField(b, at + kNameText)};
    // The line must be built before the entry is moved into the table.
    lines.push_back(e.id + " " + e.name);
    owners.push_back(std::move(e));
  }
  return lines;
}

}  // namespace

std::optional<DataFileKind> dataFileKind(std::string_view fileName) {
  struct Row {
    const char* name;
    DataFileKind kind;
  };
  static constexpr Row kRows[] = {{"filelist.dat", DataFileKind::FileList},
                                  {"except.dat", DataFileKind::Except},
                                  {"planesq.dat", DataFileKind::PlaneSq},
                                  {"snames.dat", DataFileKind::SNames},
                                  {"pnames.dat", DataFileKind::PNames}};
  for (const auto& r : kRows)
    if (sameName(fileName, r.name)) return r.kind;
  return std::nullopt;
}

std::vector<std::string> decodeDataFile(DataFileKind kind, const Bytes& bytes, OwnerTable& owners) {
  if (kind == DataFileKind::SNames || kind == DataFileKind::PNames) return decodeNames(kind, bytes, owners);
  return decodeIndex(kind, bytes, owners);
}

bool isAircraftBitmapName(std::string_view fileName) { return fileName.substr(0, 2) == "03"; }

std::string describeAircraftBitmap(std::string_view fileName, const OwnerTable& owners) {
  auto piece = [&](std::size_t from, std::size_t n) {
    // The guard is needed because substr throws when it starts past the end; a short file name
    // gives empty pieces instead.
    return from < fileName.size() ? std::string(fileName.substr(from, n)) : std::string();
  };
  auto type = aircraftNameByHex(toLowerAscii(piece(2, 2)));
  std::string flag = piece(4, 1);
  auto part = aircraftPartName(toLowerAscii(piece(5, 1)));
  std::string ownerId = piece(6, 2);
  const OwnerEntry* e = findOwner(owners, ownerId, kNameRecordCount);
  std::string owner = e ? e->name : ownerId;
  // With flag 1 the second owner digit selects a default skin: 03AA1P03.bmp gives 3, Default
  // American. Any digit above 4 keeps the owner found above.
  if (flag == "1") {
    static const char* const kDefaults[] = {"Default German", "Default French", "Default British",
                                            "Default American", "Default General"};
    std::string nation = piece(7, 1);
    if (nation.size() == 1 && nation[0] >= '0' && nation[0] <= '4') owner = kDefaults[nation[0] - '0'];
  }
  return (type ? type->name : "") + " " + (part ? *part : "") + " " + owner;
}

}  // namespace bv
