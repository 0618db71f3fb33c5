#pragma once
// The game's menu music: six files in ..\shellsnd, replaced all at once by a set
// from one of the program folder's music folders, or put back from the backup
// that "Backup RB Files" takes.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/GameFs.h"

namespace bv {

struct Session;

enum class MusicSource { RedBaron, American, British, French, German };

struct MusicSourceInfo {
  MusicSource source;
  const char* option;   // the dialog's option button
  const char* caption;
  const char* folder;   // in the program folder
  const char* message;  // shown when the set has been copied
};

// In the dialog's order, Option1 to Option5.
const std::array<MusicSourceInfo, 5>& musicSources();
const MusicSourceInfo& musicSource(MusicSource s);

// In the order they are copied.
constexpr std::array<const char*, 6> kShellMusicFiles = {"menu1.wav", "menu2.wav", "menu3.wav",
                                                        "brief1.wav", "brief2.wav", "debrief.wav"};
constexpr const char* kShellSnd = "..\\shellsnd";
constexpr const char* kCopyingCaption = "Copying Files";

// A folder offers music when any of its file names ends in "wav", any case.
bool folderHasMusic(const GameFs& fs, const std::string& folder);
std::vector<MusicSource> availableMusicSources(const GameFs& fs);

// A game music file that nothing else holds is kept here, in the program folder,
// under its own name, before a set replaces it.
constexpr const char* kKeptMusic = "musicbak";

// Clears the attributes of the game's six files, then copies the chosen set over
// them (a file missing from the set is skipped) and says so. A game file that
// nothing else holds is kept aside first; one that cannot be (kKeptMusic holds
// another file of that name, a full disk) is not replaced, and a copy that fails
// is not counted: the message then names those files. Progress caption "Copying
// Files" meanwhile; for the game's own music it is taken down before the message.
// Without a choice only the attributes are cleared.
// The copies run under a record (kMusicRecordFile); without it nothing is copied.
void installShellMusic(Session& s, std::optional<MusicSource> choice);

constexpr const char* kMusicRecordFile = "musicop.txt";
class OperationJournal;
// A change of music found at start may be finished (the set copied again).
void registerMusicResumer(OperationJournal& journal);

}  // namespace bv
