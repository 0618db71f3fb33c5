#include "settings/SoundList.h"

#include "core/GamePath.h"
#include "core/Lines.h"
#include "core/Text.h"

namespace bv {

namespace {

// Byte length of the first n characters of UTF-8 text.
std::size_t utf8Prefix(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t chars = 0; i < s.size() && chars < n; ++chars) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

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

}  // namespace

std::vector<SoundBox> parseSoundList(std::string_view text) {
  std::vector<SoundBox> boxes(kSoundBoxes);
  auto lines = splitLines(text);
  for (std::size_t i = 0; i < lines.size() && i < kSoundBoxes; ++i) boxes[i] = boxOf(lines[i]);
  return boxes;
}

std::vector<SoundBox> readSoundList(GameFs& fs) {
  if (fs.probe(kSoundsFile, Probe::KeepEmpty) == 0) return parseSoundList({});
  return parseSoundList(decodeTextFile(toString(fs.readAll(kSoundsFile))));
}

std::vector<std::string> soundListLines(const std::vector<SoundBox>& boxes) {
  std::vector<std::string> lines;
  for (const auto& b : boxes) lines.push_back(b.name + (b.muted ? "x" : "-") + b.caption);
  return lines;
}

FsResult writeSoundList(GameFs& fs, const std::vector<SoundBox>& boxes) {
  return fs.writeWhole(kSoundsFile, toBytes(crlfLines(soundListLines(boxes))));
}

std::optional<std::string> mutedCopyPath(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (!isPlainName(name)) return std::nullopt;
  return joinPath(kSimPatch, std::string(name) + ".wav");
}

FsResult muteSound(GameFs& fs, std::string_view name) {
  auto path = mutedCopyPath(name);
  if (!path) return FsResult::failure(FsResult::Code::Failed, "not a plain file name");
  return fs.copyFile(kBlankWave, *path);
}

FsResult unmuteSound(GameFs& fs, std::string_view name) {
  auto path = mutedCopyPath(name);
  if (!path) return FsResult::failure(FsResult::Code::Failed, "not a plain file name");
  return fs.remove(*path);
}

}  // namespace bv
