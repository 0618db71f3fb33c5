#include "settings/SoundMute.h"

#include "core/GamePath.h"
#include "core/OperationJournal.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "settings/SettingsFile.h"
#include "settings/SoundList.h"

namespace bv {

std::optional<std::string> keptSoundPath(std::string_view name) {
  std::string n(unpaddedName(name));
  if (!isPlainName(n)) return std::nullopt;
  return joinPath(kKeptSounds, n + ".wav");
}

MuteResult muteSound(GameFs& fs, std::string_view name) {
  using Outcome = MuteResult::Outcome;
  if (!namesASound(name)) return {Outcome::NoSound, {}};
  auto path = mutedCopyPath(name);
  auto kept = keptSoundPath(name);
  if (!path || !kept) return {Outcome::NotPlainName, "not a plain file name"};

  FileRead blank = readWholeFile(fs, kBlankWave);
  if (!fs.isFile(kBlankWave) || !blank.ok())
    return {Outcome::Failed, fs.nativePath(kBlankWave) + (blank.ok() ? " is missing" : ": " + blank.problem)};

  if (fs.isFile(*path)) {
    FileRead there = readWholeFile(fs, *path);
    if (!there.ok()) return {Outcome::NotKeptAside, fs.nativePath(*path) + ": " + there.problem};
    if (there.bytes != blank.bytes) {
      // An earlier kept file that differs is the only copy of something too.
      if (fs.isFile(*kept)) {
        FileRead earlier = readWholeFile(fs, *kept);
        if (!earlier.ok() || earlier.bytes != there.bytes)
          return {Outcome::NotKeptAside,
                  fs.nativePath(*kept) + " already keeps another file of that name, so the file there is left as it was"};
      }
      if (!fs.isDir(kKeptSounds)) fs.makeDir(kKeptSounds);
      if (FsResult r = fs.writeWhole(*kept, there.bytes); !r)
        return {Outcome::NotKeptAside, "the file there could not be kept aside in " + fs.nativePath(kKeptSounds) + " (" +
                                           r.message + "), so it is left as it was"};
    }
  }
  // The layer copies through a temporary file: the sound's file is either as it was or blank.
  if (FsResult r = fs.copyFile(kBlankWave, *path); !r) return {Outcome::Failed, r.message};
  return {};
}

UnmuteResult unmuteSound(GameFs& fs, std::string_view name) {
  using Outcome = UnmuteResult::Outcome;
  auto path = mutedCopyPath(name);
  auto kept = keptSoundPath(name);
  if (!path || !kept) return {Outcome::NotPlainName, "not a plain file name"};

  if (!fs.isFile(*path)) {
    // The blank copy went while the sound was muted (a patch Remove takes it with the
    // patch's files): what was kept stood for a file that is gone now, so it is not
    // brought back, and a later mute does not find it as its own.
    if (fs.isFile(*kept)) fs.remove(*kept);
    return {};
  }
  FileRead blank = readWholeFile(fs, kBlankWave);
  if (!fs.isFile(kBlankWave) || !blank.ok())
    return {Outcome::Failed, fs.nativePath(kBlankWave) + " is missing, so the copy cannot be told apart from a patch's file"};
  FileRead there = readWholeFile(fs, *path);
  if (!there.ok()) return {Outcome::Failed, fs.nativePath(*path) + ": " + there.problem};
  if (there.bytes != blank.bytes) return {Outcome::NotOurs, {}};
  if (fs.isFile(*kept)) {
    if (FsResult r = fs.copyFile(*kept, *path); !r)
      return {Outcome::Failed, "could not put back " + fs.nativePath(*path) + ": " + r.message};
    fs.remove(*kept);  // only now that the file is back
    return {};
  }
  fs.remove(*path);
  return {};
}

namespace {

OperationRecord soundRecord(const char* operation, std::string_view name) {
  std::string file = std::string(unpaddedName(name)) + ".wav";
  OperationRecord r(kSoundRecordFile, operation,
                    std::string(sameName(operation, "mute") ? "Muting" : "Un-muting") + " the sound " + file);
  r.set("sound", std::string(name));
  return r;
}

}  // namespace

MuteResult muteSound(Session& s, std::string_view name) {
  if (!namesASound(name)) return {MuteResult::Outcome::NoSound, {}};
  OperationRecord record = soundRecord("mute", name);
  if (!s.journal.begin(s, record, "The sound was not muted")) return {MuteResult::Outcome::NotStarted, {}};
  MuteResult r = muteSound(s.fs, name);
  s.journal.end(s, record);
  return r;
}

UnmuteResult unmuteSound(Session& s, std::string_view name) {
  if (!mutedCopyPath(name) || !keptSoundPath(name)) return {UnmuteResult::Outcome::NotPlainName, "not a plain file name"};
  OperationRecord record = soundRecord("unmute", name);
  if (!s.journal.begin(s, record, "The sound was not made audible")) return {UnmuteResult::Outcome::NotStarted, {}};
  UnmuteResult r = unmuteSound(s.fs, name);
  s.journal.end(s, record);
  return r;
}

void registerSoundResumer(OperationJournal& journal) {
  OperationJournal::Resumer r;
  r.file = kSoundRecordFile;
  r.check = [](Session&, const OperationRecord& rec) -> std::string {
    if (rec.operation() != "mute" && rec.operation() != "unmute")
      return "its operation \"" + rec.operation() + "\" is unknown";
    if (!mutedCopyPath(rec.text("sound")) || !keptSoundPath(rec.text("sound"))) return "it names no sound";
    return {};
  };
  r.canFinish = [](Session&, const OperationRecord&) { return true; };
  r.canUndo = [](Session&, const OperationRecord&) { return true; };
  r.resume = [](Session& s, const OperationRecord& rec, OperationJournal::Choice c) {
    const bool mute = (rec.operation() == "mute") == (c == OperationJournal::Choice::Finish);
    const std::string name = rec.text("sound");
    // A mute stopped before its blank copy left the sound's file as it was and a kept
    // copy of it: taking the mute back drops that copy, which stands for nothing.
    const std::string path = *mutedCopyPath(name), kept = *keptSoundPath(name);
    if (!mute && rec.operation() == "mute" && s.fs.isFile(kept) && s.fs.isFile(path) &&
        readWholeFile(s.fs, kept).bytes == readWholeFile(s.fs, path).bytes && readWholeFile(s.fs, path).ok())
      s.fs.remove(kept);
    std::string problem = mute ? muteSound(s.fs, name).message : unmuteSound(s.fs, name).message;
    s.journal.end(s, rec);
    std::string text = rec.title() + " was interrupted: the program ended before it was done. ";
    text += c == OperationJournal::Choice::Finish ? "It has now been finished." : "It has been undone.";
    if (!problem.empty()) text = rec.title() + " was interrupted, and it could not be put right: " + problem;
    // sounds.txt keeps the tick the screen last wrote; the screen mutes again from it.
    s.prompter.inform(text);
  };
  journal.registerResumer(std::move(r));
}

}  // namespace bv
