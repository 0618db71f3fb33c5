#pragma once
// Whole-campaign operations of the Campaigns screen: deleting a slot (the later
// slots move down so the list stays contiguous), duplicating one into the first
// free slot, and the two patch lists shown for a selected slot.
//
// Single-file failures are skipped as the game's own tools do, except where going
// on would lose a campaign: a campaign that cannot be moved or copied stops the
// operation with a message, and nothing is deleted that was not copied first.

#include <optional>
#include <string>
#include <vector>

namespace bv {

class GameFs;
struct Session;

// The patches in use, kept in the program folder by the patch manager.
constexpr const char* kPatchesInUse = "ptchlist.txt";
std::string slotPatchList(int slot);

// Deletes slot `slot` of the `listed` slots shown (its four game files and its slot
// folder) and moves each later slot k to k - 1 until the first missing one. A moved
// slot that lacks a mission or backup file takes none of that kind along: the older
// file of slot k - 1 is deleted, so no campaign keeps another one's stale backup.
// The moved campaign file keeps the slot digits stored in it.
void deleteCampaign(Session& s, int slot, int listed);

// The record a delete keeps while later slots move down, and a duplicate while it
// copies (see OperationJournal). It names every slot it changes with the identity of
// the campaign there, so a record that does not match the folder is refused.
constexpr const char* kSlotRecordFile = "slotop.txt";
// A delete or duplicate found at start: checked, and the user asked (see
// OperationJournal). Returns true when there was one.
bool resumeSlotDelete(Session& s);

class OperationJournal;
// A delete found at start may be finished; a duplicate finished or undone.
void registerSlotResumers(OperationJournal& journal);

// Copies the slot, its game files and its slot folder into the first free slot and
// writes that slot's digits into the copy; returns the new slot, or nothing (after
// a message) when all 100 slots are in use or the campaign file could not be copied.
// A mission or backup file that could not be copied is named in a message.
std::optional<int> duplicateCampaign(Session& s, int slot);

// The entries of a patch list file: CR ends an entry, LF drops what was gathered,
// empty entries and text after the last CR are left out. A missing file is created
// empty and left in place.
std::vector<std::string> readPatchList(GameFs& fs, const std::string& file);

// Records the patches in use as the slot's "last in use" list.
void keepPatchesInUse(Session& s, int slot);

}  // namespace bv
