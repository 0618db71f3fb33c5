#include "patches/FileViewer.h"

#include "core/GamePath.h"
#include "core/Lines.h"
#include "core/Text.h"

namespace bv {

ViewerKind viewerKind(std::string_view fileName) {
  if (fileName.size() < 3) return ViewerKind::None;
  std::string ext = toLowerAscii(fileName.substr(fileName.size() - 3));
  for (const char* e : {"bmp", "ico", "dml", "dts", "aph"})
    if (ext == e) return ViewerKind::Picture;
  for (const char* e : {"txt", "ini", "inf"})
    if (ext == e) return ViewerKind::Text;
  return ext == "wav" ? ViewerKind::Sound : ViewerKind::None;
}

std::string viewerText(const GameFs& fs, const std::string& path) {
  const std::uint64_t length = fs.length(path);
  if (length <= kViewerTextLimit) return viewerTextOf(toString(fs.readAll(path)), length);
  return viewerTextOf(toString(fs.readAt(path, 0, static_cast<std::size_t>(kViewerTextLimit))), length);
}

std::string viewerTextOf(std::string_view head, std::uint64_t fileLength) {
  if (fileLength <= head.size()) return decodeTextFile(head);
  // The cut may split a UTF-8 character; without its end the whole text would not
  // pass for UTF-8 and would be shown as Windows-1252.
  for (std::size_t drop = 1; drop <= 3 && drop <= head.size() && !isValidUtf8(head); ++drop)
    if (isValidUtf8(head.substr(0, head.size() - drop))) head.remove_suffix(drop);
  return decodeTextFile(head) + "\n\n[Only the first " + std::to_string(kViewerTextLimit / 1024) +
         " KB of this file are shown; it is " + std::to_string(fileLength) + " bytes long.]";
}

namespace {
// The bytes of the first n characters of a UTF-8 text. Lines are compared and cut
// by characters once decoded: an accented letter is one byte in a Windows-1252
// file but two in UTF-8, and a cut by bytes could split it.
std::size_t charsToBytes(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (; i < s.size() && n > 0; --n)
    for (++i; i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;) ++i;
  return i;
}
}  // namespace

std::string soundDescription(GameFs& fs, const std::string& shownPath, std::string_view fileName) {
  std::string_view key = fileName.substr(0, charsToBytes(fileName, 8));
  std::string found;
  for (const auto& raw : readLines(fs, kSoundListFile)) {
    std::string line = decodeTextFile(raw);
    std::string_view text = line;
    if (sameName(text.substr(0, charsToBytes(text, 8)), key))
      found = shownPath + ": " + std::string(text.substr(charsToBytes(text, 9)));
  }
  return found;
}

FsResult saveFileList(GameFs& fs, const std::vector<std::string>& names) {
  return fs.writeWhole(kFileListSaveFile, toBytes(crlfLines(names)));
}

}  // namespace bv
