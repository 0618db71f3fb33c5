/*
 * Reads and rewrites the list of patches in use, picks usable patch folders by their names, turns
 * game paths into the form shown to the user, and answers case-blind questions about folder
 * contents. Names from folder listings pass a plain-name filter before they are offered or
 * indexed, but lines read from the list do not, so callers check those themselves. The index lists
 * a folder on the first question about it and answers later ones from memory, so one index suits a
 * single round of planning.
 */
#include "patches/PatchFiles.h"

#include <algorithm>
#include <filesystem>

#include "core/GamePath.h"
#include "core/Lines.h"
#include "core/Text.h"

namespace bv {

const char* const kMusicFiles[6] = {"menu1.wav",  "menu2.wav",  "menu3.wav",
                                    "brief1.wav", "brief2.wav", "debrief.wav"};

namespace {
std::vector<std::string> plainOnly(std::vector<std::string> names) {
  std::erase_if(names, [](const std::string& n) { return !isPlainName(n); });
  return names;
}
}  // namespace

std::string patchFolder(std::string_view name) { return joinPath(kPatchesFolder, name); }

std::vector<std::string> availablePatches(const GameFs& fs) { return plainOnly(fs.listDirs(kPatchesFolder)); }

std::vector<std::string> unusablePatchFolders(const GameFs& fs) {
  auto names = fs.listDirs(kPatchesFolder);
  std::erase_if(names, [](const std::string& n) { return !hasControlChar(n); });
  return names;
}

std::string unusablePatchFoldersText(const GameFs& fs, const std::vector<std::string>& names) {
  std::string text = "These folders in " + shownPath(fs, std::string(kPatchesFolder) + "\\") +
                     " are not offered as patches: their names hold control characters, which the list of "
                     "patches in use cannot keep. Rename them to add them:";
  for (const auto& n : names) text += "\n" + printableName(n);
  return text;
}

std::vector<std::string> readPatchList(GameFs& fs) {
  std::vector<std::string> names;
  std::uint64_t length = fs.probe(kPatchListFile, Probe::KeepEmpty);
  if (length == 0) return names;
  // Reading stops at the limit, so the last name taken from a longer file may be cut short.
  Bytes b = fs.readAt(kPatchListFile, 0, static_cast<std::size_t>(std::min(length, kPatchListLimit)));
  for (auto& line : splitLines(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())))
    if (!line.empty()) names.push_back(std::move(line));
  return names;
}

FsResult writePatchList(GameFs& fs, const std::vector<std::string>& names) {
  return fs.writeWhole(kPatchListFile, toBytes(crlfLines(names)));
}

std::string shownPath(const GameFs& fs, std::string_view gamePath) {
  std::string rel(gamePath);
  for (char& c : rel)
    if (c == '\\') c = '/';
  // Noted before normalising so that the closing slash can be put back if it gets lost: with the
  // program in /g/bv, "..\data\" becomes /g/bv/../data/ and then /g/data/.
  bool folder = !rel.empty() && rel.back() == '/';
  std::string out = (fs.programFolder() / rel).lexically_normal().string();
  if (folder && (out.empty() || out.back() != '/')) out += '/';
  return out;
}

// The reference stays good while other folders are added, because a std::map does not move its
// elements. Files made or deleted after the first call are not noticed.
FolderIndex::Listing& FolderIndex::listing(const std::string& folder) {
  std::string key = toLowerAscii(folder);
  auto it = files_.find(key);
  if (it != files_.end()) return it->second;
  Listing l;
  l.names = plainOnly(fs_.listFiles(folder));
  // emplace keeps the first spelling: where a disk holds both A.TXT and a.txt, lookups find
  // whichever was listed first, while names keeps both.
  for (const auto& n : l.names) l.byLower.emplace(toLowerAscii(n), n);
  return files_.emplace(key, std::move(l)).first->second;
}

const std::vector<std::string>& FolderIndex::files(const std::string& folder) { return listing(folder).names; }

const std::vector<std::string>& FolderIndex::dirs(const std::string& folder) {
  std::string key = toLowerAscii(folder);
  auto it = dirs_.find(key);
  if (it != dirs_.end()) return it->second;
  return dirs_.emplace(key, plainOnly(fs_.listDirs(folder))).first->second;
}

bool FolderIndex::has(const std::string& folder, std::string_view name) {
  return listing(folder).byLower.count(toLowerAscii(name)) > 0;
}

std::string FolderIndex::spelling(const std::string& folder, const std::string& name) {
  auto& l = listing(folder);
  auto it = l.byLower.find(toLowerAscii(name));
  return it != l.byLower.end() ? it->second : name;
}

bool FolderIndex::present(const std::string& folder, std::string_view name) {
  auto& l = listing(folder);
  auto it = l.byLower.find(toLowerAscii(name));
  // The length is asked of the disk at each call, under the listed spelling; only the name comes
  // from memory.
  return it != l.byLower.end() && fs_.length(joinPath(folder, it->second)) > 0;
}

bool FolderIndex::isLink(const std::string& folder, std::string_view name) {
  std::string key = toLowerAscii(folder);
  auto it = links_.find(key);
  if (it == links_.end()) {
    std::set<std::string> lower;
    for (const auto& l : fs_.listLinks(folder)) lower.insert(toLowerAscii(l));
    it = links_.emplace(key, std::move(lower)).first;
  }
  return it->second.count(toLowerAscii(name)) > 0;
}

}  // namespace bv
