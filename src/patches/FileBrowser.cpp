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
  s.fs.makeWritable(file);
  FsResult r = s.fs.remove(file);
  if (!r) s.prompter.inform("Could not delete " + file + ": " + r.message);
  return r.ok();
}

const char* const kPatchesHelp =
    "This screen allows you to add customised 'patches' to Red Baron II, as well as backup your Red Baron "
    "files and restore them. These include graphics, sounds and data files that would normally be copied "
    "into the RedBaronII\\Data directory and its immediate sub-directories (such as \\Data\\Shellpat, "
    "\\Data\\Simpatch etc). This screen also lets you remove those patch files already copied (and "
    "automatically restore any backup files they replaced)."
    " Remember the order you add the patches is important as newer patches containing the same files as "
    "older patches will overwrite those files. You can view certain files in the file list on this screen "
    "by selecting one, or double-clicking on one. These files include .txt, .bmp, .ico, .wav, and certain "
    ".dat files. If you want the aircraft bitmaps (such as '03010202.bmp' etc) to have their proper "
    "squadron/ace identified, double-click on an snames.dat file *first* (usually found in the "
    "data\\shellpat directory) and this will correlate a squadron/ace name with the bitmap to see who owns "
    "what part. Read the Help file in Main Menu to find out more about how the patches function works on "
    "this screen.";

}  // namespace bv
