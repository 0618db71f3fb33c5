#pragma once
// The game's settings files that the Preferences screen rewrites whole:
// ..\rb2sim.ini (gunnery of the computer's gunners, the player's bullets, the
// rudder axis, the hidden feature) and ..\campaign.ini (missions per campaign).
//
// Keys are found wherever they stand, letter case not significant, the last of
// several lines winning; the section headers are written but never read.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameFs.h"

namespace bv {

constexpr const char* kSimIni = "..\\rb2sim.ini";
constexpr const char* kCampaignIni = "..\\campaign.ini";

// In the order rb2sim.ini lists them.
enum class Gunnery { MassFactor, GroundNoise, GroundBase, GroundConvergence, TailNoise, TailBase, TailConvergence };
constexpr std::size_t kGunneryCount = 7;

struct GunneryKey {
  Gunnery which;
  const char* key;  // as written
  int minimum, maximum;
  int initial;  // also what "&Default" restores
};
const std::array<GunneryKey, kGunneryCount>& gunneryKeys();
const GunneryKey& gunneryKey(Gunnery g);

// A setting that is not set is left out of the file, so the game uses its own value.
struct GunnerySetting {
  int value = 0;
  bool set = false;
};

struct SimSettings {
  SimSettings();
  GunnerySetting& operator[](Gunnery g) { return gunnery[static_cast<std::size_t>(g)]; }
  const GunnerySetting& operator[](Gunnery g) const { return gunnery[static_cast<std::size_t>(g)]; }

  std::array<GunnerySetting, kGunneryCount> gunnery;
  bool rudderIsThirdAxis = false;
  bool bunny = false;
};

// A whole decimal number, blanks around it allowed ("950", " 5", "-1").
bool parseWholeNumber(std::string_view text, int& out);

// Applies rb2sim.ini's lines to the settings. A gunnery key marks its setting set;
// its value is taken only when it is a number within the bar's range.
void applySimIniLines(SimSettings& s, const std::vector<std::string>& lines);
std::vector<std::string> simIniLines(const SimSettings& s);

// The rest of the last line starting with "missions=" (any case); empty when none.
std::string missionsFromLines(const std::vector<std::string>& lines);
std::vector<std::string> campaignIniLines(const std::string& missions);

// Readers create a missing file empty, as the line reader does.
SimSettings readSimIni(GameFs& fs);
std::string readMissions(GameFs& fs);
FsResult writeSimIni(GameFs& fs, const SimSettings& s);
FsResult writeCampaignIni(GameFs& fs, const std::string& missions);

}  // namespace bv
