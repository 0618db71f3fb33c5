#pragma once
// The fixed word tables that turn the numbers stored in the game's files into text.
// A number without an entry yields nothing: callers keep their previous word.

#include <optional>
#include <string>
#include <string_view>

namespace bv {

struct AircraftName {
  std::string name;
  int side = 0;  // 0 Central Powers, 1 Allies
};

constexpr int kAircraftCodes = 43;  // codes 0..42 of the built-in table

std::optional<AircraftName> builtInAircraftName(int code);
// Two lower-case hexadecimal digits, "00" to "2a"; built-in table only.
std::optional<AircraftName> aircraftNameByHex(std::string_view hex);
// One lower-case hexadecimal digit.
std::optional<std::string> aircraftPartName(std::string_view hexDigit);
// Whether the code is one of the 38 flyable types (not a kind of target).
bool isFlyableAircraft(int code);

std::optional<std::string> medalName(int number);

enum class RankSet { Campaign, Backup };
std::optional<std::string> rankAbbreviation(int nation, int rank, RankSet set = RankSet::Campaign);

std::optional<std::string> nationWord(int nation);         // padded to 9
std::optional<std::string> squadronTypeWord(int type);     // padded to 13
std::optional<std::string> skillWord(int skill);           // padded to 7
std::string statusWord(int status);                        // empty for an active pilot
std::string regionOf(int location);

// The squadron numbers that are not real squadrons.
constexpr int kInHospital = 141;
constexpr int kOnLeave = 190;
constexpr int kPlayersPilot = 191;
constexpr int kEndOfWar = 255;
std::optional<std::string> specialSquadronName(int number);

// Two digits, upper-case, leading zero below 16 (squadron folders, code texts).
std::string hex2(int value);

}  // namespace bv
