#pragma once
// What the History and Deleted Campaigns windows do, without the windows: the rows
// they show, putting a slot back as it was before a change, bringing a deleted
// campaign back and forgetting one. The history itself is core's SlotHistory.

#include <cstdint>
#include <optional>
#include <string>

#include "core/GameFs.h"
#include "core/SlotHistory.h"

namespace bv {

struct Session;

inline constexpr const char* kHistoryTitle = "Red Baron II Brevant - History";
inline constexpr const char* kDeletedCampaignsTitle = "Deleted Campaigns";
inline constexpr const char* kHistoryHelpFile = "history-help.txt";

// dd/mm/yyyy hh:mm in local time.
std::string whenText(std::int64_t secondsSinceEpoch);

// The four columns of a row of "Changes".
struct ChangeRow {
  std::string when, operation, dates, others;
};
ChangeRow changeRow(const HistoryChange& c);

// Writes the state into the slot: its folder's files (files the state does not hold
// are removed), the mission and backup files, and the campaign file last, each
// whole through a temporary file. Stops at the first failure, with its reason.
FsResult putSlotState(Session& s, int slot, const SlotState& state);

// Asks, then puts the slot back as it was before the change, as a change of its own
// ("Restore from history"), and refreshes the campaign. Returns whether it did. One
// operation of the journal: a failure part-way puts the slot back as it was, and a
// crash is finished or undone at the next start, so the slot is wholly the one or
// the other.
bool restoreFromHistory(Session& s, int slot, const HistoryChange& change);

// Puts the deleted campaign, folder included, into the first free slot at the end of
// the list, where its history follows it. Returns that slot. Journaled as a restore
// is: the store places the campaign in the slot only once all its files are there.
std::optional<int> bringBack(Session& s, const DeletedCampaign& c);

// The record Restore and Bring Back keep while they write a slot (see
// OperationJournal). It names the slot with its campaign, and each file of the slot
// with what it held before and what it is to hold, so a record that does not match
// the folder is refused; the contents themselves are in the store.
inline constexpr const char* kHistoryRecordFile = "historyop.txt";
class OperationJournal;
// Either may be finished or undone; an undone Bring Back leaves the slot free again.
void registerHistoryResumer(OperationJournal& journal);

// Asks, then removes the deleted campaign and its history from the store.
bool forgetCampaign(Session& s, const DeletedCampaign& c);

}  // namespace bv
