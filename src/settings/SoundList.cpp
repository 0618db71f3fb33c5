/*
 * Reads a fixed-column text list into sixty boxes and writes it back. Loading goes from
 * firstLines(), which takes a bounded part of the file, through decoding to parseSoundList(),
 * where boxOf() splits each line; writing pads the names to the column width again. Columns are
 * counted in characters, not bytes, so the splitting needs UTF-8 text. The last functions turn a
 * padded name into the path used for muting.
 */
#include "settings/SoundList.h"

#include <algorithm>

#include "core/GamePath.h"
#include "core/Lines.h"
#include "core/Text.h"
#include "settings/SettingsFile.h"

namespace bv {

namespace {

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte length of the first n characters of UTF-8 text.
std::size_t utf8Prefix(std::string_view s, std::size_t n) {
  // "été" with n = 2 gives 3: two bytes for the first letter, one for the second. Text of fewer
  // than n characters gives its whole length.
  std::size_t i = 0;
  for (std::size_t chars = 0; i < s.size() && chars < n; ++chars) {
    ++i;
    while (i < s.size() && isContinuation(s[i])) ++i;
  }
  return i;
}

// "engine  xHum" gives the name "engine  " with its padding, muted true and the caption "Hum". A
// line that ends before the caption gives an empty one, not kUnnamedCaption.
SoundBox boxOf(std::string_view line) {
  SoundBox b;
  std::size_t nameEnd = utf8Prefix(line, kSoundNameLength);
  b.name = std::string(line.substr(0, nameEnd));
  std::string_view rest = line.substr(nameEnd);
  std::size_t markEnd = utf8Prefix(rest, 1);
  b.muted = rest.substr(0, markEnd) == "x";
  b.caption = std::string(rest.substr(markEnd));
  return b;
}

std::size_t utf8Length(std::string_view s) {
  std::size_t chars = 0;
  for (char c : s) chars += !isContinuation(c);
  return chars;
}

// The bytes of the file up to the end of its 60th line, each line cut at
// kSoundLineLimit; read in growing pieces, so a huge file costs no more than its
// first lines.
std::string firstLines(const GameFs& fs, std::string& problem) {
  const std::uint64_t length = fs.length(kSoundsFile);
  std::string text;
  std::size_t lines = 0, lineBytes = 0;
  std::uint64_t offset = 0;
  std::size_t piece = 64 * 1024;
  while (offset < length && lines < kSoundBoxes) {
    // Tested before each piece, so reading can pass the limit by less than one piece.
    if (offset >= kSoundScanLimit) {
      problem = "its first " + std::to_string(kSoundBoxes) + " lines run past " +
                std::to_string(kSoundScanLimit >> 20) + " MB, so it is no list of sounds";
      return {};
    }
    auto n = static_cast<std::size_t>(std::min<std::uint64_t>(piece, length - offset));
    Bytes b = fs.readAt(kSoundsFile, offset, n);
    // The layer yields zeros for a file it cannot open; no text file holds a whole
    // piece of them.
    if (std::all_of(b.begin(), b.end(), [](std::uint8_t c) { return c == 0; })) {
      problem = "it could not be read";
      return {};
    }
    for (std::uint8_t byte : b) {
      char c = static_cast<char>(byte);
      if (c == '\r' || c == '\n') {
        text += c;
        lineBytes = 0;
        // Only a CR counts as a line end; an LF is kept but not counted. The 60th CR ends the
        // outer loop too.
        if (c == '\r' && ++lines == kSoundBoxes) break;
      } else if (lineBytes < kSoundLineLimit) {
        text += c;
        ++lineBytes;
      } else if (lineBytes++ == kSoundLineLimit && isContinuation(c)) {
        // Cut inside a character: drop its first bytes too, so the text stays UTF-8.
        while (!text.empty() && isContinuation(text.back())) text.pop_back();
        // Bytes from 0xC0 up start a character: one that begins at byte 4096 of the line and ends
        // past it loses its first byte here. The count has already moved past the limit, so this
        // happens once a line.
        if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.pop_back();
      }
    }
    offset += n;
    piece = std::min<std::size_t>(piece * 2, 1024 * 1024);
  }
  return text;
}

}  // namespace

std::vector<SoundBox> parseSoundList(std::string_view text) {
  std::vector<SoundBox> boxes(kSoundBoxes);
  auto lines = splitLines(text);
  // Boxes past the last line keep their defaults: no name, not muted, kUnnamedCaption.
  for (std::size_t i = 0; i < lines.size() && i < kSoundBoxes; ++i) boxes[i] = boxOf(lines[i]);
  return boxes;
}

SoundListFile loadSoundList(GameFs& fs) {
  SoundListFile f;
  if (!fs.isFile(kSoundsFile)) {
    if (fs.isDir(kSoundsFile))
      f.problem = "it is a folder";
    else
      fs.probe(kSoundsFile, Probe::KeepEmpty);
    f.boxes = parseSoundList({});
    return f;
  }
  f.boxes = parseSoundList(decodeTextFile(firstLines(fs, f.problem)));
  return f;
}

std::vector<SoundBox> readSoundList(GameFs& fs) { return loadSoundList(fs).boxes; }

std::vector<std::string> soundListLines(const std::vector<SoundBox>& boxes) {
  std::vector<std::string> lines;
  for (const auto& b : boxes) {
    std::string name = b.name;
    // Padded by characters, as boxOf() counts them: "été" gets five blanks, although it is five
    // bytes long.
    for (std::size_t n = utf8Length(name); n < kSoundNameLength; ++n) name += ' ';
    lines.push_back(name + (b.muted ? "x" : "-") + b.caption);
  }
  return lines;
}

FsResult writeSoundList(GameFs& fs, const std::vector<SoundBox>& boxes) {
  if (FsResult r = refuseReadOnly(fs, kSoundsFile); !r) return r;
  return fs.writeWhole(kSoundsFile, toBytes(crlfLines(soundListLines(boxes))));
}

// The result points into the caller's text, which must outlive it.
std::string_view unpaddedName(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

bool namesASound(std::string_view name) { return !unpaddedName(name).empty(); }

std::optional<std::string> mutedCopyPath(std::string_view name) {
  // Unpadded first, or "engine  " would lead to "engine  .wav" instead of "engine.wav".
  name = unpaddedName(name);
  if (!isPlainName(name)) return std::nullopt;
  return joinPath(kSimPatch, std::string(name) + ".wav");
}

}  // namespace bv
