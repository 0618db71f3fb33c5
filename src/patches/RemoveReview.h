#pragma once
// What Remove tells about files changed since they were installed: the ledger's hash
// of the copy that lies in each file the plan replaces or deletes is compared with the
// file as it is now. Those that differ (a hand edit, a tool that rewrote them) are
// marked in the question's details and may be kept aside before Remove replaces them.

#include <string>
#include <vector>

namespace bv {

struct PatchPlan;
struct Session;

// Where Remove keeps aside the changed files, one folder per Remove:
// patchundo\kept\<patch>, or <patch>-2 and so on when that is taken. Add's clearing of
// patchundo leaves it alone.
constexpr const char* kKeptAsideFolder = "patchundo\\kept";
constexpr const char* kChangedMark = " (changed since it was installed)";

// Marks the detail line of each changed file in the plan and returns those files'
// targets, in plan order. Nothing without a ledger.
std::vector<std::string> markChangedFiles(Session& s, PatchPlan& plan);

// Asks whether to keep a copy of each changed file (none: asks nothing). Yes: the
// copies are made, below a folder the question and the message name, keeping each
// file's path. Returns false when a copy could not be made (the user is told, and
// Remove must not go on); No goes on without copies.
bool offerKeepAside(Session& s, const std::string& patch, const std::vector<std::string>& changed);

}  // namespace bv
