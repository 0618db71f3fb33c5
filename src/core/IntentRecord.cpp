/*
 * Holds named texts in a map and turns them into lines and back, leaving the meaning of the keys
 * to the caller. Reading is lenient: a line without '=' is skipped and the later of two equal keys
 * wins. A key must hold no '=', and neither key nor value a line feed, or read would cut them
 * elsewhere.
 */
#include "core/IntentRecord.h"

#include <cstdlib>

#include "core/Bytes.h"

namespace bv {

std::string IntentRecord::text(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

long IntentRecord::number(const std::string& key) const {
  std::string t = text(key);
  char* end = nullptr;
  long v = std::strtol(t.c_str(), &end, 10);
  // The number must reach the end of the text: "12x" gives 0, not 12.
  return end && *end == '\0' && !t.empty() ? v : 0;
}

IntentRecord& IntentRecord::set(const std::string& key, const std::string& value) {
  values_[key] = value;
  return *this;
}

IntentRecord& IntentRecord::set(const std::string& key, long value) { return set(key, std::to_string(value)); }

std::optional<IntentRecord> IntentRecord::read(const GameFs& fs, const std::string& file) {
  if (!fs.isFile(file)) return std::nullopt;
  IntentRecord r;
  std::string all = toString(fs.readAll(file));
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    std::string line = all.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto eq = line.find('=');
    // Cut at the first '=', so "a=b=c" stores "b=c" under "a".
    if (eq != std::string::npos) r.values_[line.substr(0, eq)] = line.substr(eq + 1);
    start = end + 1;
  }
  return r;
}

FsResult IntentRecord::write(GameFs& fs, const std::string& file) const {
  std::string out;
  for (const auto& [k, v] : values_) out += k + "=" + v + "\r\n";
  return fs.writeWhole(file, toBytes(out));
}

void IntentRecord::clear(GameFs& fs, const std::string& file) {
  if (fs.isFile(file)) fs.remove(file);
}

std::string listedLines(const std::vector<std::string>& lines, std::size_t limit) {
  std::string out;
  for (std::size_t i = 0; i < lines.size() && i < limit; ++i) out += "\n" + lines[i];
  // With 23 lines and a limit of 20 this adds "... and 3 more".
  if (lines.size() > limit) out += "\n... and " + std::to_string(lines.size() - limit) + " more";
  return out;
}

}  // namespace bv
