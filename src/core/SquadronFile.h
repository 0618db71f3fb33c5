#pragma once
// The game's squadron file and plane-name file, and the next event date.

#include <optional>
#include <vector>

#include "core/Bytes.h"
#include "core/CampaignState.h"
#include "core/GameDate.h"
#include "core/Squadron.h"
#include "core/Tables.h"

namespace bv {

struct Session;

// Squadron file records: +0 name (40, starred), +40 number, +44 type, +48 nation,
// +52 skill, +56 base count, then the bases and the aircraft (see SquadronFile.cpp).
// The records in file order, each with the squadron number it describes; a type,
// nation or skill the tables do not know gives an empty word. The walk stops at the
// first record that would run past the end.
struct DecodedSquadron {
  int number = 0;
  SquadronEntry entry;
};
std::vector<DecodedSquadron> decodeSquadronFile(const Bytes& file);
// Fills the entries of the squadrons the file holds; entries absent from the file
// keep what they held, and so do the words of an unknown type, nation or skill.
void parseSquadronFile(const Bytes& file, SquadronInfo& info);
// The four special squadron names and the flyable types of pseudo-squadron 191.
void setSpecialSquadrons(SquadronInfo& info);

// Locates and reads the squadron file into s.squadrons, finds the player's squadron,
// makes the campaign's date the current date and takes the region of the squadron's
// airfield on it, then writes the squadron name and the file's own name into the
// campaign file. Shows "Getting squadron info"; warns when no squadron file exists.
void readSquadronInfo(Session& s, GameDate campaignDate);

// Plane-name file: 100-byte header, then 256 records of 41 bytes (+0 code, +1 flag,
// +4 name of 36 bytes). The named records in file order (a record whose flag is not
// 0 names nothing; records past the end of a short file are not there).
struct PlaneNameRecord {
  int code = 0;
  std::string name;  // display text, without its padding
};
std::vector<PlaneNameRecord> decodePlaneNames(const Bytes& file);
// Puts the file's names into the table; codes it does not name keep theirs.
void parsePlaneNames(const Bytes& file, PlaneNameTable& table);
// Fills s.planeNames from the located plane-name file, only for an open campaign
// (otherwise the table keeps what an earlier read put there).
void loadPlaneNames(Session& s, CampaignState state);
// The aircraft's name: from the plane-name file when one exists (a code it does not
// name gives the empty name), else from the built-in table (nothing for an unknown
// code, so the caller keeps its previous name).
std::optional<AircraftName> aircraftName(Session& s, CampaignState state, int code);

// Names many codes (a victory list) as aircraftName does, locating and loading the
// plane-name file once instead of before every code.
class AircraftNamer {
 public:
  AircraftNamer(Session& s, CampaignState state);
  std::optional<AircraftName> name(int code) const;

 private:
  Session& s_;
  bool fromFile_ = false;
};

// The earliest date after the current date at which the player's squadron gets a new
// aircraft type or a squadron of the current region moves out of it; 181111 when
// nothing comes.
GameDate nextEventDate(Session& s);

}  // namespace bv
