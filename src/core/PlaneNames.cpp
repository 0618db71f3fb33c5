/*
 * Turns the fixed-size records of the plane name file into names by aircraft type code, and
 * answers name lookups. AircraftNamer first locates the file and, for an open campaign, loads its
 * names into the Session's shared table; its lookups then read that table, or the built-in names
 * when no file was located.
 */
#include <cstddef>

#include "core/GameFs.h"
#include "core/Locate.h"
#include "core/Session.h"
#include "core/SquadronFile.h"
#include "core/Text.h"

namespace bv {

namespace {
constexpr std::size_t kHeaderSize = 100;  // not read
constexpr std::size_t kRecordSize = 41;
constexpr std::size_t kRecordCount = 256;
constexpr std::size_t kCode = 0;          // byte aircraft type code
constexpr std::size_t kFlag = 1;          // byte, 0 = the record carries a name
constexpr std::size_t kName = 4;          // 36 bytes, NUL padded
constexpr std::size_t kNameWidth = 36;
}  // namespace

std::vector<PlaneNameRecord> decodePlaneNames(const Bytes& file) {
  std::vector<PlaneNameRecord> out;
  for (std::size_t i = 0; i < kRecordCount; ++i) {
    // Record 2, for example, starts at 100 + 41 * 2 = 182 and its name at 186.
    std::size_t r = kHeaderSize + kRecordSize * i;
    if (r >= file.size()) break;  // records past the end name nothing
    if (u8At(file, r + kFlag) != 0) continue;
    std::string raw = textAt(file, r + kName, kNameWidth);
    // The padding is not part of the name.
    raw = raw.substr(0, raw.find('\0'));
    out.push_back({u8At(file, r + kCode), cp1252ToUtf8(raw)});
  }
  return out;
}

void parsePlaneNames(const Bytes& file, PlaneNameTable& table) {
  // A later record with the same code replaces the earlier name; codes without a record keep what
  // the table held.
  for (PlaneNameRecord& r : decodePlaneNames(file))
    table.names[static_cast<std::size_t>(r.code)] = std::move(r.name);
}

void loadPlaneNames(Session& s, CampaignState state) {
  if (state != CampaignState::Open || s.planeNames.file.empty()) return;
  parsePlaneNames(s.fs.readAll(s.planeNames.file), s.planeNames);
}

AircraftNamer::AircraftNamer(Session& s, CampaignState state) : s_(s) {
  fromFile_ = !locatePlaneNameFile(s).empty();
  if (fromFile_) loadPlaneNames(s, state);
}

std::optional<AircraftName> AircraftNamer::name(int code) const {
  if (!fromFile_) return builtInAircraftName(code);
  AircraftName n;
  // With a file, an unknown or out-of-range code gives an empty name, not nullopt; the side still
  // comes from the built-in table.
  n.name = code >= 0 && code < 256 ? s_.planeNames.names[static_cast<std::size_t>(code)] : "";
  if (auto b = builtInAircraftName(code)) n.side = b->side;
  return n;
}

std::optional<AircraftName> aircraftName(Session& s, CampaignState state, int code) {
  return AircraftNamer(s, state).name(code);
}

}  // namespace bv
