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
