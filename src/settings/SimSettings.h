#pragma once
// The game's settings files that the Preferences screen rewrites:
// ..\rb2sim.ini (gunnery of the computer's gunners, the player's bullets, the
// rudder axis, the hidden feature) and ..\campaign.ini (missions per campaign).
//
// Keys are found wherever they stand, letter case not significant, the last of
// several lines winning; the section headers are written but never read. A rewrite
// replaces only the lines of the keys the screen manages and keeps every other line
// the player has there; a file of nothing but those keys comes out in the
// program's own layout.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameFs.h"

namespace bv {

struct FileLine;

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
// The program's own layout of rb2sim.ini.
std::vector<std::string> simIniLines(const SimSettings& s);
// rb2sim.ini's lines as found (every line, see allLines) with the managed keys set
// as the settings say: set gunnery keys written, unset ones left out, "bunny=1" only
// when ticked, the rudder key always.
std::vector<std::string> rewrittenSimIni(const std::vector<std::string>& lines, const SimSettings& s);
std::vector<FileLine> rewrittenSimIni(const std::vector<FileLine>& lines, const SimSettings& s);

// The rest of the last line starting with "missions=" (any case); empty when none.
std::string missionsFromLines(const std::vector<std::string>& lines);
std::vector<std::string> campaignIniLines(const std::string& missions);
// missions as written to the file (in the game's code page).
std::vector<FileLine> rewrittenCampaignIni(const std::vector<FileLine>& lines, const std::string& missions);

// A settings file as read at opening. problem says why it could not be read; the
// screen then shows the initial values and must not save over the file.
struct SimIniFile {
  SimSettings settings;
  std::string problem;
};
struct CampaignIniFile {
  std::string missions;
  std::string problem;
};

// Readers create a missing file empty, as the line reader does.
SimIniFile loadSimIni(GameFs& fs);
CampaignIniFile loadCampaignIni(GameFs& fs);
SimSettings readSimIni(GameFs& fs);
std::string readMissions(GameFs& fs);
// Rewrite the file through a temporary one, from its lines as they are now. Refused,
// with the file left as it is, when it is read-only or cannot be read.
FsResult writeSimIni(GameFs& fs, const SimSettings& s);
FsResult writeCampaignIni(GameFs& fs, const std::string& missions);

}  // namespace bv
