#pragma once
// Where the game's squadron and plane-name files are: each candidate is probed in a
// fixed order and the first non-empty one is used.

#include <string>

namespace bv {

struct Session;

constexpr const char* kSquadronFileMissing =
    "File squadron.dat not found. Brevant may not display squadron names properly.";

// Candidates ..\data\shellpat, ..\data\simpatch, ..\data; empty probes are deleted,
// except that of the last candidate when none is found. Stores the result in the
// session's squadron information and returns it (empty when none); shows the
// missing-file message when `warn` is set and none is found.
std::string locateSquadronFile(Session& s, bool warn);
// Candidates ..\data\simpatch, ..\data\shellpat, ..\data; stores and returns it.
std::string locatePlaneNameFile(Session& s);

}  // namespace bv
