#pragma once
// Adding and removing a patch as a plan: the list of copies and deletions is worked
// out first, shown to the user behind the question's details, and then carried out
// step by step. The details come from the very steps that run, so what the user is
// told cannot differ from what happens.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/GameFs.h"

namespace bv {

struct Session;

struct PatchStep {
  enum class Kind { Copy, Delete, Notice };
  Kind kind = Kind::Copy;
  std::string source;   // Copy: the game path copied from
  std::string target;   // Copy, Delete: the game path written or deleted
  std::string caption;  // shown while the step runs; empty: the target's path
  std::string text;     // Notice: the information shown when the step is reached
  std::string detail;   // the step's line in the question's details; empty: none
  bool replacesFile = false;  // Copy of Add: the target existed when the plan was made
};

struct PatchPlan {
  std::vector<PatchStep> steps;
  // Add: entries of the patch that cannot be copied as they are (a symbolic link, a
  // name with a control character, two names that differ only in letter case), one
  // message line each. A plan with any is not run: nothing of the patch is copied.
  std::vector<std::string> refused;
  // The detail lines under a heading, or a line saying there is nothing to list.
  std::string details(const std::string& heading, const std::string& none) const;
};

// The message that refuses an Add for its refused entries.
std::string refusedEntriesText(const GameFs& fs, const std::string& name, const std::vector<std::string>& refused);

// Called with each copy's target after it has been written (the screen shows
// the pictures among them).
using CopyObserver = std::function<void(const std::string& target)>;

// Copies of patches\<name> into ..\data, its subfolders and the staging folders.
// inUse: the patches in use, oldest first; they name who provided a replaced file.
PatchPlan planAdd(const GameFs& fs, const std::vector<std::string>& inUse, const std::string& name);
// Deletions of what patches\<name> put in place, each followed by the copy that
// takes its place: from the first candidate holding the same file (candidates:
// the other patches in use, newest first), else from the backup where one exists.
PatchPlan planRemove(const GameFs& fs, const std::vector<std::string>& candidates, const std::string& name);

// A copy that a run has put in place, with the real files it wrote (as the system
// names them: text, so that telling each copy costs no path parsing).
struct PlacedCopy {
  std::string target;    // the game path
  std::string file;      // the target's real file
  std::string kept;      // the game path of its kept old copy; empty: none kept
  std::string keptFile;  // its real file
};

struct RunOptions {
  // Add: each file that a copy replaces is kept here first (below it, the target's
  // path without a leading "..\"), and a file whose old copy cannot be kept is not
  // replaced. Empty: nothing is kept.
  std::string keepFolder;
  bool notices = true;  // show the Notice steps
  // Told the copies and deletions done of all before each one and once at the end;
  // true stops the run before the next one (a cancel; the caller undoes what ran).
  std::function<bool(std::size_t done, std::size_t total)> step = {};
  // Told each copy once it is in place (the paths are resolved already).
  std::function<void(const PlacedCopy&)> placed = {};
};

// Carries out the steps (none when the plan has refused entries: they are returned
// as the failures). A failed step does not stop the others; every failure is
// returned as a message line, "<source> to <target> (<reason>)" or "<target>
// (<reason>)", and none is shown. A deletion followed by a copy onto the same file
// is not carried out: the copy replaces the file in one step, so it is never
// missing. Missing destination folders are created.
std::vector<std::string> runPlan(Session& s, const PatchPlan& plan, const CopyObserver& onCopy = {},
                                 const RunOptions& options = {});

// Puts back what an interrupted or failed Add changed: each kept copy is renamed
// back over its target, and the targets that did not exist before (newTargets) are
// deleted; the folders among newTargets (ending in a backslash) are removed when
// empty. Returns the targets that could not be put back.
std::vector<std::string> undoCopies(Session& s, const PatchPlan& plan, const std::string& keepFolder,
                                    const std::vector<std::string>& newTargets);

}  // namespace bv
