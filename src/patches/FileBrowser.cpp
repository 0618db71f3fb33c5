/*
 * Carries out the file browser's copy and delete on one file and tells the user about failures; a
 * successful copy is confirmed too, a successful delete is not.
 */
#include "patches/FileBrowser.h"

#include "core/GameFs.h"
#include "core/Prompter.h"
#include "core/Session.h"

namespace bv {

std::string deleteFileQuestion(const std::string& shownFile) {
  return "delete " + shownFile + "? Note: the file will be completely removed and not found in the Recycle Bin.";
}

bool copyFileAs(Session& s, const std::string& from, const std::string& to) {
  FsResult r = s.fs.copyFile(from, to);
  if (!r) {
    s.prompter.inform("Could not save the file to " + to + ": " + r.message);
    return false;
  }
  s.prompter.inform("File saved to " + to);
  return true;
}

bool deleteFileAsked(Session& s, const std::string& file) {
  if (!s.prompter.ask(deleteFileQuestion(file), "Delete Campaign")) return false;
  // Done first because Windows refuses to delete a read-only file.
  s.fs.makeWritable(file);
  FsResult r = s.fs.remove(file);
  if (!r) s.prompter.inform("Could not delete " + file + ": " + r.message);
  return r.ok();
}

}  // namespace bv
