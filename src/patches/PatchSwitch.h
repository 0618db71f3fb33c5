#pragma once
// "Use These Patches": from the patches in use to those a campaign last used, in one
// step. The patches that differ come off, newest first, and the others go on in the
// target's order; patches both lists begin with alike stay. Every removal and addition
// is planned before anything runs, each over the folder as the steps before it leave
// it, and shown behind the question's details; the plans shown are the plans run.
//
// The whole switch is one operation of the journal (its record kPatchSwitchFile names
// the lists before and after, each step, and what each Add copies) around the
// records each Add and Remove keeps. At the next start, after the interrupted step
// itself has been finished or undone, the user may finish the switch (the rest is
// planned again over the folder and must be the steps recorded), undo it (back to the
// list before it), or leave it.

#include <string>
#include <vector>

#include "patches/PatchPlan.h"

namespace bv {

class OperationJournal;
class OperationRecord;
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

// The record of a switch from `from` to `target` (plain names) by these steps.
OperationRecord switchRecord(const std::vector<std::string>& from, const std::vector<std::string>& target,
                             const PatchSwitch& plan);

// Registers the switch's resumer; after registerPatchResumer, so that an interrupted
// Add or Remove is dealt with before the switch it belongs to.
void registerPatchSwitchResumer(OperationJournal& journal);

}  // namespace bv
