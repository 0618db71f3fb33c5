#pragma once
// Muting the game's in-flight sounds: the game prefers a sound file of the same
// name in ..\data\simpatch, so a muted sound is a copy of the silent blank.wav
// there, and un-muting takes that copy away again.
//
// What the copy covers is never lost: a file already there that is not blank.wav
// (a sound patch's, say) is first kept aside in the program folder's soundbak
// folder under its own name, and un-muting puts it back; a sound that had no file
// simply loses the copy again. A file is replaced or deleted only once what
// restores it is in place.

#include <optional>
#include <string>
#include <string_view>

#include "core/GameFs.h"

namespace bv {

// Files that muting covered, under their own names, in the program folder.
constexpr const char* kKeptSounds = "soundbak";

// The kept-aside copy of a sound's file; none for a name that is not a plain one.
std::optional<std::string> keptSoundPath(std::string_view name);

struct MuteResult {
  enum class Outcome {
    Done,
    NoSound,       // the box names no sound: nothing was touched
    NotPlainName,  // a name from sounds.txt that is not a plain file name
    NotKeptAside,  // the file there could not be kept aside, so it was left as it was
    Failed,        // blank.wav could not be copied (missing, a full disk)
    NotStarted,    // its record could not be written: nothing touched (the user was told)
  };
  Outcome outcome = Outcome::Done;
  std::string message;  // why, for the user
  explicit operator bool() const { return outcome == Outcome::Done || outcome == Outcome::NoSound; }
};

// Keeps aside what the sound's file in ..\data\simpatch holds (unless it is
// blank.wav already), then copies blank.wav over it.
MuteResult muteSound(GameFs& fs, std::string_view name);

struct UnmuteResult {
  enum class Outcome {
    Done,          // the copy is gone, or the kept file is back
    NotOurs,       // the file there is no longer blank.wav (a patch replaced it): left alone
    NotPlainName,  // no sound, or a name that never reaches a path: nothing touched
    Failed,        // the kept file could not be put back, or the copy not told apart: still muted
    NotStarted,    // its record could not be written: nothing touched (the user was told)
  };
  Outcome outcome = Outcome::Done;
  std::string message;
  explicit operator bool() const { return outcome == Outcome::Done || outcome == Outcome::NotOurs; }
};

// Puts the kept-aside file back over the blank copy, or deletes the copy when
// nothing was kept. A file that is not blank.wav is left alone. When the copy is gone
// (a patch removed with it), nothing comes back and the kept file is dropped: it
// stood for a file that was removed.
UnmuteResult unmuteSound(GameFs& fs, std::string_view name);

struct Session;
class OperationJournal;

// The record muting and un-muting keep while they change files (see OperationJournal).
constexpr const char* kSoundRecordFile = "soundop.txt";
// As above, under a record in the session's journal, so a crash part-way is finished
// at the next start.
MuteResult muteSound(Session& s, std::string_view name);
UnmuteResult unmuteSound(Session& s, std::string_view name);
// A mute or un-mute found at start may be finished or undone (un-muted or muted again).
void registerSoundResumer(OperationJournal& journal);

}  // namespace bv
