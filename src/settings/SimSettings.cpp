#include "settings/SimSettings.h"

#include <charconv>

#include "core/GamePath.h"
#include "core/Lines.h"
#include "core/Text.h"

namespace bv {

namespace {

bool startsWithKey(const std::string& lowerLine, std::string_view lowerKey) {
  return lowerLine.size() > lowerKey.size() && lowerLine.compare(0, lowerKey.size(), lowerKey) == 0 &&
         lowerLine[lowerKey.size()] == '=';
}

std::string_view trimBlanks(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

std::string_view restAfter(std::string_view line, std::string_view key) { return line.substr(key.size() + 1); }

bool isOne(std::string_view rest) { return trimBlanks(rest) == "1"; }

constexpr std::string_view kRudderKey = "rudderisthirdaxis";
constexpr std::string_view kBunnyKey = "bunny";

}  // namespace

bool parseWholeNumber(std::string_view text, int& out) {
  text = trimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

const std::array<GunneryKey, kGunneryCount>& gunneryKeys() {
  static const std::array<GunneryKey, kGunneryCount> kKeys = {{
      {Gunnery::MassFactor, "bulletMassFactor", 1, 3000, 180},
      {Gunnery::GroundNoise, "groundGunnerNoise", 1, 800, 180},
      {Gunnery::GroundBase, "groundGunnerBase", 1, 3000, 800},
      {Gunnery::GroundConvergence, "groundGunnerConvergence", 1, 800, 160},
      {Gunnery::TailNoise, "tailGunnerNoise", 1, 800, 180},
      {Gunnery::TailBase, "tailGunnerBase", 1, 3000, 800},
      {Gunnery::TailConvergence, "tailGunnerConvergence", 1, 800, 160},
  }};
  return kKeys;
}

const GunneryKey& gunneryKey(Gunnery g) { return gunneryKeys()[static_cast<std::size_t>(g)]; }

SimSettings::SimSettings() {
  for (const auto& k : gunneryKeys()) (*this)[k.which] = {k.initial, false};
}

void applySimIniLines(SimSettings& s, const std::vector<std::string>& lines) {
  for (const auto& line : lines) {
    std::string lower = toLowerAscii(line);
    for (const auto& k : gunneryKeys()) {
      std::string key = toLowerAscii(k.key);
      if (!startsWithKey(lower, key)) continue;
      int v = 0;
      auto& setting = s[k.which];
      if (parseWholeNumber(restAfter(line, key), v) && v >= k.minimum && v <= k.maximum)
        setting.value = v;
      setting.set = true;
    }
    if (startsWithKey(lower, kRudderKey)) s.rudderIsThirdAxis = isOne(restAfter(line, kRudderKey));
    if (startsWithKey(lower, kBunnyKey)) s.bunny = isOne(restAfter(line, kBunnyKey));
  }
}

std::vector<std::string> simIniLines(const SimSettings& s) {
  std::vector<std::string> l{"", "[Baron]"};
  for (const auto& k : gunneryKeys())
    if (s[k.which].set) l.push_back(std::string(k.key) + "=" + std::to_string(s[k.which].value));
  if (s.bunny) l.push_back("bunny=1");
  l.insert(l.end(), {"", "[Controls]", std::string("RudderIsThirdAxis=") + (s.rudderIsThirdAxis ? "1" : "0"), ""});
  return l;
}

std::string missionsFromLines(const std::vector<std::string>& lines) {
  std::string missions;
  for (const auto& line : lines)
    if (toLowerAscii(line).compare(0, 9, "missions=") == 0) missions = line.substr(9);
  return missions;
}

std::vector<std::string> campaignIniLines(const std::string& missions) {
  return {"", "[campaign]", "missions=" + missions, ""};
}

SimSettings readSimIni(GameFs& fs) {
  SimSettings s;
  applySimIniLines(s, readLines(fs, kSimIni));
  return s;
}

// campaign.ini is the game's file, written in its code page.
std::string readMissions(GameFs& fs) { return cp1252ToUtf8(missionsFromLines(readLines(fs, kCampaignIni))); }

FsResult writeSimIni(GameFs& fs, const SimSettings& s) {
  return fs.writeWhole(kSimIni, toBytes(crlfLines(simIniLines(s))));
}

FsResult writeCampaignIni(GameFs& fs, const std::string& missions) {
  return fs.writeWhole(kCampaignIni, toBytes(crlfLines(campaignIniLines(utf8ToCp1252(missions)))));
}

}  // namespace bv
