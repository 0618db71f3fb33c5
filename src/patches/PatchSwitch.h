#pragma once
// "Use These Patches": from the patches in use to those a campaign last used, in one
// step. The patches that differ come off, newest first, and the others go on in the
// target's order; patches both lists begin with alike stay. Every removal and addition
// is planned before anything runs, each over the folder as the steps before it leave
// it, and shown behind the question's details; the plans shown are the plans run.
//
// The whole switch keeps a record (kPatchSwitchFile, naming the target list) besides
// the record each Add and Remove keeps, so a switch the program did not finish is
// taken up at the next start: its interrupted step is finished or undone first, and
// then, when the user agrees, the rest is planned again and carried out.

#include <string>
#include <vector>

#include "patches/PatchPlan.h"

namespace bv {

struct Session;

constexpr const char* kPatchSwitchFile = "patchswitch.txt";
constexpr const char* kUsePatchesTitle = "Use These Patches";

struct PatchSwitch {
  struct Step {
    bool remove = false;
    std::string patch;
    PatchPlan plan;
  };
  std::vector<Step> steps;  // removals newest first, then additions in order
  // Patches of the target that are not in the patches folder (the switch cannot run).
  std::vector<std::string> unavailable;
  std::vector<std::string> off() const;
  std::vector<std::string> on() const;
};

PatchSwitch planSwitch(const GameFs& fs, const std::vector<std::string>& inUse,
                       const std::vector<std::string>& target);
std::string switchQuestion(const PatchSwitch& plan);
std::string switchDetails(const PatchSwitch& plan);

// Asks, then switches inUse (kept equal to ptchlist.txt) to target. Returns true when
// the patches in use are the target's at the end.
bool usePatches(Session& s, std::vector<std::string>& inUse, const std::vector<std::string>& target);

// Takes up a switch the program ended in (after resumePatchOperation). Returns true
// when there was one.
bool resumePatchSwitch(Session& s);

}  // namespace bv
