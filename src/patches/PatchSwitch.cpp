/*
 * Takes the game from one list of patches in use to another by planning all removals and additions
 * up front, asking once, and then running those same plans. planSwitch builds the steps over an
 * overlay of the game folder; usePatches checks them, asks, and hands them to runSwitch, which
 * wraps runSteps in a journal record. After an interruption the resumer's callbacks,
 * checkSwitchRecord, canSwitchTo and resumeSwitch, plan again from the patch list on disk. The
 * digest recorded for each step tells whether that fresh plan is still the one the user agreed to.
 */
#include "patches/PatchSwitch.h"

#include <algorithm>
#include <map>

#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/IntentRecord.h"
#include "core/LastDate.h"
#include "core/OperationJournal.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "patches/PatchFiles.h"
#include "patches/PatchManager.h"
#include "patches/RemoveReview.h"

namespace bv {

namespace {

// The game folder as the steps planned so far will leave it: the real one, with the
// files those steps copy or delete laid over it. The planners only list folders and
// ask for lengths, so that is all it changes.
class PlannedFs : public GameFs {
 public:
  // Keeps a reference to the real folder, not a copy, so that one must outlive this object.
  explicit PlannedFs(const GameFs& real) : GameFs(real.programFolder()), real_(real) {}

  // Real files that the overlay knows are left out first, whatever their state, and those that
  // exist are then added from the overlay. A file both on disk and rewritten by a step is thus
  // listed once, and a deleted one not at all. Overlay names follow the real ones, in lower-case
  // order.
  std::vector<std::string> listFiles(std::string_view folder, std::string_view pattern = "*.*") const override {
    std::vector<std::string> out;
    auto over = files_.find(toLowerAscii(folder));
    for (auto& n : real_.listFiles(folder, pattern))
      if (over == files_.end() || !over->second.count(toLowerAscii(n))) out.push_back(n);
    if (over != files_.end())
      for (const auto& [lower, f] : over->second)
        if (f.exists && matchesPattern(f.name, pattern)) out.push_back(f.name);
    return out;
  }
  // An overlay entry decides alone, even when it says the file is gone: a file deleted by a step
  // has length 0 here although the real one still lies on disk.
  std::uint64_t length(std::string_view path) const override {
    const File* f = find(path);
    return f ? (f->exists ? f->length : 0) : real_.length(path);
  }
  bool isFile(std::string_view path) const override {
    const File* f = find(path);
    return f ? f->exists : real_.isFile(path);
  }

  // Lays the steps over the folder in plan order, so the last step on a target decides: a deletion
  // of x.pic followed by a copy of 500 bytes onto it leaves x.pic present with length 500. Notices
  // touch no file.
  void apply(const PatchPlan& plan) {
    for (const auto& st : plan.steps) {
      if (st.kind == PatchStep::Kind::Notice) continue;
      // Asked through the overlay, so a source written by an earlier step gives its planned
      // length, not the one on disk.
      std::uint64_t n = st.kind == PatchStep::Kind::Copy ? length(st.source) : 0;
      auto [folder, name] = splitFolder(st.target);
      files_[toLowerAscii(folder)][toLowerAscii(name)] = File{name, st.kind == PatchStep::Kind::Copy, n};
    }
  }

 private:
  struct File {
    std::string name;
    bool exists = false;
    std::uint64_t length = 0;
  };
  // Null means that no step touched the path and the real folder must be asked; an entry with
  // exists false means that a step deleted it.
  const File* find(std::string_view path) const {
    auto [folder, name] = splitFolder(path);
    auto over = files_.find(toLowerAscii(folder));
    if (over == files_.end()) return nullptr;
    auto it = over->second.find(toLowerAscii(name));
    return it == over->second.end() ? nullptr : &it->second;
  }

  const GameFs& real_;
  std::map<std::string, std::map<std::string, File>> files_;  // lower-case folder -> lower-case name
};

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none" : out;
}

// Order counts: A, B and B, A are different lists.
bool sameList(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!sameName(a[i], b[i])) return false;
  return true;
}

// The planner, the record and the comparisons all work on lists filtered here, so a name that is
// not plain neither counts as a difference nor becomes a step.
std::vector<std::string> plainNames(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& n : names)
    if (isPlainName(n)) out.push_back(n);
  return out;
}

constexpr const char* kSwitchOperation = "use patches";

// The record keeps the lists before and after the switch (plain names) and each
// step, so that a record whose patches no longer make the same steps is not acted on.
void setList(OperationRecord& r, const std::string& key, const std::vector<std::string>& names) {
  r.set(key + ".count", static_cast<long>(names.size()));
  for (std::size_t i = 0; i < names.size(); ++i) r.set(key + "." + std::to_string(i + 1), names[i]);
}

// Reads back what setList wrote, numbered from 1. One name that is not plain voids the whole list,
// since a list with a gap would lead the switch elsewhere. The limit of 10000 keeps a damaged
// count from running the loop on; a count of 0 is a valid, empty list.
std::optional<std::vector<std::string>> listOf(const OperationRecord& r, const std::string& key) {
  auto n = r.number(key + ".count");
  if (!n || *n < 0 || *n > 10000) return std::nullopt;
  std::vector<std::string> out;
  for (long i = 1; i <= *n; ++i) {
    std::string name = r.text(key + "." + std::to_string(i));
    if (!isPlainName(name)) return std::nullopt;
    out.push_back(std::move(name));
  }
  return out;
}

// An Add by the copies it makes, source and target, case-blind; a Remove by its patch
// alone: what it puts back depends on how far an earlier try got, and removing again
// is always safe.
std::string stepDigest(const PatchSwitch::Step& st) {
  // For an Add of C the hashed text is "add c" and then one line per copy, such as
  // "patches\c\x|..\data\x", in plan order. Captions and detail lines stay out, so marking a
  // detail does not make a record stale.
  std::string all = std::string(st.remove ? "remove " : "add ") + toLowerAscii(st.patch) + "\n";
  if (!st.remove)
    for (const auto& ps : st.plan.steps)
      if (ps.kind == PatchStep::Kind::Copy) all += toLowerAscii(ps.source) + "|" + toLowerAscii(ps.target) + "\n";
  return identityOfBytes(toBytes(all)).text();
}


// The lists the switch passes through, in order: from the list before it, patch by
// patch down to what both lists begin with, then up to the target.
std::vector<std::vector<std::string>> switchPath(const std::vector<std::string>& from,
                                                 const std::vector<std::string>& to) {
  // With from A, B and to A, C, D, keep is 1 and the lists are A B, A, A C and A C D: four lists
  // for three steps. The shared beginning appears once, because the way up starts at keep + 1.
  std::size_t keep = 0;
  while (keep < from.size() && keep < to.size() && sameName(from[keep], to[keep])) ++keep;
  std::vector<std::vector<std::string>> out;
  // n is compared before it is lowered, so the body sees from.size() down to keep, and the loop
  // also ends for keep 0 although n is unsigned.
  for (std::size_t n = from.size() + 1; n-- > keep;)
    out.emplace_back(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(n));
  for (std::size_t n = keep + 1; n <= to.size(); ++n) out.emplace_back(to.begin(), to.begin() + static_cast<std::ptrdiff_t>(n));
  return out;
}

// Carries out the steps in order; stops at the first that fails (its own message has
// told why). Returns "" when all ran, else the step it stopped at ("removing C").
std::string runSteps(Session& s, std::vector<std::string>& inUse, const PatchSwitch& plan) {
  // The date is set to 0 on disk and in the session together, before the first step, so a switch
  // that stops halfway has done this too.
  writeLastDate(s.fs, 0);
  s.lastTransferDate = 0;
  for (const auto& step : plan.steps) {
    bool done = step.remove ? removePlannedPatch(s, inUse, step.patch, step.plan)
                            : addPlannedPatch(s, inUse, step.patch, step.plan);
    if (!done) return std::string(step.remove ? "removing " : "adding ") + step.patch;
  }
  return {};
}

// The record is begun before a step changes any file, and when that fails no step runs. It is
// ended whether or not all steps ran: a step that failed is told to the user here and is not left
// for the next start.
bool runSwitch(Session& s, std::vector<std::string>& inUse, const std::vector<std::string>& target,
               const PatchSwitch& plan) {
  // Must be built before runSteps, while inUse is still the list before the switch.
  OperationRecord record = switchRecord(plainNames(inUse), target, plan);
  if (!s.journal.begin(s, record, "The patches could not be changed")) return false;
  std::string stopped = runSteps(s, inUse, plan);
  s.journal.end(s, record);
  if (!stopped.empty()) {
    s.prompter.inform("Using the patches the campaign last used stopped at " + stopped +
                          ". The patches in use are now: " + joined(inUse) + ".",
                      kUsePatchesTitle);
    return false;
  }
  return true;
}

// Whether a switch record can be acted on: "" when it can, else why not.
std::string checkSwitchRecord(Session& s, const OperationRecord& r) {
  if (r.operation() != kSwitchOperation) return "its operation \"" + r.operation() + "\" is unknown";
  auto from = listOf(r, "from"), to = listOf(r, "to");
  auto steps = r.number("step.count");
  if (!from || !to || !steps) return "it does not name the patches before and after it";
  // A step left alone at start must be dealt with first: the switch would run into it.
  if (s.fs.isFile(kPatchOperationFile))
    return "the patch step it was carrying out is still unfinished (" + s.fs.nativePath(kPatchOperationFile) + ")";
  // The length is checked before the list is read, so an oversized file is never loaded here.
  if (s.fs.isFile(kPatchListFile) && s.fs.length(kPatchListFile) > kPatchListLimit)
    return shownPath(s.fs, kPatchListFile) + " is far longer than a list of patches can be";
  std::vector<std::string> now = plainNames(readPatchList(s.fs));
  auto path = switchPath(*from, *to);
  // The list on disk must be one that the switch passes through, as it can only be taken up
  // between two steps. The path always holds one list more than there are steps; another count
  // means that the record contradicts itself.
  auto at = std::find_if(path.begin(), path.end(), [&](const auto& l) { return sameList(l, now); });
  if (at == path.end() || static_cast<long>(path.size()) != *steps + 1)
    return "the patches in use (" + joined(now) + ") are not on its way from " + joined(*from) + " to " +
           joined(*to);
  // What is left to do must be what was planned (an undo is planned afresh).
  PatchSwitch rest = planSwitch(s.fs, now, *to);
  // An undo heads for the other list, so the digests written on the way to the target do not apply
  // to it. With a patch unavailable the plan has no steps to compare, and canSwitchTo then answers
  // no.
  if (!r.undoPending() && rest.unavailable.empty()) {
    // From A, B to A, C, D with only A in use now, first is 1: one of the three steps is done, the
    // fresh plan must have two, and they are compared with step.2 and step.3.
    long first = static_cast<long>(at - path.begin());
    if (static_cast<long>(rest.steps.size()) != *steps - first)
      return "the patches are not those the record was written for";
    for (std::size_t i = 0; i < rest.steps.size(); ++i)
      if (stepDigest(rest.steps[i]) != r.text("step." + std::to_string(first + 1 + static_cast<long>(i))))
        return "the files of the patch " + rest.steps[i].patch + " are not those the record was written for";
  }
  return {};
}

// A switch can go on, or back, when every patch it would add is there and can be copied.
bool canSwitchTo(Session& s, const std::vector<std::string>& target) {
  // Planned from the list on disk, so the answer holds for the point the switch has reached.
  // Unavailable patches must be tested before the steps: such a plan has none, and all_of is true
  // for an empty range.
  PatchSwitch plan = planSwitch(s.fs, plainNames(readPatchList(s.fs)), target);
  if (!plan.unavailable.empty()) return false;
  return std::all_of(plan.steps.begin(), plan.steps.end(), [](const auto& st) { return st.plan.refused.empty(); });
}

// Finishing and undoing are the same work with a different target. If a switch from A, B to A, C
// was left with only A in use, finishing adds C and undoing adds B again.
void resumeSwitch(Session& s, const OperationRecord& rec, OperationJournal::Choice c) {
  const bool undo = c == OperationJournal::Choice::Undo;
  // Dereferenced without a test, so checkSwitchRecord must have accepted the record before this
  // runs.
  std::vector<std::string> target = *listOf(rec, undo ? "from" : "to");
  if (undo && !rec.undoPending()) {
    // From here on it is only ever undone, should the program end again.
    OperationRecord pending = rec;
    s.journal.fail(s, pending);
  }
  std::vector<std::string> inUse = readPatchList(s.fs);
  std::string stopped = runSteps(s, inUse, planSwitch(s.fs, plainNames(inUse), target));
  s.journal.end(s, rec);
  const std::string interrupted = rec.title() + " was interrupted: the program ended before it was done. ";
  if (!stopped.empty())
    s.prompter.inform(interrupted + "Taking it up again stopped at " + stopped + ". The patches in use are now: " +
                          joined(inUse) + ".",
                      kUsePatchesTitle);
  else if (undo)
    s.prompter.inform(interrupted + "It has been undone: the patches in use are again " + joined(inUse) + ".",
                      kUsePatchesTitle);
  else
    s.prompter.inform(interrupted + "It has now been finished.", kUsePatchesTitle);
}

}  // namespace

// For a switch from A, B to A, C the record holds from.count 2, to.count 2 and step.count 2, with
// step.1 the digest of removing B and step.2 that of adding C. checkSwitchRecord relies on this
// numbering from 1.
OperationRecord switchRecord(const std::vector<std::string>& from, const std::vector<std::string>& target,
                             const PatchSwitch& plan) {
  OperationRecord record(kPatchSwitchFile, kSwitchOperation,
                         "Using the patches a campaign last used (" + joined(target) + ")");
  setList(record, "from", from);
  setList(record, "to", target);
  record.set("step.count", static_cast<long>(plan.steps.size()));
  for (std::size_t i = 0; i < plan.steps.size(); ++i)
    record.set("step." + std::to_string(i + 1), stepDigest(plan.steps[i]));
  return record;
}

std::vector<std::string> PatchSwitch::off() const {
  std::vector<std::string> out;
  for (const auto& st : steps)
    if (st.remove) out.push_back(st.patch);
  return out;
}

std::vector<std::string> PatchSwitch::on() const {
  std::vector<std::string> out;
  for (const auto& st : steps)
    if (!st.remove) out.push_back(st.patch);
  return out;
}

// Only the common beginning stays. From A, B, C to A, D the steps are remove C, remove B, add D;
// from A, B, C to B, C nothing is common, so all three come off and B and C go on again. If a
// patch is unavailable, the result has no steps at all, so callers must look at that list first.
PatchSwitch planSwitch(const GameFs& fs, const std::vector<std::string>& inUse,
                       const std::vector<std::string>& target) {
  PatchSwitch out;
  std::vector<std::string> now = plainNames(inUse), want = plainNames(target);
  auto available = availablePatches(fs);
  for (const auto& w : want) {
    bool there = false;
    for (const auto& a : available) there = there || sameName(a, w);
    if (!there) out.unavailable.push_back(w);
  }
  if (!out.unavailable.empty()) return out;

  std::size_t keep = 0;
  while (keep < now.size() && keep < want.size() && sameName(now[keep], want[keep])) ++keep;
  PlannedFs planned(fs);
  std::vector<std::string> list = now;
  // list is kept as the patches in use at each step, so a removal finds its candidates only among
  // the patches still there, and an addition below sees just those added before it.
  while (list.size() > keep) {
    int row = static_cast<int>(list.size()) - 1;
    PatchSwitch::Step st{true, list.back(), planRemove(planned, removalCandidates(list, row), list.back())};
    // Must come before the next plan is made; otherwise that plan would be worked out from files
    // which this step is going to replace or delete.
    planned.apply(st.plan);
    list.pop_back();
    out.steps.push_back(std::move(st));
  }
  for (std::size_t i = keep; i < want.size(); ++i) {
    PatchSwitch::Step st{false, want[i], planAdd(planned, list, want[i])};
    planned.apply(st.plan);
    list.push_back(want[i]);
    out.steps.push_back(std::move(st));
  }
  return out;
}

std::string switchQuestion(const PatchSwitch& plan) {
  return "Use the patches this campaign last used? These patches come off, newest first: " + joined(plan.off()) +
         ". These go on, in this order: " + joined(plan.on()) + ".";
}

std::string switchDetails(const PatchSwitch& plan) {
  std::string out;
  for (const auto& st : plan.steps) {
    if (!out.empty()) out += "\n";
    out += st.remove ? "Remove " + st.patch + ": " + st.plan.details("files that will be restored or deleted:",
                                                                      "no file in the game will change.")
                     : "Add " + st.patch + ": " + st.plan.details("files in the game that will be replaced:",
                                                                   "no file in the game will be replaced.");
    // Drops the line end that a plan's details may finish with, so that blocks are parted by one
    // line break and the text ends without one.
    if (out.back() == '\n') out.pop_back();
  }
  return out;
}

// Everything that can rule the switch out is checked before the question, and no patch is added or
// removed until the question and the offer to keep changed files are both passed. Lists that
// already match count as success.
bool usePatches(Session& s, std::vector<std::string>& inUse, const std::vector<std::string>& target) {
  if (sameList(plainNames(inUse), plainNames(target))) {
    s.prompter.inform("The patches in use are those this campaign last used already.", kUsePatchesTitle);
    return true;
  }
  PatchSwitch plan = planSwitch(s.fs, inUse, target);
  if (!plan.unavailable.empty()) {
    s.prompter.inform("These patches that the campaign last used are not in " +
                          shownPath(s.fs, std::string(kPatchesFolder) + "\\") + ":" + listedLines(plan.unavailable) +
                          "\nNothing has been changed.",
                      kUsePatchesTitle);
    return false;
  }
  for (const auto& st : plan.steps)
    if (!st.plan.refused.empty()) {
      s.prompter.inform(refusedEntriesText(s.fs, st.patch, st.plan.refused), kUsePatchesTitle);
      return false;
    }
  std::vector<std::string> changed;
  // The plans are marked in place, before switchDetails reads them, so the question shows which
  // files have changed. A file touched by several removals is collected once.
  for (auto& st : plan.steps)
    if (st.remove)
      for (auto& c : markChangedFiles(s, st.plan))
        if (std::find_if(changed.begin(), changed.end(), [&](const std::string& x) { return sameName(x, c); }) ==
            changed.end())
          changed.push_back(c);
  if (!s.prompter.ask(switchQuestion(plan), kUsePatchesTitle, switchDetails(plan))) return false;
  // Any changed file comes from a removal, and removals come first, so the folder for kept files
  // is named after the first patch to come off. The early return above for equal lists ensures
  // that there is a first step.
  if (!offerKeepAside(s, plan.steps.front().patch, changed)) return false;
  return runSwitch(s, inUse, plainNames(target), plan);
}

void registerPatchSwitchResumer(OperationJournal& journal) {
  OperationJournal::Resumer r;
  r.file = kPatchSwitchFile;
  r.check = checkSwitchRecord;
  // Both answers depend on where the switch stands: a patch missing from the folder may block
  // finishing while undoing is still possible, or the reverse.
  r.canFinish = [](Session& s, const OperationRecord& rec) { return canSwitchTo(s, *listOf(rec, "to")); };
  r.canUndo = [](Session& s, const OperationRecord& rec) { return canSwitchTo(s, *listOf(rec, "from")); };
  r.resume = resumeSwitch;
  journal.registerResumer(std::move(r));
}

}  // namespace bv
