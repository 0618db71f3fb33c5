/*
 * Turns the text of two ini files into values and back. Loading matches a file's lines against
 * known keys and fills a SimSettings or a missions string, with a problem text when reading
 * failed. Saving goes through rewrite(), which reads the file afresh, has the new lines worked out
 * from those it found, and writes the whole file. The table in gunneryKeys() drives reading,
 * writing and starting values alike.
 */
#include "settings/SimSettings.h"

#include <charconv>
#include <functional>

#include "core/GamePath.h"
#include "core/Lines.h"
#include "core/Text.h"
#include "settings/SettingsFile.h"

namespace bv {

namespace {

// Call only after startsWithKey() has matched: the extra 1 steps over the "=", and substr() throws
// when the line is shorter than that.
std::string_view restAfter(std::string_view line, std::string_view key) { return line.substr(key.size() + 1); }

bool isOne(std::string_view rest) { return trimBlanks(rest) == "1"; }

constexpr std::string_view kRudderKey = "rudderisthirdaxis";
constexpr std::string_view kBunnyKey = "bunny";
constexpr const char* kBaron = "[Baron]";
constexpr const char* kControls = "[Controls]";

std::string rudderLine(const SimSettings& s) { return std::string("RudderIsThirdAxis=") + (s.rudderIsThirdAxis ? "1" : "0"); }

std::string missionsLine(const std::string& missions) { return "missions=" + missions; }

// Missing: created empty, as the line reader does. Then the lines as the readers
// take them, or why the file could not be read.
std::vector<std::string> loadLines(GameFs& fs, std::string_view path, std::string& problem) {
  if (!fs.isFile(path) && !fs.isDir(path)) fs.probe(path, Probe::KeepEmpty);
  FileRead r = readWholeFile(fs, path);
  problem = r.problem;
  return r.ok() ? splitLines(toString(r.bytes)) : std::vector<std::string>{};
}

// Works from the lines as they are now, not from an earlier load, so edits made to the file in
// between survive. A failed read must return before writeWhole(), or the player's file would be
// replaced by lines that did not come from it.
FsResult rewrite(GameFs& fs, std::string_view path,
                 const std::function<std::vector<FileLine>(const std::vector<FileLine>&)>& rewritten) {
  if (FsResult r = refuseReadOnly(fs, path); !r) return r;
  FileRead now = readWholeFile(fs, path);
  if (!now.ok()) return FsResult::failure(FsResult::Code::Failed, now.problem);
  return fs.writeWhole(path, toBytes(joinLines(rewritten(allLines(toString(now.bytes))))));
}

}  // namespace

bool parseWholeNumber(std::string_view text, int& out) {
  text = trimBlanks(text);
  // std::from_chars takes a minus sign but no plus, so "+5" needs its sign removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Trailing text is rejected: "12a" returns false although out already holds 12, so out means
  // nothing after false.
  return ec == std::errc() && end == text.data() + text.size();
}

const std::array<GunneryKey, kGunneryCount>& gunneryKeys() {
  // gunneryKey() indexes this table by the enum's number, so the rows must stay in the order of
  // Gunnery.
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
    // The lower-case copy serves only the match; values are cut from the line as it stands.
    std::string lower = toLowerAscii(line);
    for (const auto& k : gunneryKeys()) {
      std::string key = toLowerAscii(k.key);
      if (!startsWithKey(lower, key)) continue;
      int v = 0;
      auto& setting = s[k.which];
      // A value out of range leaves the earlier one: after "groundGunnerNoise=300", a line
      // "groundGunnerNoise=900" exceeds 800, so the value stays 300.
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
  l.insert(l.end(), {"", kControls, rudderLine(s), ""});
  return l;
}

std::vector<std::string> rewrittenSimIni(const std::vector<std::string>& lines, const SimSettings& s) {
  return textsOf(rewrittenSimIni(readLinesOf(lines), s));
}

std::vector<FileLine> rewrittenSimIni(const std::vector<FileLine>& lines, const SimSettings& s) {
  std::vector<ManagedKey> keys;
  for (const auto& k : gunneryKeys()) {
    std::optional<std::string> line;
    if (s[k.which].set) line = std::string(k.key) + "=" + std::to_string(s[k.which].value);
    keys.push_back({k.key, kBaron, line});
  }
  keys.push_back({"bunny", kBaron, s.bunny ? std::optional<std::string>("bunny=1") : std::nullopt});
  keys.push_back({"RudderIsThirdAxis", kControls, rudderLine(s)});
  // simIniLines() builds the file from the settings alone, so it may be used only when there is no
  // other line of the player's to lose.
  return holdsOnlyManaged(lines, keys) ? readLinesOf(simIniLines(s)) : replaceManagedLines(lines, keys);
}

// The 9 is the length of "missions="; cutting from the original line, not the lower-case one,
// keeps the letter case of the value.
std::string missionsFromLines(const std::vector<std::string>& lines) {
  std::string missions;
  for (const auto& line : lines)
    if (startsWithKey(toLowerAscii(line), "missions")) missions = line.substr(9);
  return missions;
}

std::vector<std::string> campaignIniLines(const std::string& missions) {
  return {"", "[campaign]", missionsLine(missions), ""};
}

std::vector<FileLine> rewrittenCampaignIni(const std::vector<FileLine>& lines, const std::string& missions) {
  std::vector<ManagedKey> keys{{"missions", "[campaign]", missionsLine(missions)}};
  return holdsOnlyManaged(lines, keys) ? readLinesOf(campaignIniLines(missions)) : replaceManagedLines(lines, keys);
}

SimIniFile loadSimIni(GameFs& fs) {
  SimIniFile f;
  // loadLines() gives no lines on failure, so the settings keep their initial values while problem
  // tells why.
  applySimIniLines(f.settings, loadLines(fs, kSimIni, f.problem));
  return f;
}

// campaign.ini is the game's file, written in its code page.
CampaignIniFile loadCampaignIni(GameFs& fs) {
  CampaignIniFile f;
  f.missions = cp1252ToUtf8(missionsFromLines(loadLines(fs, kCampaignIni, f.problem)));
  return f;
}

// Drops problem, so a caller that means to save afterwards needs loadSimIni() to learn of a failed
// read.
SimSettings readSimIni(GameFs& fs) { return loadSimIni(fs).settings; }

std::string readMissions(GameFs& fs) { return loadCampaignIni(fs).missions; }

FsResult writeSimIni(GameFs& fs, const SimSettings& s) {
  return rewrite(fs, kSimIni, [&](const std::vector<FileLine>& lines) { return rewrittenSimIni(lines, s); });
}

FsResult writeCampaignIni(GameFs& fs, const std::string& missions) {
  // Converted before the rewrite, because the lines read from the file are still in its code page
  // and both end up in the same bytes.
  std::string written = utf8ToCp1252(missions);
  return rewrite(fs, kCampaignIni,
                 [&](const std::vector<FileLine>& lines) { return rewrittenCampaignIni(lines, written); });
}

}  // namespace bv
