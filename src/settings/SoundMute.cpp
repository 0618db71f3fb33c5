#include "settings/SoundMute.h"

#include "core/GamePath.h"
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

}  // namespace bv
