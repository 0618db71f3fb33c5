#pragma once
// The journal of a campaign slot (pilots\campgnNN\journal.txt) and the notes kept
// per victory (pilots\campgnNN\vic<n>.txt), and the typing sounds of the journal.
//
// The screen holds the text as its box shows it: lines separated by '\n'. On disk
// the text is UTF-8 with CR LF line ends, followed by one more CR LF (so loading and
// saving without typing adds one line end each time, as the game's users know it).
// Files written by older versions in Windows-1252 load with their accents.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bv {

struct Session;

std::string journalFile(int slot);
// n counts from 1, the first victory of the victories list.
std::string victoryNoteFile(int slot, int n);

// The box text of a slot text file. The file is created empty when missing (and
// left in place). A file that exists but cannot be read gives a message and
// nothing, so the caller does not offer it for editing and a save cannot wipe it.
// A file longer than kSlotTextLimit is not read either (a message says so).
std::optional<std::string> loadSlotText(Session& s, const std::string& file);
constexpr std::uint64_t kSlotTextLimit = 16u * 1024 * 1024;
// Replaces the file whole with the box text and one line end, then shows "Saved to "
// and its full path. A failure is shown with the reason and the old file stays; so
// is a read-only file, which is never replaced.
bool saveSlotText(Session& s, const std::string& file, const std::string& boxText);

// saveSlotText of the slot's journal and of its n-th victory note, each a change of
// the slot (its history keeps the file as it was).
bool saveJournal(Session& s, int slot, const std::string& boxText);
bool saveVictoryNote(Session& s, int slot, int n, const std::string& boxText);
// File bytes (decoded) to box text, and box text to the bytes saved.
std::string boxTextOf(const std::string& fileText);
std::string fileTextOf(const std::string& boxText);

enum class JournalKey { Enter, Blank, Other };
// The program-folder sound files started, in order, for one key typed with "Sound" ticked.
std::vector<std::string> typingSounds(JournalKey key);

}  // namespace bv
