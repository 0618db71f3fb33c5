#pragma once
// The patch manager's folders and its in-use list, and the folder index that lets
// a large patch be planned without probing every path one by one.
//
// Names that come from folder listings or from ptchlist.txt are used only when they
// are plain names (isPlainName), so nothing a patch names reaches outside its folder,
// ..\data or the staging folders.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameFs.h"

namespace bv {

constexpr const char* kPatchesFolder = "patches";
constexpr const char* kPatchListFile = "ptchlist.txt";
constexpr const char* kDataFolder = "..\\data";
constexpr const char* kBackupFolder = "rbbackup";
constexpr const char* kBackupDataFolder = "rbbackup\\data";
constexpr const char* kBackupMusicFolder = "rbbackup\\shellsnd";
constexpr const char* kMusicFolder = "..\\shellsnd";
constexpr const char* kDateFolder = "date";
constexpr const char* kSeasonsFolder = "seasons";

// The six shell music files that "Backup RB Files" keeps.
extern const char* const kMusicFiles[6];

// The game path of a patch folder: patches\<name>.
std::string patchFolder(std::string_view name);

// Patches Available: the plain-named folders under patches, in listing order.
std::vector<std::string> availablePatches(const GameFs& fs);
// The folders under patches left out of Patches Available for a control character
// in their names (ptchlist.txt could not hold them as one line each), and the
// message that names them.
std::vector<std::string> unusablePatchFolders(const GameFs& fs);
std::string unusablePatchFoldersText(const GameFs& fs, const std::vector<std::string>& names);
// ptchlist.txt is read up to this many bytes; a longer one is never written over.
constexpr std::uint64_t kPatchListLimit = 1024 * 1024;

// Patches in Use: every non-empty line of ptchlist.txt (created empty when missing),
// of its first kPatchListLimit bytes.
std::vector<std::string> readPatchList(GameFs& fs);
// Rewrites ptchlist.txt whole with the names, one per line.
FsResult writePatchList(GameFs& fs, const std::vector<std::string>& names);

// A path as the user sees it in messages and captions: the program folder joined
// with the game path in native form, without touching the disk.
std::string shownPath(const GameFs& fs, std::string_view gamePath);

// Folder listings taken once and looked up case-blind. A plan asks "is this file
// present" for thousands of paths; listing each folder once keeps that linear.
class FolderIndex {
 public:
  explicit FolderIndex(const GameFs& fs) : fs_(fs) {}

  // The plain-named files of a folder, in listing order.
  const std::vector<std::string>& files(const std::string& folder);
  // The plain-named subfolders of a folder, in listing order.
  const std::vector<std::string>& dirs(const std::string& folder);
  // The file exists under any letter case.
  bool has(const std::string& folder, std::string_view name);
  // The name as it is spelled on disk, or the name itself when it is not there.
  std::string spelling(const std::string& folder, const std::string& name);
  // Present: exists with a length above zero (the patch manager's existence test,
  // which creates and deletes nothing).
  bool present(const std::string& folder, std::string_view name);
  // The name is a symbolic link in the folder (listed on first use).
  bool isLink(const std::string& folder, std::string_view name);

 private:
  struct Listing {
    std::vector<std::string> names;
    std::map<std::string, std::string> byLower;  // lower-case name -> name on disk
  };
  Listing& listing(const std::string& folder);

  const GameFs& fs_;
  std::map<std::string, Listing> files_;
  std::map<std::string, std::vector<std::string>> dirs_;
  std::map<std::string, std::set<std::string>> links_;  // folder -> lower-case link names
};

}  // namespace bv
