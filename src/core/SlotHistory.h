#pragma once
// The campaign history: before bv11 changes the files of a campaign slot, they are
// kept in the store (bv11.db) as they were, with when, which operation, and the
// campaign's date, time, rank, victories, medals and status before and after. A
// campaign keeps its history when the slots are renumbered by a delete, when it is
// duplicated (the copy starts with its source's history) and when it is deleted
// (until it is forgotten).
//
// What a slot's files are (its "state"): by role, the campaign file ("campaign"),
// the mission file ("mission"), the backup pair ("backup", "backup mission"), every
// file of its folder pilots\campgnNN ("folder\<name>"), and ..\data\lastsave.dat
// ("lastsave"). lastsave.dat names the slot the game used last, not the slot's
// campaign: it is kept, but it neither makes a change nor is it put back (the
// refresh after a restore names the slot anyway). Neither does the slot's patch
// list (folder\ptchlist.txt) make a change: bv11 writes it when a slot is clicked
// or opened; it is kept and put back with the folder.
//
// An operation that the journal carries (slot delete and duplicate, Restore from
// history) names its history operation in its record (recordsHistory); the journal's
// begin hook (historySnapshot, set where the program is put together) then keeps the
// record's slots before the record is written, so the snapshot is taken once, at
// begin, and a JournaledSlotChange ends it. An operation that changes one file and is
// not journaled calls beforeChange at its entry, naming the slot, and afterChange
// (through SlotChange) when it ends. A change that left the files as they were is not
// kept. When the store is off (a newer store, or none could be opened) every
// operation goes on unrecorded.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Bytes.h"
#include "core/Store.h"

namespace bv {

struct Session;
class OperationRecord;

// The operation names the history shows.
namespace op {
inline constexpr const char* kNextEvent = "Next Event";
inline constexpr const char* kRequestLeave = "Request Leave";
inline constexpr const char* kSetGameDate = "Set Game Date";
inline constexpr const char* kChangeDate = "Change Date";
inline constexpr const char* kChangeHour = "Change Hour";
inline constexpr const char* kEnlistmentDate = "Enlistment Date";
inline constexpr const char* kRestoreLastPilot = "Restore Last Pilot";
inline constexpr const char* kDeleteMission = "Delete Mission";
inline constexpr const char* kUpdateData = "Update Data";
inline constexpr const char* kEditPilot = "Edit Pilot";
inline constexpr const char* kMedalAwarded = "Medal awarded";
inline constexpr const char* kJournalSaved = "Journal saved";
inline constexpr const char* kVictoryNoteSaved = "Victory note saved";
// Names the slot written first and its source second; the source is not changed.
inline constexpr const char* kDuplicate = "Duplicate";
// Names the deleted slot first, then every later slot that moves down by one.
inline constexpr const char* kDelete = "Delete";
inline constexpr const char* kRestoreFromHistory = "Restore from history";
inline constexpr const char* kChangedByTheGame = "Changed by the game";
}  // namespace op

// A slot's files by role (see above); a role without an entry is a missing file.
using SlotState = std::map<std::string, Bytes>;
SlotState readSlotState(Session& s, int slot);

// What the history shows of a campaign at one side of a change.
struct CampaignSummary {
  bool present = false;  // the slot held a campaign file
  std::string date;      // dd/mm/yyyy
  std::string time;      // hh:mm
  std::string rank;
  int victories = 0;
  int medals = 0;
  std::string status;
};
CampaignSummary summaryOf(const SlotState& state);

struct HistoryChange {
  std::int64_t id = 0;
  std::int64_t at = 0;  // seconds since the epoch
  std::string operation;
  std::string note;  // "Duplicated from slot NN"
  CampaignSummary before, after;
};

struct DeletedCampaign {
  std::int64_t id = 0;
  std::string pilot;     // first and last name
  std::string lastDate;  // dd/mm/yyyy, the campaign's date when it was deleted
  std::int64_t deletedAt = 0;
};

class SlotHistory {
 public:
  explicit SlotHistory(Session& s);
  ~SlotHistory();

  // Opens bv11.db of the program folder and says once what was wrong with it.
  void open();
  bool enabled() const { return store_ != nullptr; }
  // For the benchmarks and tests that look at the store itself.
  Store* store() { return store_.get(); }

  // Keeps the named slots' files before an operation changes them. When they cannot
  // be kept the user is asked whether to go on; false: the operation must stop.
  bool beforeChange(const std::vector<int>& slots, const std::string& operation);
  // Ends the change begun last: keeps the files after it, or forgets the change when
  // nothing changed. Deleted slots leave the slots and later ones move down.
  void afterChange();
  // Forgets the change begun last without ending it: the store keeps it unfinished.
  void leaveUnfinished() { pending_.reset(); }

  // Keeps the slots a journal record names before its operation changes them (the
  // journal's begin hook): nothing for a record that names no history operation.
  bool beforeOperation(const OperationRecord& r);

  // Ends the change a journal record's operation began in an earlier run of the
  // program, once its resumer has finished or undone it and removed the record: as
  // afterChange would have, so a finished delete still leaves the deleted campaign
  // among the deleted ones and the later ones in their new slots. Nothing for a
  // record that names no history operation, or whose changes are already ended.
  void afterResumed(const OperationRecord& r);

  // On opening a campaign: files unlike those its newest change left behind are kept
  // as a change of its own, "Changed by the game".
  void opened(int slot);
  // A change of the slot's campaign that bv11 did not end (it was killed, or its
  // record was resumed at start) is ended with the files as they are now: kept when
  // they differ from its before, else forgotten.
  void finishUnfinished(int slot);
  // The same for every campaign whose change left unfinished is `operation`'s: at
  // start, when no record of that operation is left (it was stopped before its record
  // was written, or after it was removed).
  void finishUnfinished(const std::string& operation);
  // The before side of the slot's campaign's change that was begun and not ended,
  // when it is `operation`'s: what a resumed operation undoes to.
  std::optional<SlotState> unfinishedBefore(int slot, const std::string& operation);

  // The changes of the campaign in the slot, newest first.
  std::vector<HistoryChange> changes(int slot);
  // The slot's files before the change; nothing when they are not kept.
  std::optional<SlotState> stateBefore(std::int64_t change);
  // The slot's files after the change (the campaign as that change left it).
  std::optional<SlotState> stateAfter(std::int64_t change);

  std::vector<DeletedCampaign> deletedCampaigns();
  // The files of a deleted campaign as they were when it was deleted.
  std::optional<SlotState> deletedState(std::int64_t campaign);
  // Where the store places a campaign: in a slot, or deleted (nothing: unknown).
  struct Place {
    std::optional<int> slot;     // none: deleted
    std::int64_t deletedAt = 0;  // when deleted
  };
  std::optional<Place> placeOf(std::int64_t campaign);
  // The deleted campaign lives again in the slot (its files are there already).
  // False (the user told) when the store could not follow.
  bool broughtBack(std::int64_t campaign, int slot);
  // Undoes broughtBack: the campaign is deleted again, as of deletedAt.
  bool deletedAgain(std::int64_t campaign, std::int64_t deletedAt);
  // Removes the deleted campaign and its whole history from the store.
  bool forget(std::int64_t campaign);

 private:
  struct Entry {
    int slot;
    std::int64_t campaign;
    std::int64_t change;
    std::map<std::string, ContentKey> before;
  };
  struct Pending {
    std::string operation;
    std::vector<Entry> entries;
    int source = -1;  // Duplicate: the slot copied
  };

  std::int64_t campaignAt(int slot, bool create);
  std::int64_t newChange(std::int64_t campaign, std::int64_t at, const std::string& operation,
                         const CampaignSummary& before);
  std::map<std::string, ContentKey> keepFiles(std::int64_t change, int side, const SlotState& state);
  std::map<std::string, ContentKey> filesOf(std::int64_t change, int side);
  void finishChange(const Entry& e, const SlotState& after);
  void finishDelete(const Pending& p);
  void copyHistory(std::int64_t from, std::int64_t to);
  void dropChange(std::int64_t change);
  void prune(std::int64_t campaign);
  void updateCampaign(std::int64_t campaign, const CampaignSummary& summary, const SlotState& state);
  std::optional<SlotState> stateOf(std::int64_t change, int side);
  void failed(const std::string& what, const std::string& why);

  Session& s_;
  std::unique_ptr<Store> store_;
  std::optional<Pending> pending_;
};

// The record's keys for the history: the operation's name as the history shows it,
// and for a Duplicate the slot copied (changed not, but its history is the copy's).
inline constexpr const char* kHistoryOperationKey = "history";
inline constexpr const char* kHistorySourceKey = "history.source";
// Names the history operation in a journal record whose slots it changes.
OperationRecord& recordsHistory(OperationRecord& r, const std::string& operation, int source = -1);
// The journal's begin hook: the session's history keeps the record's slots (see
// SlotHistory::beforeOperation); true without a history.
bool historySnapshot(Session& s, const OperationRecord& r);

// Ends, when it goes out of scope, the history's change that the journal's begin
// hook began; nothing when none was begun. Made before journal.begin. An operation
// left by an exception is left as a crash leaves it: its change stays unfinished
// until its record is resumed or the campaign is opened (finishUnfinished). So is
// one whose record `resumedBy` is still there (its resumer ends the change).
class JournaledSlotChange {
 public:
  explicit JournaledSlotChange(Session& s, const OperationRecord* resumedBy = nullptr);
  ~JournaledSlotChange();
  JournaledSlotChange(const JournaledSlotChange&) = delete;
  JournaledSlotChange& operator=(const JournaledSlotChange&) = delete;

 private:
  Session& s_;
  const OperationRecord* resumedBy_;
  int exceptions_;
};

// Brackets one operation's change of slots: beforeChange when made, afterChange when
// it goes out of scope. Does nothing without a history.
class SlotChange {
 public:
  SlotChange(Session& s, const std::vector<int>& slots, const std::string& operation);
  ~SlotChange();
  SlotChange(const SlotChange&) = delete;
  SlotChange& operator=(const SlotChange&) = delete;
  // False: the change could not be recorded and the user chose not to make it.
  bool allowed() const { return allowed_; }

 private:
  Session& s_;
  bool begun_ = false;
  bool allowed_ = true;
  int exceptions_;
};

}  // namespace bv
