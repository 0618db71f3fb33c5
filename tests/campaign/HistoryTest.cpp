// The campaign history over every operation that changes a slot: the snapshot holds
// the files as they were, Restore gives them back byte for byte and is itself a
// change that can be undone; a deleted campaign comes back whole; renumbering and
// duplicating keep a campaign's history.

#include <gtest/gtest.h>

#include <functional>

#include "campaign/DateDialogs.h"
#include "campaign/History.h"
#include "campaign/Journal.h"
#include "campaign/ModifyCampaign.h"
#include "campaign/NextEvent.h"
#include "campaign/SlotOperations.h"
#include "core/CampaignFile.h"
#include "core/GameDate.h"
#include "core/GamePath.h"
#include "core/Slots.h"
#include "core/Store.h"
#include "support/CampaignFileBuilder.h"
#include "support/GameFolder.h"

namespace bv::test {
namespace {

// 2024-03-05 12:00 UTC.
constexpr std::int64_t kNoon = 1709640000;
// The session's clock counts in seconds.
constexpr std::int64_t kDay = 86400;

// A game folder with a history attached and a clock the test sets by hand. The history is built on
// g.session, so g has to be declared before it; it is then also destroyed after it.
struct HistoryGame {
  GameFolder g;
  SlotHistory history{g.session};
  std::int64_t now = kNoon;

  HistoryGame() {
    // Reads `now` at each call, so a test moves time by assigning to it. The lambda holds `this`,
    // so a HistoryGame must stay where it was made.
    g.session.clock = [this] { return now; };
    g.session.random = [] { return 0.5; };
    history.open();
    g.session.history = &history;
    g.session.journal.beforeBegin = historySnapshot;  // as the program is put together
  }

  // A campaign with every kind of slot file: mission, backup pair, journal, a note.
  void writeSlot(int k, int victories = 0) {
    // Texts that carry the slot number tell campaigns apart after a move. The note and the backup
    // campaign file are the same in every slot, so slots also have contents in common. The
    // asterisk ending the last name is not shown: Pilot1* is listed as "Otto Pilot1".
    SlotNames n = slotNames(k);
    CampaignFileBuilder c;
    c.date(12, 9, 1916).hour(6);
    c.player.lastName = "Pilot" + std::to_string(k) + "*";
    for (int v = 0; v < victories; ++v) c.victory(1, 9, 1916, 36);
    g.write(n.campaignFile, c.build());
    g.write(n.missionFile, "mission " + std::to_string(k));
    g.write(n.backupFile, CampaignFileBuilder().date(10, 9, 1916).build());
    g.write(n.backupMission, "backup mission " + std::to_string(k));
    g.write(n.journal, "journal " + std::to_string(k) + "\r\n");
    g.write(joinPath(n.pilotFolder, "vic1.txt"), "first note");
  }

  // The slot's files as the history sees them, without lastsave.dat.
  SlotState files(int slot) {
    // A refresh writes lastsave.dat even when nothing else changes, so states are compared without
    // it.
    SlotState s = readSlotState(g.session, slot);
    s.erase("lastsave");
    return s;
  }
  static SlotState withoutLastSave(SlotState s) {
    s.erase("lastsave");
    return s;
  }
  // Newest first, the order in which the history gives its changes.
  std::vector<std::string> operations(int slot) {
    std::vector<std::string> names;
    for (const auto& c : history.changes(slot)) names.push_back(c.operation);
    return names;
  }
  // The slot is chosen before the refresh, which works on the session's current campaign.
  void open(int slot) {
    g.session.currentSlot = slot;
    g.session.campaignOpen = true;
    refreshCampaign(g.session, CampaignState::Open);
  }
};

// Each TEST_F gets a new folder, store and clock. The table test below makes its own HistoryGame
// for each row instead.
struct History : ::testing::Test, HistoryGame {};

// The name is more than a label: it is the operation the history must record and the one quoted in
// the restore question.
struct OperationCase {
  const char* name;
  std::function<void(HistoryGame&)> run;
};

// Each runs one operation on the open campaign in slot 00, answering its question Yes.
const OperationCase kOperations[] = {
    {op::kNextEvent,
     [](HistoryGame& h) {
       h.g.session.prefs.stepTime = true;
       h.g.session.prefs.minStep = "1";
       h.g.session.prefs.maxStep = "5";
       ASSERT_TRUE(nextEvent(h.g.session));
     }},
    {op::kMedalAwarded,
     [](HistoryGame& h) {
       h.g.session.prefs.awardDecorations = true;  // no step: medals only
       ASSERT_TRUE(nextEvent(h.g.session));
     }},
    {op::kRequestLeave,
     [](HistoryGame& h) {
       // The answer is lined up before the call, as the question is asked while the operation
       // runs.
       h.g.prompter.expectQuestion("Leave is available until 10/11/18 do you wish to take it?", true);
       ASSERT_TRUE(requestLeave(h.g.session));
     }},
    {op::kChangeDate,
     [](HistoryGame& h) { ASSERT_TRUE(changeCampaignDate(h.g.session, {1, 10, 16}, CampaignState::Open)); }},
    {op::kChangeHour, [](HistoryGame& h) { ASSERT_TRUE(changeHour(h.g.session, 9)); }},
    {op::kEnlistmentDate,
     [](HistoryGame& h) { ASSERT_TRUE(changeEnlistmentDate(h.g.session, {8, 8, 14}, CampaignState::Open)); }},
    {op::kRestoreLastPilot,
     [](HistoryGame& h) {
       h.g.prompter.expectQuestion("Restore the campaign saved before the last completed mission?", true);
       ASSERT_TRUE(restoreLastPilot(h.g.session, CampaignState::Open));
     }},
    {op::kDeleteMission,
     [](HistoryGame& h) {
       h.g.prompter.expectQuestion("Delete currently assigned mission?", true);
       ASSERT_TRUE(deleteMission(h.g.session));
     }},
    {op::kUpdateData,
     [](HistoryGame& h) {
       // The change list turns the Camel (0x24) into a Snipe (0x28) in the file.
       h.g.write("..\\data\\simpatch\\pnamechg.txt", "24 160101 161231 28\r\n");
       // The victories are of type 36, which is 0x24, on 1 September 1916, inside the list's
       // 160101 to 161231. The update thus has entries to rewrite.
       updateData(h.g.session);
       // Else the refresh after a restore would correct the file once more.
       h.g.write("..\\data\\simpatch\\pnamechg.txt", "");
     }},
    {op::kJournalSaved, [](HistoryGame& h) { ASSERT_TRUE(saveJournal(h.g.session, 0, "Flew today.")); }},
    {op::kVictoryNoteSaved,
     [](HistoryGame& h) { ASSERT_TRUE(saveVictoryNote(h.g.session, 0, 1, "He went down near Ypres.")); }},
};

// The slot goes through four states: before, after, before again by the first restore, after again
// by the second. Comparing whole states catches a file left over as well as one missing or
// altered.
TEST(HistoryOperations, EveryOperationKeepsTheFilesAndRestoreGivesThemBackAndCanBeUndone) {
  for (const auto& c : kOperations) {
    SCOPED_TRACE(c.name);
    HistoryGame h;
    h.writeSlot(0, 6);
    h.open(0);
    // Taken after opening, so that whatever the opening refresh writes is not counted as the
    // operation's work.
    SlotState before = h.files(0);
    c.run(h);
    SlotState after = h.files(0);
    // An operation that did nothing would make the restore below pass without proving anything.
    ASSERT_NE(after, before);
    auto changes = h.history.changes(0);
    ASSERT_EQ(changes.size(), 1u);
    // A copy, because `changes` is assigned anew below while this change is still needed.
    const HistoryChange made = changes.front();
    EXPECT_EQ(made.operation, c.name);
    EXPECT_EQ(HistoryGame::withoutLastSave(*h.history.stateBefore(made.id)), before);

    h.now += 60;
    h.g.prompter.expectQuestion("Put campaign 1 back as it was before \"" + std::string(c.name) + "\" of " +
                                    whenText(made.at) + "? The change can itself be undone from the history.",
                                true);
    ASSERT_TRUE(restoreFromHistory(h.g.session, 0, made));
    EXPECT_EQ(h.files(0), before);
    // A restore adds a change and does not take the undone one away: two are listed, the restore
    // first. Its own state before is what the operation had made, which is what the second restore
    // goes back to.
    changes = h.history.changes(0);
    ASSERT_EQ(changes.size(), 2u);
    ASSERT_EQ(changes.front().operation, op::kRestoreFromHistory);

    // Undoing the restore brings back what the operation had made.
    h.now += 60;
    h.g.prompter.expectQuestion("Put campaign 1 back as it was before \"Restore from history\" of " +
                                    whenText(changes.front().at) +
                                    "? The change can itself be undone from the history.",
                                true);
    ASSERT_TRUE(restoreFromHistory(h.g.session, 0, changes.front()));
    EXPECT_EQ(h.files(0), after);
  }
}

// The step in days and the medals come from one call of nextEvent and must end up in one change,
// whose row shows both.
TEST_F(History, ARowSaysWhenWhatAndWhatChanged) {
  writeSlot(0, 6);
  open(0);
  g.session.prefs.awardDecorations = true;
  g.session.prefs.stepTime = true;
  g.session.prefs.minStep = "1";
  g.session.prefs.maxStep = "5";
  ASSERT_TRUE(nextEvent(g.session));
  auto changes = history.changes(0);
  ASSERT_EQ(changes.size(), 1u);
  ChangeRow row = changeRow(changes.front());
  EXPECT_EQ(row.when, whenText(kNoon));
  EXPECT_EQ(row.operation, "Next Event");
  // 0.5 between 1 and 5 days: 1 + 2 + 2 = 5 days on from 12/09/1916.
  EXPECT_EQ(row.dates, "12/09/1916 \u2192 17/09/1916");
  EXPECT_EQ(row.others, "medals 0 \u2192 2");
}

// Two ways of changing nothing: a question answered No, and an operation that runs but finds
// nothing to correct.
TEST_F(History, AnOperationThatChangedNothingLeavesNoChange) {
  writeSlot(0);
  open(0);
  g.prompter.expectQuestion("Delete currently assigned mission?", false);
  EXPECT_FALSE(deleteMission(g.session));
  updateData(g.session);  // no change list: the refresh writes nothing but lastsave.dat
  EXPECT_TRUE(history.changes(0).empty());
}

TEST_F(History, AChangeThatCannotBeRecordedIsMadeOnlyWhenTheUserSaysSo) {
  writeSlot(0);
  open(0);
  Store& store = *history.store();
  // Limits the database to the pages it has now, so that SQLite reports it full when the next
  // snapshot needs another. The count is read before the statement is reset, and the reset ends
  // its read of the database.
  Statement& pages = store.sql("PRAGMA page_count");
  ASSERT_TRUE(pages.step());
  store.exec("PRAGMA max_page_count = " + std::to_string(pages.integer(0)));
  pages.reset();
  SlotState before = files(0);
  const std::string question =
      "The change cannot be recorded in the history: database or disk is full. Make it anyway?";
  g.prompter.expectQuestion(question, false);
  EXPECT_FALSE(changeHour(g.session, 9));
  EXPECT_EQ(files(0), before);
  g.prompter.expectQuestion(question, true);
  EXPECT_TRUE(changeHour(g.session, 9));
  EXPECT_NE(files(0), before);
  // With room again the list is still empty: the hour changed on the user's Yes was made without a
  // record, and none is added later.
  store.exec("PRAGMA max_page_count = 1073741823");
  EXPECT_TRUE(history.changes(0).empty());
}

TEST_F(History, FilesChangedByTheGameBecomeAChangeWhenTheCampaignIsOpened) {
  writeSlot(0);
  open(0);
  ASSERT_TRUE(saveJournal(g.session, 0, "Before the mission."));
  SlotState left = files(0);
  // Opening compares the slot with the state the history last knew. Nothing differs here, so the
  // journal entry stays the only change.
  history.opened(0);
  EXPECT_EQ(operations(0), std::vector<std::string>{op::kJournalSaved});
  // The patch list bv11 records on opening is no change of the game's.
  keepPatchesInUse(g.session, 0);
  g.write(slotPatchList(0), "patch one\r");
  history.opened(0);
  EXPECT_EQ(operations(0), std::vector<std::string>{op::kJournalSaved});
  // A mission flown: the game writes its backup pair and a new campaign file.
  now += kDay;
  SlotNames n = slotNames(0);
  // Copied first, since the next line overwrites the campaign file the backup is made from.
  g.write(n.backupFile, g.read(n.campaignFile));
  g.write(n.campaignFile, CampaignFileBuilder().date(13, 9, 1916).hour(6).victory(13, 9, 1916, 21).build());
  history.opened(0);
  auto changes = history.changes(0);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes.front().operation, op::kChangedByTheGame);
  EXPECT_EQ(withoutLastSave(*history.stateBefore(changes.front().id)), left);
  EXPECT_EQ(changeRow(changes.front()).others, "victories 0 \u2192 1");
  // The game's change is now the known state, so opening once more does not record it twice.
  history.opened(0);
  EXPECT_EQ(history.changes(0).size(), 2u);
}

TEST_F(History, ADeletedCampaignComesBackWholeAndTheLaterOnesKeepTheirHistory) {
  for (int k = 0; k < 3; ++k) writeSlot(k);
  ASSERT_TRUE(saveJournal(g.session, 1, "The one to delete."));
  ASSERT_TRUE(saveJournal(g.session, 2, "The one that moves down."));
  // Both are read before the delete, after which slot 01 holds what was in slot 02.
  SlotState deleted = files(1), moving = files(2);
  now += kDay;
  deleteCampaign(g.session, 1, 3);
  ASSERT_EQ(files(1), moving);
  EXPECT_EQ(operations(1), std::vector<std::string>{op::kJournalSaved});
  // The moved campaign's change can still be read for its row. Saving a journal moves no date, so
  // both sides are 12/09/1916.
  EXPECT_EQ(changeRow(history.changes(1).front()).dates, "12/09/1916 \u2192 12/09/1916");
  EXPECT_TRUE(history.changes(2).empty());

  auto gone = history.deletedCampaigns();
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(gone[0].pilot, "Otto Pilot1");
  EXPECT_EQ(gone[0].lastDate, "12/09/1916");
  EXPECT_EQ(gone[0].deletedAt, now);

  // Slots 00 and 01 are taken after the move, so the campaign returns to slot 02 and not to its
  // old place. Its earlier history comes with it, below the delete.
  auto slot = bringBack(g.session, gone[0]);
  ASSERT_EQ(slot, 2);
  EXPECT_EQ(files(2), deleted);
  EXPECT_TRUE(history.deletedCampaigns().empty());
  EXPECT_EQ(operations(2), (std::vector<std::string>{op::kDelete, op::kJournalSaved}));
}

// No later campaign moves into the gap here, so the slot is simply left empty and the campaign
// returns to its own number.
TEST_F(History, DeletingTheLastSlotKeepsItToBringBack) {
  writeSlot(0);
  writeSlot(1);
  SlotState last = files(1);
  deleteCampaign(g.session, 1, 2);
  EXPECT_FALSE(g.exists(slotNames(1).campaignFile));
  auto gone = history.deletedCampaigns();
  ASSERT_EQ(gone.size(), 1u);
  ASSERT_EQ(bringBack(g.session, gone[0]), 1);
  EXPECT_EQ(files(1), last);
}

TEST_F(History, ForgettingADeletedCampaignAsksAndDropsItsContentsOnly) {
  writeSlot(0);
  writeSlot(1);
  ASSERT_TRUE(saveJournal(g.session, 0, "Kept."));
  deleteCampaign(g.session, 1, 2);
  auto gone = history.deletedCampaigns();
  ASSERT_EQ(gone.size(), 1u);
  g.prompter.expectQuestion("Forget the campaign of Otto Pilot1? Its files and its history are removed for good.",
                            false);
  EXPECT_FALSE(forgetCampaign(g.session, gone[0]));
  EXPECT_EQ(history.deletedCampaigns().size(), 1u);
  g.prompter.expectQuestion("Forget the campaign of Otto Pilot1? Its files and its history are removed for good.",
                            true);
  EXPECT_TRUE(forgetCampaign(g.session, gone[0]));
  EXPECT_TRUE(history.deletedCampaigns().empty());
  // Slot 00's snapshot is whole still; slot 01's files are gone from the store.
  auto kept = history.changes(0);
  ASSERT_EQ(kept.size(), 1u);
  // Both slots held the same note and backup campaign file. Forgetting slot 01 must not drop
  // contents that slot 00's snapshot still uses.
  EXPECT_TRUE(history.stateBefore(kept[0].id).has_value());
  // "mission 1" was written to slot 01 alone, so no row with that content may be left.
  Statement& n = history.store()->sql("SELECT count(*) FROM contents WHERE data = ?1");
  std::string mission = "mission 1";
  n.bindBlob(1, std::span(reinterpret_cast<const std::uint8_t*>(mission.data()), mission.size()));
  ASSERT_TRUE(n.step());
  EXPECT_EQ(n.integer(0), 0);
  n.reset();
}

TEST_F(History, ADuplicateStartsWithItsSourcesHistory) {
  writeSlot(0);
  // Left over in slot 01 by a campaign deleted by other means.
  g.write(slotNames(1).missionFile, "stale mission");
  ASSERT_TRUE(saveJournal(g.session, 0, "Source."));
  now += 60;
  // The stale mission does not make slot 01 taken, as there is no campaign file with it.
  ASSERT_EQ(duplicateCampaign(g.session, 0), 1);
  auto copy = history.changes(1);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[0].operation, op::kDuplicate);
  EXPECT_EQ(copy[0].note, "Duplicated from slot 00");
  EXPECT_EQ(copy[1].operation, op::kJournalSaved);
  // The state before a duplicate is whatever lay in the target slot, so even the stale file it
  // replaced is kept in the history.
  EXPECT_EQ(history.stateBefore(copy[0].id)->at("mission"), toBytes("stale mission"));
  EXPECT_EQ(operations(0), std::vector<std::string>{op::kJournalSaved});
}

TEST_F(History, ADuplicateIntoAnEarlierGapStartsWithItsSourcesHistoryToo) {
  // Slot 00 free, slot 01 the source: the journal's record names the slots in order,
  // the new one first, yet the history must take 01 as the source.
  writeSlot(1);
  ASSERT_TRUE(saveJournal(g.session, 1, "Source."));
  now += 60;
  ASSERT_EQ(duplicateCampaign(g.session, 1), 0);
  auto copy = history.changes(0);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[0].operation, op::kDuplicate);
  EXPECT_EQ(copy[0].note, "Duplicated from slot 01");
  EXPECT_EQ(copy[1].operation, op::kJournalSaved);
  EXPECT_EQ(operations(1), std::vector<std::string>{op::kJournalSaved});
}

// Follows the two limits through time: a change goes only when it is older than historyDays and
// more than historyChanges are kept.
TEST_F(History, OldChangesGoOldestFirstButNotTheRecentOnesNorTheNewest) {
  writeSlot(0);
  g.session.prefs.historyDays = 60;
  g.session.prefs.historyChanges = 2;
  // Four changes 100 days ago, all recent then; then three within the last 60 days.
  now = kNoon - 100 * kDay;
  for (int i = 0; i < 4; ++i, now += 60) ASSERT_TRUE(saveJournal(g.session, 0, "old " + std::to_string(i)));
  EXPECT_EQ(history.changes(0).size(), 4u);
  // The first four are now 90 days old, past the 60, so they may go. The three new ones alone
  // exceed the limit of two, so none of the old stay; the new are recent and all remain.
  now = kNoon - 10 * kDay;
  for (int i = 0; i < 3; ++i, now += 60) ASSERT_TRUE(saveJournal(g.session, 0, "new " + std::to_string(i)));
  now = kNoon;
  auto kept = history.changes(0);
  ASSERT_EQ(kept.size(), 3u);
  for (const auto& c : kept) EXPECT_GE(c.at, kNoon - 10 * kDay);
  // With no recent change at all, the newest one stays.
  g.session.prefs.historyChanges = 1;
  // The three kept are 210 days old by now and the limit is one, so only the entry just saved is
  // left.
  now = kNoon + 200 * kDay;
  ASSERT_TRUE(saveJournal(g.session, 0, "latest"));
  kept = history.changes(0);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].at, now);
}

}  // namespace
}  // namespace bv::test
