/*
 * Records how operations change the files of campaign slots, and hands earlier states back to
 * callers that list changes or restore files. A change has two halves: beforeChange stores the
 * slot's files as side 0 of an unfinished row and remembers it in pending_, then afterChange reads
 * the slot again and either stores side 1 and marks the row done or drops it. Rows hold content
 * keys, and the bytes lie in the store under those keys. When the second half did not run,
 * afterResumed, opened or finishUnfinished rebuilds what it needs from the store.
 * JournaledSlotChange and SlotChange run the second half on scope exit.
 */
#include "core/SlotHistory.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <exception>

#include "core/CampaignFile.h"
#include "core/GameDate.h"
#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/OperationJournal.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Slots.h"

namespace bv {

namespace {

// Role names are stored in change_files and compared exactly, so changing one would cut rows
// already in a user's store off from the code that looks them up.
constexpr const char* kCampaignRole = "campaign";
constexpr const char* kLastSaveRole = "lastsave";
constexpr const char* kFolderRole = "folder\\";
// Must equal kFolderRole plus the name as listFiles spells it, because sameCampaignFiles erases
// this exact key.
constexpr const char* kPatchListRole = "folder\\ptchlist.txt";

// The game files of a slot by role; the folder's files are added by listing it.
std::vector<std::pair<std::string, std::string>> fileRoles(int slot) {
  SlotNames n = slotNames(slot);
  return {{kCampaignRole, n.campaignFile},
          {"mission", n.missionFile},
          {"backup", n.backupFile},
          {"backup mission", n.backupMission}};
}

using Keys = std::map<std::string, ContentKey>;

// Two states hold the same campaign: every role alike but lastsave.dat and the
// slot's patch list, which bv11 writes whenever a campaign is clicked or opened.
bool sameCampaignFiles(Keys a, Keys b) {
  // The maps are taken by value, so erasing here leaves the caller's keys whole. A role present on
  // one side only still counts as a difference.
  for (const char* role : {kLastSaveRole, kPatchListRole}) {
    a.erase(role);
    b.erase(role);
  }
  return a == b;
}

// Computes keys without writing to the store, so finishChange can compare a new state with the old
// one before it keeps anything.
Keys keysOf(const SlotState& state) {
  Keys k;
  for (const auto& [role, bytes] : state) k[role] = contentKey(bytes);
  return k;
}

// Only trailing spaces go; a text of nothing but spaces becomes empty.
std::string trimmed(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// The remainder keeps the text at two digits for values from 0 up: 7 gives "07" and 123 gives
// "23".
std::string twoDigits(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", n % 100);
  return b;
}

// Local calendar day as eight digits. tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 9
// give "20240309".
std::string dateStamp(std::int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  char b[48];
  std::snprintf(b, sizeof b, "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return b;
}

// The seven summary columns of one side, from column `first` on.
CampaignSummary summaryColumns(const Statement& st, int first) {
  // The order present, date, time, rank, victories, medals, status is shared with bindSummary and
  // with every SELECT whose rows are read here; a column added in one place must be added in all
  // of them. Columns count from 0.
  CampaignSummary c;
  c.present = st.integer(first) != 0;
  c.date = st.text(first + 1);
  c.time = st.text(first + 2);
  c.rank = st.text(first + 3);
  c.victories = static_cast<int>(st.integer(first + 4));
  c.medals = static_cast<int>(st.integer(first + 5));
  c.status = st.text(first + 6);
  return c;
}

// Here `first` is a parameter number, counted from 1: newChange passes 4 and fills ?4 to ?10,
// finishChange passes 2 and fills ?2 to ?8. Returning the statement lets the caller chain run().
Statement& bindSummary(Statement& st, int first, const CampaignSummary& c) {
  return st.bind(first, std::int64_t{c.present})
      .bind(first + 1, c.date)
      .bind(first + 2, c.time)
      .bind(first + 3, c.rank)
      .bind(first + 4, std::int64_t{c.victories})
      .bind(first + 5, std::int64_t{c.medals})
      .bind(first + 6, c.status);
}

// changeRow reads these by position: 0 to 3 are the change itself, 4 to 10 its before side, 11 to
// 17 its after side.
constexpr const char* kChangeColumns =
    "id, at, operation, note, b_present, b_date, b_time, b_rank, b_victories, b_medals, b_status, "
    "a_present, a_date, a_time, a_rank, a_victories, a_medals, a_status";

HistoryChange changeRow(const Statement& st) {
  HistoryChange c;
  c.id = st.integer(0);
  c.at = st.integer(1);
  c.operation = st.text(2);
  c.note = st.text(3);
  c.before = summaryColumns(st, 4);
  c.after = summaryColumns(st, 11);
  return c;
}

}  // namespace

// A missing file simply gets no entry, which later compares as different from an empty file.
// Throws StoreError when a file cannot be read whole, so callers run it inside their try blocks.
SlotState readSlotState(Session& s, int slot) {
  SlotState state;
  auto keep = [&](const std::string& role, const std::string& path) {
    if (!s.fs.isFile(path)) return;
    Bytes b = s.fs.readAll(path);
    // Comparing lengths tells a failed or short read from a file that really is empty (0 equals
    // 0). Without it a truncated copy would be kept as the slot's state and could later be put
    // back.
    if (b.size() != s.fs.length(path)) throw StoreError(s.fs.nativePath(path) + " could not be read");
    state[role] = std::move(b);
  };
  for (const auto& [role, path] : fileRoles(slot)) keep(role, path);
  std::string folder = slotNames(slot).pilotFolder;
  for (const auto& name : s.fs.listFiles(folder)) keep(kFolderRole + name, joinPath(folder, name));
  keep(kLastSaveRole, kLastSaveFile);
  return state;
}

// Without a campaign file the result is the default summary with present false. A date that
// calendarOf cannot convert leaves only the date text empty.
CampaignSummary summaryOf(const SlotState& state) {
  CampaignSummary c;
  auto it = state.find(kCampaignRole);
  if (it == state.end()) return c;
  CampaignRecord r = decodeCampaign(it->second, RankSet::Campaign);
  c.present = true;
  if (auto d = calendarOf(r.date)) c.date = formatDate(d->day, d->month, d->year);
  c.time = twoDigits(r.info.hours) + ":" + twoDigits(r.info.minutes);
  c.rank = r.info.rankAbbreviation;
  c.victories = r.info.victoryCount;
  c.medals = r.info.medalCount;
  c.status = r.info.statusWord;
  return c;
}

SlotHistory::SlotHistory(Session& s) : s_(s) {}
SlotHistory::~SlotHistory() = default;

// Whether history is on depends on store_ alone, which the public methods test first; the opening
// state only decides whether the user sees a message.
void SlotHistory::open() {
  Store::Opening opening;
  store_ = Store::open(s_.fs, kStoreFile, dateStamp(s_.clock()), opening);
  if (opening.state != Store::Opened::Ready) s_.prompter.inform(opening.message);
}

void SlotHistory::failed(const std::string& what, const std::string& why) {
  s_.prompter.inform(what + ": " + why + ".");
}

// Returns 0 when no campaign is placed in the slot and create is false; callers take 0 as "none".
std::int64_t SlotHistory::campaignAt(int slot, bool create) {
  Statement& find = store_->sql("SELECT id FROM campaigns WHERE slot = ?1");
  find.bind(1, std::int64_t{slot});
  if (find.step()) {
    std::int64_t id = find.integer(0);
    // The statement belongs to the store and is used again, so code here that stops after one row
    // resets it. Values must be read out before the reset.
    find.reset();
    return id;
  }
  if (!create) return 0;
  store_->sql("INSERT INTO campaigns(slot) VALUES(?1)").bind(1, std::int64_t{slot}).run();
  return store_->lastInsertId();
}

// Writes the before half only. The insert does not name done, and the row counts as unfinished
// until finishChange or finishDelete sets done to 1.
std::int64_t SlotHistory::newChange(std::int64_t campaign, std::int64_t at, const std::string& operation,
                                    const CampaignSummary& before) {
  Statement& ins = store_->sql(
      "INSERT INTO changes(campaign, at, operation, b_present, b_date, b_time, b_rank, b_victories, "
      "b_medals, b_status) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  ins.bind(1, campaign).bind(2, at).bind(3, operation);
  bindSummary(ins, 4, before).run();
  return store_->lastInsertId();
}

// Side 0 is before, side 1 is after. The returned keys let beforeChange fill Entry::before without
// reading the rows back.
Keys SlotHistory::keepFiles(std::int64_t change, int side, const SlotState& state) {
  Keys keys;
  Statement& ins = store_->sql("INSERT INTO change_files(change, side, role, content) VALUES(?1, ?2, ?3, ?4)");
  for (const auto& [role, bytes] : state) {
    ContentKey key = store_->putContent(bytes);
    ins.bind(1, change).bind(2, std::int64_t{side}).bind(3, role).bindKey(4, key).run();
    keys[role] = key;
  }
  return keys;
}

// An empty map means that no files were kept for that side, which is also how a slot without files
// looks.
Keys SlotHistory::filesOf(std::int64_t change, int side) {
  Keys keys;
  Statement& st = store_->sql("SELECT role, content FROM change_files WHERE change = ?1 AND side = ?2");
  st.bind(1, change).bind(2, std::int64_t{side});
  while (st.step()) keys[st.text(0)] = st.key(1);
  return keys;
}

// All or nothing: one content missing from the store gives no state at all, so a caller cannot
// restore half a slot. A side with no rows gives an empty state, not nullopt.
std::optional<SlotState> SlotHistory::stateOf(std::int64_t change, int side) {
  SlotState state;
  for (const auto& [role, key] : filesOf(change, side)) {
    auto bytes = store_->content(key);
    if (!bytes) return std::nullopt;
    state[role] = std::move(*bytes);
  }
  return state;
}

// The keys are collected while the change's file rows can still be found, and handed over after
// the delete, so that this change no longer counts as a user of them.
void SlotHistory::dropChange(std::int64_t change) {
  std::vector<ContentKey> keys;
  for (int side = 0; side < 2; ++side)
    for (auto& [role, key] : filesOf(change, side)) keys.push_back(key);
  store_->sql("DELETE FROM changes WHERE id = ?1").bind(1, change).run();
  store_->dropUnusedContent(keys);
}

// Without a campaign file the old pilot and last_date stay, which is how a campaign whose slot was
// emptied can still be listed by name.
void SlotHistory::updateCampaign(std::int64_t campaign, const CampaignSummary& summary, const SlotState& state) {
  auto it = state.find(kCampaignRole);
  if (it == state.end()) return;
  CampaignRecord r = decodeCampaign(it->second, RankSet::Campaign);
  std::string pilot = trimmed(r.info.firstName) + " " + trimmed(r.info.lastName);
  store_->sql("UPDATE campaigns SET pilot = ?2, last_date = ?3 WHERE id = ?1")
      .bind(1, campaign)
      .bind(2, pilot)
      .bind(3, summary.date)
      .run();
}

// A change goes only when it is both older than the day limit and outside the newest ones. With 30
// days and 100 changes, a 40-day-old change stays while it is among the newest 100, and a
// 10-day-old one stays however many follow it.
void SlotHistory::prune(std::int64_t campaign) {
  // Kept: every change of the last days, and the newest changes; the newest always.
  std::int64_t days = std::max(s_.prefs.historyDays, 0);
  // At least 1, so the change just finished survives even when both preferences are zero or
  // negative.
  std::int64_t newest = std::max(s_.prefs.historyChanges, 1);
  Statement& old = store_->sql(
      "SELECT id FROM changes WHERE campaign = ?1 AND at < ?2 AND id NOT IN "
      "(SELECT id FROM changes WHERE campaign = ?1 ORDER BY at DESC, id DESC LIMIT ?3) ORDER BY at, id");
  old.bind(1, campaign).bind(2, s_.clock() - days * 86400).bind(3, newest);
  // The ids are gathered first because dropChange deletes from the table this query is reading.
  std::vector<std::int64_t> ids;
  while (old.step()) ids.push_back(old.integer(0));
  for (auto id : ids) dropChange(id);
}

// Returns true when the operation may go on, recorded or not. The order of `slots` carries
// meaning: Duplicate names the target and then the source, Delete names the deleted slot and then
// the later ones.
bool SlotHistory::beforeChange(const std::vector<int>& slots, const std::string& operation) {
  // A change begun earlier and not ended is let go here; its row stays unfinished in the store.
  pending_.reset();
  if (!store_) return true;
  Pending p{operation, {}, -1};
  try {
    Store::Transaction t(*store_);
    std::int64_t now = s_.clock();
    for (std::size_t i = 0; i < slots.size(); ++i) {
      int slot = slots[i];
      if (slot < 0 || slot >= kSlotCount) continue;
      // The source is not changed, so only its number is kept. With slots {5, 2}, slot 5 gets an
      // entry and 2 becomes p.source.
      if (operation == op::kDuplicate && i == 1) {
        p.source = slot;
        continue;
      }
      SlotState state = readSlotState(s_, slot);
      if (operation == op::kDuplicate && !state.count(kCampaignRole)) {
        // The copy is a campaign of its own: one the store still places in this
        // slot lost its files outside bv11 and counts as deleted.
        store_->sql("UPDATE campaigns SET slot = NULL, deleted_at = ?2 WHERE slot = ?1")
            .bind(1, std::int64_t{slot})
            .bind(2, now)
            .run();
      }
      // Creates the campaign record for a slot seen for the first time. For a duplicate into an
      // empty slot, the update above has freed the slot, so the copy gets a new record instead of
      // continuing an old campaign's history.
      std::int64_t campaign = campaignAt(slot, true);
      CampaignSummary summary = summaryOf(state);
      // Refreshes pilot and date from the files as they are now, so after a delete the record
      // still describes the campaign that was there.
      updateCampaign(campaign, summary, state);
      std::int64_t change = newChange(campaign, now, operation, summary);
      p.entries.push_back({slot, campaign, change, keepFiles(change, 0, state)});
    }
    t.commit();
  } catch (const StoreError& e) {
    // pending_ is still empty here, so if the user answers yes the operation runs and afterChange
    // finds nothing to end.
    return s_.prompter.ask(std::string("The change cannot be recorded in the history: ") + e.what() +
                               ". Make it anyway?",
                           operation);
  }
  // Set only after the commit, so that a pending change has its rows in the store.
  pending_ = std::move(p);
  return true;
}

// Compares keys first and stores the after files only if the campaign really changed; otherwise
// the row from beforeChange goes, with whatever contents it alone used. Must run inside the
// caller's transaction, since it writes several tables.
void SlotHistory::finishChange(const Entry& e, const SlotState& after) {
  Keys keys = keysOf(after);
  if (sameCampaignFiles(keys, e.before)) {
    dropChange(e.change);
    return;
  }
  keepFiles(e.change, 1, after);
  CampaignSummary summary = summaryOf(after);
  Statement& done = store_->sql(
      "UPDATE changes SET done = 1, a_present = ?2, a_date = ?3, a_time = ?4, a_rank = ?5, a_victories = ?6, "
      "a_medals = ?7, a_status = ?8 WHERE id = ?1");
  done.bind(1, e.change);
  bindSummary(done, 2, summary).run();
  updateCampaign(e.campaign, summary, after);
  // Last, so that the change just finished is already counted among the newest.
  prune(e.campaign);
}

// Needs consecutive slots in rising order with the deleted one first, because now[i - 1] is read
// as the slot just below entry i. At least one entry is required.
void SlotHistory::finishDelete(const Pending& p) {
  // Where each campaign's file is now tells what the delete did: the deleted one is
  // gone from its slot, each later one found one slot lower has moved down.
  std::vector<ContentKey> now;
  for (const auto& e : p.entries) {
    std::string file = slotNames(e.slot).campaignFile;
    // An empty key stands for a slot without a campaign file.
    now.push_back(s_.fs.isFile(file) ? contentKey(s_.fs.readAll(file)) : ContentKey());
  }
  auto keyOf = [](const Entry& e) {
    auto it = e.before.find(kCampaignRole);
    return it == e.before.end() ? ContentKey() : it->second;
  };
  const Entry& deleted = p.entries.front();
  // The slot held no campaign, or still holds the same one: the delete did not take place, so
  // every change begun for it is dropped and no campaign is moved.
  if (keyOf(deleted).empty() || now.front() == keyOf(deleted)) {
    for (const auto& e : p.entries) dropChange(e.change);
    return;
  }
  store_->sql("UPDATE campaigns SET slot = NULL, deleted_at = ?2 WHERE id = ?1")
      .bind(1, deleted.campaign)
      .bind(2, s_.clock())
      .run();
  // No after side is written, since the campaign has no files any more. deletedState therefore
  // reads the before side of a Delete.
  store_->sql("UPDATE changes SET done = 1 WHERE id = ?1").bind(1, deleted.change).run();
  for (std::size_t i = 1; i < p.entries.size(); ++i) {
    const Entry& e = p.entries[i];
    // Moving to another slot is not a change of the campaign, so the snapshot of a later slot
    // served only the comparison and is dropped whether or not the campaign moved.
    dropChange(e.change);
    // Deleting slot 3 of 3, 4 and 5: the file of 4 now lies in 3 and no longer in 4, so its
    // campaign gets slot 3, then that of 5 gets slot 4. Going upward, each slot has been given up
    // before the next campaign takes it. A campaign whose file did not move keeps its slot.
    if (!keyOf(e).empty() && now[i - 1] == keyOf(e) && now[i] != keyOf(e))
      store_->sql("UPDATE campaigns SET slot = ?2 WHERE id = ?1")
          .bind(1, e.campaign)
          .bind(2, std::int64_t{e.slot - 1})
          .run();
  }
}

// Copies finished changes only, oldest first, so that copies with equal times keep their order by
// id.
void SlotHistory::copyHistory(std::int64_t from, std::int64_t to) {
  Statement& list = store_->sql("SELECT id FROM changes WHERE campaign = ?1 AND done = 1 ORDER BY at, id");
  list.bind(1, from);
  // Read to the end before the loop inserts into the same table.
  std::vector<std::int64_t> ids;
  while (list.step()) ids.push_back(list.integer(0));
  for (auto id : ids) {
    store_->sql(
              "INSERT INTO changes(campaign, at, operation, note, done, b_present, b_date, b_time, b_rank, "
              "b_victories, b_medals, b_status, a_present, a_date, a_time, a_rank, a_victories, a_medals, "
              "a_status) SELECT ?2, at, operation, note, done, b_present, b_date, b_time, b_rank, b_victories, "
              "b_medals, b_status, a_present, a_date, a_time, a_rank, a_victories, a_medals, a_status "
              "FROM changes WHERE id = ?1")
        .bind(1, id)
        .bind(2, to)
        .run();
    std::int64_t copy = store_->lastInsertId();
    // Only keys are copied, so the copied history shares its contents with the source's. The
    // insert names no columns and depends on the table's order: change, side, role, content.
    store_->sql("INSERT INTO change_files SELECT ?2, side, role, content FROM change_files WHERE change = ?1")
        .bind(1, id)
        .bind(2, copy)
        .run();
  }
}

void SlotHistory::afterChange() {
  if (!store_ || !pending_) return;
  // Taken out before any work, so that a failure or a second call cannot end the same change
  // twice. The reset is needed because a moved-from optional still holds a value.
  Pending p = std::move(*pending_);
  pending_.reset();
  try {
    // One transaction covers every slot, so an error on one slot does not leave the others half
    // recorded. The file operation itself is already done and is not undone here.
    Store::Transaction t(*store_);
    if (p.operation == op::kDelete && !p.entries.empty()) {
      finishDelete(p);
    } else {
      for (const auto& e : p.entries) {
        SlotState after = readSlotState(s_, e.slot);
        if (p.operation == op::kDuplicate && p.source >= 0 && after.count(kCampaignRole)) {
          // The copy's history is its source's, then the duplicate itself, newest.
          std::int64_t source = campaignAt(p.source, false);
          // This row was inserted before the copied ones, so its id is lower. If it had id 9 and a
          // copied change of the same second got id 12, the history would show the copied one as
          // newer; a new row inserted after the copies sorts first.
          std::int64_t dup = e.change;
          if (source) {
            copyHistory(source, e.campaign);
            Statement& row = store_->sql("SELECT at, operation FROM changes WHERE id = ?1");
            row.bind(1, e.change);
            row.step();
            std::int64_t at = row.integer(0);
            std::string name = row.text(1);
            row.reset();
            // Starts with an empty summary; the statement below fills the before columns straight
            // from the old row.
            dup = newChange(e.campaign, at, name, {});
            store_->sql(
                      "UPDATE changes SET b_present = o.b_present, b_date = o.b_date, b_time = o.b_time, "
                      "b_rank = o.b_rank, b_victories = o.b_victories, b_medals = o.b_medals, b_status = o.b_status "
                      "FROM (SELECT * FROM changes WHERE id = ?1) AS o WHERE changes.id = ?2")
                .bind(1, e.change)
                .bind(2, dup)
                .run();
            // The before files move to the new row first, so that deleting the old row cannot take
            // them along.
            store_->sql("UPDATE change_files SET change = ?2 WHERE change = ?1").bind(1, e.change).bind(2, dup).run();
            store_->sql("DELETE FROM changes WHERE id = ?1").bind(1, e.change).run();
          }
          store_->sql("UPDATE changes SET note = ?2 WHERE id = ?1")
              .bind(1, dup)
              .bind(2, "Duplicated from slot " + slotDigits(p.source))
              .run();
          // The stored before keys still hold, since only the change's id is different.
          finishChange({e.slot, e.campaign, dup, e.before}, after);
        } else {
          finishChange(e, after);
        }
        // Also reached for other operations on an empty slot: beforeChange made a campaign record
        // for it, and dropping the unchanged change may have left that record without any history.
        if (!after.count(kCampaignRole)) {
          // No campaign came of it (a duplicate that failed): nothing to keep a record of.
          Statement& any = store_->sql("SELECT count(*) FROM changes WHERE campaign = ?1");
          any.bind(1, e.campaign);
          bool empty = any.step() && any.integer(0) == 0;
          any.reset();
          if (empty) store_->sql("DELETE FROM campaigns WHERE id = ?1").bind(1, e.campaign).run();
        }
      }
    }
    t.commit();
  } catch (const StoreError& e) {
    failed("The change \"" + p.operation + "\" was made, but it could not all be recorded in the history",
           e.what());
  }
}

// A slot whose campaign has no record or no change yet is left alone, as there is nothing to
// compare its files with.
void SlotHistory::opened(int slot) {
  if (!store_) return;
  try {
    std::int64_t campaign = campaignAt(slot, false);
    if (!campaign) return;
    Statement& newest = store_->sql(
        "SELECT id, done, a_present, a_date, a_time, a_rank, a_victories, a_medals, a_status FROM changes "
        "WHERE campaign = ?1 ORDER BY at DESC, id DESC LIMIT 1");
    newest.bind(1, campaign);
    if (!newest.step()) return;
    std::int64_t last = newest.integer(0);
    bool done = newest.integer(1) != 0;
    CampaignSummary left = summaryColumns(newest, 2);
    newest.reset();

    // finishUnfinished opens a transaction of its own, so it is called before one is begun here.
    if (!done) {
      // bv11 ended between the two halves of a change: its files now are its after.
      finishUnfinished(slot);
      return;
    }
    SlotState now = readSlotState(s_, slot);
    Store::Transaction t(*store_);
    if (left.present && !sameCampaignFiles(keysOf(now), filesOf(last, 1))) {
      // The state the game replaced is no longer on disk; it exists only as the after side of the
      // last change. That side's summary and file rows therefore become the before side of the new
      // change.
      std::int64_t change = newChange(campaign, s_.clock(), op::kChangedByTheGame, left);
      store_->sql("INSERT INTO change_files SELECT ?2, 0, role, content FROM change_files WHERE change = ?1 AND side = 1")
          .bind(1, last)
          .bind(2, change)
          .run();
      finishChange({slot, campaign, change, filesOf(change, 0)}, now);
    }
    t.commit();
  } catch (const StoreError& e) {
    failed("What the game changed in campaign " + slotDigits(slot) + " could not be recorded in the history",
           e.what());
  }
}

// Only the newest change is looked at, and one already done is left untouched. The before keys
// come from the store because pending_ does not outlive the program run that began the change.
void SlotHistory::finishUnfinished(int slot) {
  if (!store_) return;
  try {
    std::int64_t campaign = campaignAt(slot, false);
    if (!campaign) return;
    Statement& newest = store_->sql("SELECT id, done FROM changes WHERE campaign = ?1 ORDER BY at DESC, id DESC LIMIT 1");
    newest.bind(1, campaign);
    if (!newest.step()) return;
    std::int64_t last = newest.integer(0);
    bool done = newest.integer(1) != 0;
    newest.reset();
    if (done) return;
    SlotState now = readSlotState(s_, slot);
    Store::Transaction t(*store_);
    finishChange({slot, campaign, last, filesOf(last, 0)}, now);
    t.commit();
  } catch (const StoreError& e) {
    failed("The last change of campaign " + slotDigits(slot) + " could not be recorded in the history", e.what());
  }
}

void SlotHistory::finishUnfinished(const std::string& operation) {
  if (!store_) return;
  // The slots are collected first, because ending a change writes to the tables this query reads.
  // Each slot is then ended in its own transaction, so a failure in one does not stop the rest.
  std::vector<int> slots;
  try {
    Statement& st = store_->sql(
        "SELECT c.slot FROM campaigns c JOIN changes ch ON ch.campaign = c.id WHERE c.slot IS NOT NULL AND "
        "ch.done = 0 AND ch.operation = ?1 AND ch.id = (SELECT id FROM changes WHERE campaign = c.id ORDER BY at "
        "DESC, id DESC LIMIT 1)");
    st.bind(1, operation);
    while (st.step()) slots.push_back(static_cast<int>(st.integer(0)));
  } catch (const StoreError& e) {
    failed("The history could not be read", e.what());
    return;
  }
  for (int slot : slots) finishUnfinished(slot);
}

// The newest change must be both unfinished and of this operation; otherwise there is nothing to
// undo to. A slot that held no files gives an empty state, which differs from nullopt.
std::optional<SlotState> SlotHistory::unfinishedBefore(int slot, const std::string& operation) {
  if (!store_) return std::nullopt;
  try {
    std::int64_t campaign = campaignAt(slot, false);
    if (!campaign) return std::nullopt;
    Statement& newest =
        store_->sql("SELECT id, done, operation FROM changes WHERE campaign = ?1 ORDER BY at DESC, id DESC LIMIT 1");
    newest.bind(1, campaign);
    if (!newest.step()) return std::nullopt;
    std::int64_t last = newest.integer(0);
    bool open = newest.integer(1) == 0 && newest.text(2) == operation;
    newest.reset();
    if (!open) return std::nullopt;
    return stateOf(last, 0);
  } catch (const StoreError& e) {
    failed("The history could not be read", e.what());
    return std::nullopt;
  }
}

// Unfinished changes are left out, as their after side is not yet known. If reading fails midway,
// the rows read so far are returned after the message.
std::vector<HistoryChange> SlotHistory::changes(int slot) {
  std::vector<HistoryChange> list;
  if (!store_) return list;
  try {
    std::int64_t campaign = campaignAt(slot, false);
    if (!campaign) return list;
    Statement& st = store_->sql(std::string("SELECT ") + kChangeColumns +
                                " FROM changes WHERE campaign = ?1 AND done = 1 ORDER BY at DESC, id DESC");
    st.bind(1, campaign);
    while (st.step()) list.push_back(changeRow(st));
  } catch (const StoreError& e) {
    failed("The history could not be read", e.what());
  }
  return list;
}

std::optional<SlotState> SlotHistory::stateBefore(std::int64_t change) {
  if (!store_) return std::nullopt;
  try {
    return stateOf(change, 0);
  } catch (const StoreError& e) {
    failed("The history could not be read", e.what());
    return std::nullopt;
  }
}

std::optional<SlotState> SlotHistory::stateAfter(std::int64_t change) {
  if (!store_) return std::nullopt;
  try {
    return stateOf(change, 1);
  } catch (const StoreError& e) {
    failed("The history could not be read", e.what());
    return std::nullopt;
  }
}

// A campaign counts as deleted when its slot is NULL, whether a delete did it or its files were
// found gone.
std::vector<DeletedCampaign> SlotHistory::deletedCampaigns() {
  std::vector<DeletedCampaign> list;
  if (!store_) return list;
  try {
    Statement& st = store_->sql(
        "SELECT id, pilot, last_date, deleted_at FROM campaigns WHERE slot IS NULL ORDER BY deleted_at DESC, id DESC");
    while (st.step()) list.push_back({st.integer(0), st.text(1), st.text(2), st.integer(3)});
  } catch (const StoreError& e) {
    failed("The history could not be read", e.what());
  }
  return list;
}

std::optional<SlotState> SlotHistory::deletedState(std::int64_t campaign) {
  if (!store_) return std::nullopt;
  try {
    // A delete keeps the campaign on its before side; a campaign whose files went
    // outside bv11 is as its newest change left it.
    Statement& st = store_->sql(
        "SELECT id, operation, a_present FROM changes WHERE campaign = ?1 AND done = 1 ORDER BY at DESC, id DESC "
        "LIMIT 1");
    st.bind(1, campaign);
    if (!st.step()) return std::nullopt;
    std::int64_t change = st.integer(0);
    // An after side without a campaign file holds nothing to bring back, so the before side is
    // used in that case too.
    bool before = st.text(1) == op::kDelete || st.integer(2) == 0;
    st.reset();
    return stateOf(change, before ? 0 : 1);
  } catch (const StoreError& e) {
    failed("The history could not be read", e.what());
    return std::nullopt;
  }
}

// Nullopt means an unknown campaign, a failed read or no store; a Place without a slot means
// deleted. deletedAt has meaning only in that last case.
std::optional<SlotHistory::Place> SlotHistory::placeOf(std::int64_t campaign) {
  if (!store_) return std::nullopt;
  try {
    Statement& st = store_->sql("SELECT slot, deleted_at FROM campaigns WHERE id = ?1");
    st.bind(1, campaign);
    if (!st.step()) return std::nullopt;
    Place p;
    if (!st.isNull(0)) p.slot = static_cast<int>(st.integer(0));
    p.deletedAt = st.integer(1);
    st.reset();
    return p;
  } catch (const StoreError& e) {
    failed("The history could not be read", e.what());
    return std::nullopt;
  }
}

// Takes the earlier time instead of the clock, so the campaign returns to its former position in
// deletedCampaigns.
bool SlotHistory::deletedAgain(std::int64_t campaign, std::int64_t deletedAt) {
  if (!store_) return false;
  try {
    store_->sql("UPDATE campaigns SET slot = NULL, deleted_at = ?2 WHERE id = ?1").bind(1, campaign).bind(2, deletedAt).run();
    return true;
  } catch (const StoreError& e) {
    failed("The history could not record that the campaign is deleted again", e.what());
    return false;
  }
}

bool SlotHistory::broughtBack(std::int64_t campaign, int slot) {
  if (!store_) return false;
  try {
    // The slot is cleared and filled in one transaction; clearing must come first, or the second
    // record would share the slot with the first and then be cleared with it.
    Store::Transaction t(*store_);
    // A record the store still places in that slot has no files there any more.
    store_->sql("UPDATE campaigns SET slot = NULL, deleted_at = ?2 WHERE slot = ?1")
        .bind(1, std::int64_t{slot})
        .bind(2, s_.clock())
        .run();
    store_->sql("UPDATE campaigns SET slot = ?2, deleted_at = NULL WHERE id = ?1")
        .bind(1, campaign)
        .bind(2, std::int64_t{slot})
        .run();
    t.commit();
    return true;
  } catch (const StoreError& e) {
    failed("The history could not record the campaign brought back", e.what());
    return false;
  }
}

// Meant for a deleted campaign: its changes are dropped without a look at its slot, and only the
// last statement tests that the slot is NULL.
bool SlotHistory::forget(std::int64_t campaign) {
  if (!store_) return false;
  try {
    Store::Transaction t(*store_);
    Statement& st = store_->sql("SELECT id FROM changes WHERE campaign = ?1");
    st.bind(1, campaign);
    std::vector<std::int64_t> ids;
    while (st.step()) ids.push_back(st.integer(0));
    for (auto id : ids) dropChange(id);
    store_->sql("DELETE FROM campaigns WHERE id = ?1 AND slot IS NULL").bind(1, campaign).run();
    t.commit();
    return true;
  } catch (const StoreError& e) {
    failed("The campaign could not be forgotten", e.what());
    return false;
  }
}

// Returns true without recording when the record names no history operation; otherwise the result
// is beforeChange's, and false means the operation must not begin.
bool SlotHistory::beforeOperation(const OperationRecord& r) {
  const std::string operation = r.text(kHistoryOperationKey);
  if (operation.empty()) return true;
  // The history's order: the slots changed, lowest first (a delete names the deleted
  // slot first), then a duplicate's source.
  const long source = r.number(kHistorySourceKey).value_or(-1);
  std::vector<int> slots;
  for (const auto& [slot, id] : r.changedSlots())
    if (slot != source) slots.push_back(slot);
  // The source goes last because beforeChange expects it second for a Duplicate: changed slot 5
  // with source 2 gives {5, 2}.
  if (source >= 0) slots.push_back(static_cast<int>(source));
  return beforeChange(slots, operation);
}

// Rebuilds the Pending that beforeChange made in the earlier run, from the journal record and the
// unfinished rows, then lets afterChange end it the usual way.
void SlotHistory::afterResumed(const OperationRecord& r) {
  const std::string operation = r.text(kHistoryOperationKey);
  if (!store_ || operation.empty()) return;
  const long source = r.number(kHistorySourceKey).value_or(-1);
  Pending p{operation, {}, static_cast<int>(source)};
  try {
    // The slots in beforeOperation's order; the store still places each campaign where
    // it was when the change began, since only the change's end moves them.
    for (const auto& [slot, id] : r.changedSlots()) {
      if (slot == source) continue;
      std::int64_t campaign = campaignAt(slot, false);
      std::optional<std::int64_t> open;
      if (campaign) {
        Statement& newest =
            store_->sql("SELECT id, done, operation FROM changes WHERE campaign = ?1 ORDER BY at DESC, id DESC LIMIT 1");
        newest.bind(1, campaign);
        // Only a newest change that is unfinished and of the same operation is the one this record
        // began; anything else was ended already or belongs to other work.
        if (newest.step() && newest.integer(1) == 0 && newest.text(2) == operation) open = newest.integer(0);
        newest.reset();
      }
      if (!open) {
        // A delete's end reads which campaign went where from every slot it named.
        if (operation == op::kDelete) return;
        continue;
      }
      p.entries.push_back({slot, campaign, *open, filesOf(*open, 0)});
    }
  } catch (const StoreError& e) {
    failed("The history could not be read", e.what());
    return;
  }
  if (p.entries.empty()) return;
  pending_ = std::move(p);
  // Outside the try block because afterChange reports its own store errors.
  afterChange();
}

// The source key is left out when there is none; readers take its absence as -1.
OperationRecord& recordsHistory(OperationRecord& r, const std::string& operation, int source) {
  r.set(kHistoryOperationKey, operation);
  if (source >= 0) r.set(kHistorySourceKey, static_cast<long>(source));
  return r;
}

bool historySnapshot(Session& s, const OperationRecord& r) { return !s.history || s.history->beforeOperation(r); }

// The number of exceptions in flight is remembered so the destructor can tell whether this scope
// is being left by a new one. Made during another unwinding, the count starts at 1: still 1 at the
// end is a normal exit, 2 is not. The record behind resumedBy must outlive this object, as only
// its pointer is kept.
JournaledSlotChange::JournaledSlotChange(Session& s, const OperationRecord* resumedBy)
    : s_(s), resumedBy_(resumedBy), exceptions_(std::uncaught_exceptions()) {}

JournaledSlotChange::~JournaledSlotChange() {
  if (!s_.history) return;
  // A record file still on disk means its resumer has work left, so the change must stay
  // unfinished for afterResumed to find.
  if (std::uncaught_exceptions() != exceptions_ || (resumedBy_ && s_.fs.isFile(resumedBy_->file())))
    s_.history->leaveUnfinished();
  else
    s_.history->afterChange();
}

SlotChange::SlotChange(Session& s, const std::vector<int>& slots, const std::string& operation)
    : s_(s), exceptions_(std::uncaught_exceptions()) {
  if (!s.history) return;
  allowed_ = s.history->beforeChange(slots, operation);
  // Also true when the user chose to go on unrecorded; afterChange then returns at once. After a
  // refusal it stays false, and the destructor does nothing.
  begun_ = allowed_;
}

SlotChange::~SlotChange() {
  if (!begun_) return;
  // Left by an exception: unfinished, as a crash leaves it (see JournaledSlotChange).
  if (std::uncaught_exceptions() != exceptions_)
    s_.history->leaveUnfinished();
  else
    s_.history->afterChange();
}

}  // namespace bv
