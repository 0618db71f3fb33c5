/*
 * Turns the text of a settings file into lines that remember how they ended, exchanges the managed
 * ones and joins the result again. allLines sets each line's read flag from its ending;
 * replaceManagedLines and holdsOnlyManaged use that flag to decide whether a line can belong to a
 * key, and joinLines uses it to choose the ending written. readWholeFile and refuseReadOnly are
 * the checks around this: whether the bytes could be had, and whether the file may be replaced.
 */
#include "settings/SettingsFile.h"

#include "core/GamePath.h"

namespace bv {

// The result is a view into the caller's text, so it must not outlive that text. A text of nothing
// but blanks and tabs gives an empty view.
std::string_view trimBlanks(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

bool startsWithKey(std::string_view lowerLine, std::string_view lowerKey) {
  // The size test comes first because it makes the index of the "=" valid. There is no trimming:
  // for the key "mass", "mass=5" matches, while "mass =5" and " mass=5" do not.
  return lowerLine.size() > lowerKey.size() && lowerLine.starts_with(lowerKey) && lowerLine[lowerKey.size()] == '=';
}

namespace {

bool isHeader(std::string_view line) { return trimBlanks(line).starts_with('['); }

// The managed key the line belongs to, or keys.size().
std::size_t keyOf(const std::string& line, const std::vector<ManagedKey>& keys) {
  std::string lower = toLowerAscii(line);
  for (std::size_t k = 0; k < keys.size(); ++k)
    if (startsWithKey(lower, toLowerAscii(keys[k].key))) return k;
  return keys.size();
}

}  // namespace

FileRead readWholeFile(const GameFs& fs, std::string_view path) {
  FileRead r;
  if (!fs.isFile(path)) {
    // A folder of that name is a problem, but a missing file leaves problem empty and so counts as
    // read, with no bytes.
    if (fs.isDir(path)) r.problem = "it is a folder";
    return r;
  }
  std::uint64_t length = fs.length(path);
  r.bytes = fs.readAll(path);
  // The layer reads an unreadable file as no bytes: fewer than it measures means the
  // file is there but could not be read.
  if (r.bytes.size() < length) r.problem = "it could not be read";
  return r;
}

FsResult refuseReadOnly(const GameFs& fs, std::string_view path) {
  // A missing file is not refused, so a save can still create it.
  if (fs.isFile(path) && fs.isReadOnly(path)) return FsResult::failure(FsResult::Code::Failed, "it is read-only");
  return FsResult::success();
}

std::vector<FileLine> allLines(std::string_view text) {
  std::vector<FileLine> lines;
  std::string cur;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      // Looking one character ahead makes CR LF one ending, not two: "a\r\nb\n" gives "a" ended by
      // CR LF and read, then "b" ended by LF and not read.
      bool crlf = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
      lines.push_back({std::move(cur), c == '\r', crlf ? "\r\n" : std::string(1, c)});
      // A moved-from string has no specified content, so it is cleared before the next line is
      // gathered.
      cur.clear();
      if (crlf) ++i;
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) lines.push_back({std::move(cur), false, ""});
  return lines;
}

std::vector<FileLine> readLinesOf(const std::vector<std::string>& lines) {
  std::vector<FileLine> out;
  for (const auto& l : lines) out.push_back({l, true, "\r\n"});
  return out;
}

std::vector<std::string> textsOf(const std::vector<FileLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.text);
  return out;
}

std::string joinLines(const std::vector<FileLine>& lines) {
  std::string out;
  // A line that ended in a lone CR is read, so it comes back with CR LF.
  for (const auto& l : lines) out += l.text + (l.read ? std::string("\r\n") : l.end);
  return out;
}

bool holdsOnlyManaged(const std::vector<FileLine>& fileLines, const std::vector<ManagedKey>& keys) {
  for (const auto& [line, read, end] : fileLines) {
    // A key's line that is not read falls through to the section test and fails it there. A text
    // without lines gives true.
    if (trimBlanks(line).empty() || (read && keyOf(line, keys) < keys.size())) continue;
    bool known = false;
    for (const auto& k : keys) known = known || sameName(trimBlanks(line), k.section);
    if (!known) return false;
  }
  return true;
}

std::vector<FileLine> replaceManagedLines(const std::vector<FileLine>& lines, const std::vector<ManagedKey>& keys) {
  std::vector<FileLine> out;
  std::vector<bool> placed(keys.size(), false);
  for (const auto& l : lines) {
    std::size_t k = l.read ? keyOf(l.text, keys) : keys.size();
    if (k == keys.size()) {
      // What reaches neither push is dropped: a key's repeated lines, and the lines of a key that
      // has no new line.
      out.push_back(l);
    } else if (keys[k].line && !placed[k]) {
      out.push_back({*keys[k].line});
      placed[k] = true;
    }
  }
  // Nothing goes after a last line without an end: that would end it. New lines of
  // its section go before it, a new section before the section that holds it.
  const bool openEnd = !out.empty() && !out.back().read && out.back().end.empty();
  auto textEnd = [&out, openEnd] { return openEnd ? out.size() - 1 : out.size(); };
  auto newSectionAt = [&out, openEnd] {
    if (!openEnd) return out.size();
    std::size_t i = out.size() - 1;
    while (i > 0 && !isHeader(out[i].text)) --i;
    return i;
  };
  // Takes an index because insert can invalidate iterators; each one is made anew just before its
  // use.
  auto at = [&out](std::size_t i) { return out.begin() + static_cast<std::ptrdiff_t>(i); };

  std::vector<std::string> sections;  // in the keys' order
  for (const auto& k : keys) {
    bool seen = false;
    for (const auto& s : sections) seen = seen || s == k.section;
    if (!seen) sections.emplace_back(k.section);
  }
  for (const auto& section : sections) {
    std::vector<FileLine> added;
    for (std::size_t k = 0; k < keys.size(); ++k)
      if (keys[k].section == section && keys[k].line && !placed[k]) added.push_back({*keys[k].line});
    if (added.empty()) continue;
    // Measured again for each section, since earlier insertions make out longer.
    const std::size_t last = textEnd();
    std::size_t header = 0;
    while (header < last && !sameName(trimBlanks(out[header].text), section)) ++header;
    if (header == last) {
      const std::size_t pos = newSectionAt();
      std::vector<FileLine> block;
      // A blank line is put in front unless the block starts the file or already follows one.
      // After "[A]", "x=1" a new section becomes "", "[B]", "y=2", "".
      if (pos > 0 && !trimBlanks(out[pos - 1].text).empty()) block.emplace_back();
      block.push_back({section});
      block.insert(block.end(), added.begin(), added.end());
      block.emplace_back();
      out.insert(at(pos), block.begin(), block.end());
      continue;
    }
    // After the section's last line that is not blank, so the blank line before the
    // next section stays where it was.
    std::size_t end = header + 1;
    while (end < last && !isHeader(out[end].text)) ++end;
    while (end > header + 1 && trimBlanks(out[end - 1].text).empty()) --end;
    // For "[A]", "x=1", "", "[B]" with header 0, end runs to 3 and steps back to 2, so the new
    // lines go between "x=1" and the blank line.
    out.insert(at(end), added.begin(), added.end());
  }
  return out;
}

}  // namespace bv
