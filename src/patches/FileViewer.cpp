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
  if (length <= kViewerTextLimit) return decodeTextFile(toString(fs.readAll(path)));
  std::string head = toString(fs.readAt(path, 0, static_cast<std::size_t>(kViewerTextLimit)));
  // The cut may split a UTF-8 character; without its end the whole text would not
  // pass for UTF-8 and would be shown as Windows-1252.
  for (std::size_t drop = 1; drop <= 3 && !isValidUtf8(head); ++drop)
    if (isValidUtf8(std::string_view(head).substr(0, head.size() - drop))) head.resize(head.size() - drop);
  return decodeTextFile(head) + "\n\n[Only the first " + std::to_string(kViewerTextLimit / 1024) +
         " KB of this file are shown; it is " + std::to_string(length) + " bytes long.]";
}

std::string soundDescription(GameFs& fs, const std::string& shownPath, std::string_view fileName) {
  std::string key(fileName.substr(0, 8));
  std::string found;
  for (const auto& raw : readLines(fs, kSoundListFile)) {
    std::string line = decodeTextFile(raw);
    if (sameName(line.substr(0, 8), key)) found = shownPath + ": " + (line.size() > 9 ? line.substr(9) : "");
  }
  return found;
}

FsResult saveFileList(GameFs& fs, const std::vector<std::string>& names) {
  return fs.writeWhole(kFileListSaveFile, toBytes(crlfLines(names)));
}

}  // namespace bv
