/*
 * Looks up the display text for small numbers by indexing constant arrays, where an entry's
 * position is its number. Each optional lookup tests its own range first and yields nothing
 * outside it, so a bad number never reaches an array. The hexadecimal lookups go through one
 * strict parser whose failure value, -1, is caught by those same range tests. Region and status
 * are decided by comparisons instead of arrays, and give a string for every input. Nothing here
 * keeps changeable state, so calls may come in any order.
 */
#include "core/Tables.h"

#include <cstdio>

namespace bv {

namespace {

struct AircraftRow {
  const char* name;
  int side;
};

// Order matters: the index is the aircraft code, so 19 (hex 13) is the Morane Saulnier 'N'.
// Inserting or removing a row shifts every later code. The bracketed names are the target kinds
// that isFlyableAircraft excludes by number, so the two must change together.
constexpr AircraftRow kAircraft[kAircraftCodes] = {
    {"Fokker EIII", 0},         {"Aviatik CI", 0},         {"Albatros CIII", 0},
    {"Roland CLII", 0},         {"Albatros DII", 0},       {"Halberstadt DII", 0},
    {"Albatros DIII", 0},       {"Rumpler CIV", 0},        {"Albatros DVa", 0},
    {"Gotha GIV", 0},           {"Fokker Dr1", 0},         {"Hannover CLII", 0},
    {"Pfalz DIII", 0},          {"Halberstadt CLII", 0},   {"[enemy fighter]", 0},
    {"Fokker DVII", 0},         {"Pfalz DXII", 0},         {"[zeppelin]", 0},
    {"[german balloon]", 0},    {"Morane Saulnier 'N'", 1}, {"Nieuport 11", 1},
    {"Nieuport 17", 1},         {"[enemy bomber]", 1},     {"SPAD VII", 1},
    {"Nieuport 24", 1},         {"Salmson 2a2", 1},        {"Breguet 14", 1},
    {"SPAD XIII", 1},           {"Nieuport 28", 1},        {"BE2c", 1},
    {"DH2", 1},                 {"FE2b", 1},               {"Sopwith 1 1/2 Strutter", 1},
    {"Sopwith Pup", 1},         {"Sopwith Triplane", 1},   {"RE8", 1},
    {"Sopwith Camel", 1},       {"SE5a", 1},               {"DH4", 1},
    {"Handley Page 0/400", 1},  {"Sopwith Snipe", 1},      {"[allied balloon]", 1},
    {"Bristol Fighter", 1},
};

// Indexed by one hexadecimal digit, 0 to e. aircraftPartName has the last index, 14, written out,
// so a new entry stays unreachable until that limit is raised too.
constexpr const char* kParts[] = {
    "Fuselage  ",        "Upper Wing, top",    "Upper Wing, bottom", "Middle Wing, top",
    "Middle Wing, bottom", "Lower Wing, top",  "Lower Wing, bottom", "Rudder",
    "Wheel",             "Elevator, top",      "Elevator, bottom",   "2nd Elevator, top",
    "2nd Elevator, bottom", "Upper Wing, bottom (from cockpit)",
    "Upper Wing, bottom (damaged, from cockpit)"};

constexpr const char* kMedals[] = {"Victoria Cross",
                                   "Distinguished Service Order",
                                   "Distinguished Flying Cross",
                                   "Military Cross",
                                   "Congressional Medal of Honor",
                                   "Distinguished Service Cross",
                                   "Legion d'Honneur",
                                   "Médaille Militaire",
                                   "Croix De Guerre",
                                   "Ordre Pour Le Merite Mit Eichenlaub",
                                   "Roter Adler Orden",
                                   "Ordre Pour Le Merite",
                                   "Ritterkreuz des Hausorden von Hohenzollern",
                                   "Eisernes Kreuz I Klasse",
                                   "Eisernes Kreuz II Klasse"};

// Rows: German (campaign), German (backup), French, British, American; "" = none.
constexpr const char* kRanks[5][5] = {{"UOf.", "FW.", "Ltn.", "Oblt.", "Hptm."},
                                      {"UOf.", "FW.", "Lt.", "OLt.", "Haup."},
                                      {"Cpl.", "Sgt.", "SLt.", "Lt.", "Cap."},
                                      {"2Lt.", "Lt.", "Capt.", "Maj.", ""},
                                      {"2Lt.", "Lt.", "Capt.", "Maj.", ""}};

// The trailing spaces belong to the words and are returned with them; a caller comparing the text
// must allow for the padding.
constexpr const char* kNations[] = {"German   ", "French   ", "British  ", "American "};
constexpr const char* kTypes[] = {"Bomber       ", "Fighter      ", "Recon        ", "Bomber/Recon "};
constexpr const char* kSkills[] = {"Poor   ", "fair   ", "Average", "Good   ", "Elite  "};

// Reads lower-case hexadecimal, so "2a" gives 2 * 16 + 10 = 42. Empty text or any other character,
// upper-case letters included, gives -1. There is no overflow check; the callers limit the length
// to two digits before calling.
int hexValue(std::string_view s) {
  int v = 0;
  if (s.empty()) return -1;
  for (char c : s) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

}  // namespace

std::optional<AircraftName> builtInAircraftName(int code) {
  // Also catches the -1 of hexValue when the call comes from aircraftNameByHex.
  if (code < 0 || code >= kAircraftCodes) return std::nullopt;
  return AircraftName{kAircraft[code].name, kAircraft[code].side};
}

std::optional<AircraftName> aircraftNameByHex(std::string_view hex) {
  // The exact length rejects "a" and "00a", which would otherwise parse to a code in range. Two
  // good digits can still be too high: "2b" is 43 and yields nothing.
  if (hex.size() != 2) return std::nullopt;
  return builtInAircraftName(hexValue(hex));
}

std::optional<std::string> aircraftPartName(std::string_view hexDigit) {
  if (hexDigit.size() != 1) return std::nullopt;
  int v = hexValue(hexDigit);
  // The digit "f" parses to 15, one past the last part, and is refused here.
  if (v < 0 || v > 14) return std::nullopt;
  return std::string(kParts[v]);
}

bool isFlyableAircraft(int code) {
  return code >= 0 && code < kAircraftCodes && code != 14 && code != 17 && code != 18 &&
         code != 22 && code != 41;
}

std::optional<std::string> medalName(int number) {
  if (number < 0 || number > 14) return std::nullopt;
  return std::string(kMedals[number]);
}

std::optional<std::string> rankAbbreviation(int nation, int rank, RankSet set) {
  if (nation < 0 || nation > 3 || rank < 0 || rank > 4) return std::nullopt;
  // Nation 0 owns the first two rows and the set picks between them; the others sit one row lower
  // than their number, so nation 1 reads row 2 and nation 3 reads row 4. The set has no effect for
  // nations 1 to 3.
  int row = nation == 0 ? (set == RankSet::Backup ? 1 : 0) : nation + 1;
  std::string r = kRanks[row][rank];
  // An empty cell counts as no entry: rank 4 of nations 2 and 3 yields nothing, although it passes
  // the range test.
  if (r.empty()) return std::nullopt;
  return r;
}

std::optional<std::string> nationWord(int nation) {
  if (nation < 0 || nation > 3) return std::nullopt;
  return std::string(kNations[nation]);
}

std::optional<std::string> squadronTypeWord(int type) {
  if (type < 0 || type > 3) return std::nullopt;
  return std::string(kTypes[type]);
}

std::optional<std::string> skillWord(int skill) {
  if (skill < 0 || skill > 4) return std::nullopt;
  return std::string(kSkills[skill]);
}

std::string statusWord(int status) {
  switch (status) {
    case 5:
    case 7:
      return "Maimed";
    case 6:
      return "KIA";
    case 8:
      return "POW";
    case 9:
      return "Imprisoned";
    default:
      return "";
  }
}

std::string regionOf(int location) {
  // The limits are inclusive and must be tested in ascending order: 85 is Marne, 86 Flanders, 463
  // Verdun, 464 Alsace. Nothing is refused, so a negative location also gives Marne.
  if (location <= 85) return "Marne";
  if (location <= 362) return "Flanders";
  if (location <= 463) return "Verdun";
  return "Alsace";
}

std::optional<std::string> specialSquadronName(int number) {
  switch (number) {
    case kInHospital:
      return "In Hospital";
    case kOnLeave:
      return "On Leave";
    case kPlayersPilot:
      return "Player's Pilot";
    case kEndOfWar:
      return "End of War";
    default:
      return std::nullopt;
  }
}

std::string hex2(int value) {
  char buf[8];
  // The mask keeps the low byte, so the result has exactly two digits: 256 gives "00" and -1 gives
  // "FF". Letters come out upper-case, which aircraftNameByHex does not accept.
  std::snprintf(buf, sizeof buf, "%02X", value & 0xff);
  return buf;
}

}  // namespace bv
