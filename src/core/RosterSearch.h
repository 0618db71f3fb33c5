#pragma once
// Finding and reading the roster of other pilots in the current slot's campaign file.
// The roster has no fixed position: it follows the player's record, which grows with
// every victory and medal, so it is found by the end marker that follows the first
// roster pilot's medal records, walking back over that pilot's dated records.

#include <cstddef>
#include <optional>
#include <string>

#include "core/Bytes.h"
#include "core/CampaignState.h"

namespace bv {

struct Session;
struct RosterPilot;

// The end-marker search over the file's bytes from `from`; returns the roster start
// and sets count, or nothing when no marker is present. `k` is the walk over the
// first roster pilot's medal years, kept between searches when all 61 tested bytes
// are 7.
struct RosterHit {
  std::size_t start = 0;
  int count = 0;
  int k = 60;
};
std::optional<RosterHit> searchRoster(const Bytes& file, std::size_t from, int previousK);

// Searches the current slot's campaign file (the start follows the player's record as
// the last readCampaignInfo measured it) and reads the roster. When no marker is
// found, the previous roster location stays in effect (none before the first find).
// s.roster is then filled from the location, in record order, each with its position.
void findRoster(Session& s, CampaignState state);
// The Modify Campaign screen's pilot line: first name followed by last name.
std::string rosterLine(const RosterPilot& p);

}  // namespace bv
