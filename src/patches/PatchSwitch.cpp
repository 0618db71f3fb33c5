#include "patches/PatchSwitch.h"

#include <algorithm>
#include <map>

#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/IntentRecord.h"
#include "core/LastDate.h"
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
  explicit PlannedFs(const GameFs& real) : GameFs(real.programFolder()), real_(real) {}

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
  std::uint64_t length(std::string_view path) const override {
    const File* f = find(path);
    return f ? (f->exists ? f->length : 0) : real_.length(path);
  }
  bool isFile(std::string_view path) const override {
    const File* f = find(path);
    return f ? f->exists : real_.isFile(path);
  }

  void apply(const PatchPlan& plan) {
    for (const auto& st : plan.steps) {
      if (st.kind == PatchStep::Kind::Notice) continue;
      std::uint64_t n = st.kind == PatchStep::Kind::Copy ? length(st.source) : 0;
      auto [folder, name] = split(st.target);
      files_[toLowerAscii(folder)][toLowerAscii(name)] = File{name, st.kind == PatchStep::Kind::Copy, n};
    }
  }

 private:
  struct File {
    std::string name;
    bool exists = false;
    std::uint64_t length = 0;
  };
  static std::pair<std::string, std::string> split(std::string_view path) {
    auto cut = path.find_last_of('\\');
    if (cut == std::string_view::npos) return {std::string(), std::string(path)};
    return {std::string(path.substr(0, cut)), std::string(path.substr(cut + 1))};
  }
  const File* find(std::string_view path) const {
    auto [folder, name] = split(path);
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

bool sameList(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!sameName(a[i], b[i])) return false;
  return true;
}

std::vector<std::string> plainNames(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& n : names)
    if (isPlainName(n)) out.push_back(n);
  return out;
}

FsResult writeSwitchRecord(GameFs& fs, const std::vector<std::string>& target) {
  IntentRecord r;
  r.set("operation", "use patches").set("count", static_cast<long>(target.size()));
  for (std::size_t i = 0; i < target.size(); ++i) r.set("patch" + std::to_string(i + 1), target[i]);
  return r.write(fs, kPatchSwitchFile);
}

// Carries out the steps in order; stops at the first that fails (its own message has
// told why) and says where the switch stopped.
bool runSwitch(Session& s, std::vector<std::string>& inUse, const std::vector<std::string>& target,
               const PatchSwitch& plan) {
  writeLastDate(s.fs, 0);
  s.lastTransferDate = 0;
  if (FsResult w = writeSwitchRecord(s.fs, target); !w) {
    s.prompter.inform("The patches could not be changed: " + s.fs.nativePath(kPatchSwitchFile) +
                          " could not be written (" + w.message + "). Nothing has been changed.",
                      kUsePatchesTitle);
    return false;
  }
  for (const auto& step : plan.steps) {
    bool done = step.remove ? removePlannedPatch(s, inUse, step.patch, step.plan)
                            : addPlannedPatch(s, inUse, step.patch, step.plan);
    if (!done) {
      IntentRecord::clear(s.fs, kPatchSwitchFile);
      s.prompter.inform("Using the patches the campaign last used stopped at " +
                            std::string(step.remove ? "removing " : "adding ") + step.patch +
                            ". The patches in use are now: " + joined(inUse) + ".",
                        kUsePatchesTitle);
      return false;
    }
  }
  IntentRecord::clear(s.fs, kPatchSwitchFile);
  return true;
}

}  // namespace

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
  while (list.size() > keep) {
    int row = static_cast<int>(list.size()) - 1;
    PatchSwitch::Step st{true, list.back(), planRemove(planned, removalCandidates(list, row), list.back())};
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
    if (out.back() == '\n') out.pop_back();
  }
  return out;
}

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
  for (auto& st : plan.steps)
    if (st.remove)
      for (auto& c : markChangedFiles(s, st.plan))
        if (std::find_if(changed.begin(), changed.end(), [&](const std::string& x) { return sameName(x, c); }) ==
            changed.end())
          changed.push_back(c);
  if (!s.prompter.ask(switchQuestion(plan), kUsePatchesTitle, switchDetails(plan))) return false;
  if (!offerKeepAside(s, plan.steps.front().patch, changed)) return false;
  return runSwitch(s, inUse, plainNames(target), plan);
}

bool resumePatchSwitch(Session& s) {
  auto record = IntentRecord::read(s.fs, kPatchSwitchFile);
  if (!record) return false;
  std::vector<std::string> target;
  for (long i = 1; i <= record->number("count"); ++i) target.push_back(record->text("patch" + std::to_string(i)));
  std::vector<std::string> inUse = readPatchList(s.fs);
  if (sameList(plainNames(inUse), plainNames(target)) || target.size() != plainNames(target).size()) {
    IntentRecord::clear(s.fs, kPatchSwitchFile);
    return true;
  }
  if (!s.prompter.ask("Using the patches a campaign last used (" + joined(target) +
                          ") was interrupted: the program ended before it was done. The patches in use are now: " +
                          joined(inUse) + ". Finish it now?",
                      kUsePatchesTitle)) {
    IntentRecord::clear(s.fs, kPatchSwitchFile);
    return true;
  }
  PatchSwitch plan = planSwitch(s.fs, inUse, target);
  if (!plan.unavailable.empty()) {
    IntentRecord::clear(s.fs, kPatchSwitchFile);
    s.prompter.inform("The switch cannot be finished: these patches are no longer in " +
                          shownPath(s.fs, std::string(kPatchesFolder) + "\\") + ":" + listedLines(plan.unavailable),
                      kUsePatchesTitle);
    return true;
  }
  runSwitch(s, inUse, target, plan);
  return true;
}

}  // namespace bv
