#pragma once
// What the Installed Files window lists: one row per game file that an installed
// patch touches, from the ledger, and for the patches installed before the ledger
// existed from what can be known (ptchlist.txt and the patch folders): who supplies
// the file now, what lies beneath it, what Remove of the top patch would bring back,
// and whether the file is still what was installed. The files that the current dated
// and seasonal sets put into ..\data\simpatch are listed too, supplied by their set.

#include <string>
#include <vector>

namespace bv {

struct Session;

inline constexpr const char* kInstalledFilesHelpFile = "installed-files-help.txt";

enum class FileState { AsInstalled, Changed, Missing, NotRecorded };
const char* stateText(FileState state);  // "as installed", "changed since installed", ...

struct InstalledFile {
  std::string path;                  // the game path (..\data\sub\f, date\key\f)
  std::string shown;                 // the path as the user sees it (native)
  std::string supplier;              // the patch whose copy lies there now
  std::vector<std::string> beneath;  // bottom up: the base, then each patch below the supplier
  std::string removeBrings;          // what Remove of removedWith would bring back
  // The patch whose Remove takes the file away: the supplier, or for a dated or
  // seasonal set's file the patch that staged the set (empty: none in use did).
  std::string removedWith;
  FileState state = FileState::NotRecorded;
};

// The rows, sorted by path. hash: compare each recorded file with its hash (false:
// only whether it is there; recorded files then show "as installed" unless missing).
std::vector<InstalledFile> installedFiles(Session& s, bool hash = true);

// The files Verify found changed and missing, as the user sees their paths, and the
// message that tells them.
struct VerifyResult {
  std::size_t checked = 0;
  std::vector<std::string> changed, missing;
};
VerifyResult verifyInstalled(const std::vector<InstalledFile>& rows);
std::string verifyMessage(const VerifyResult& r);

// The row's beneath list as one line ("original, PATCHA").
std::string beneathText(const InstalledFile& row);

}  // namespace bv
