// Restore from history and Bring Back as operations of the journal: stopped at any
// change (a crash) and resumed, or failing part-way, the slot ends wholly as it was or
// wholly as it was to be, and the store says the same.

#include <gtest/gtest.h>

#include <optional>

#include "campaign/History.h"
#include "campaign/SlotOperations.h"
#include "core/CampaignFile.h"
#include "core/GamePath.h"
#include "core/OperationJournal.h"
#include "core/Slots.h"
#include "support/CampaignFileBuilder.h"
#include "support/FaultyFs.h"
#include "support/GameFolder.h"
#include "support/SquadronFileBuilder.h"

namespace bv::test {
namespace {

constexpr std::int64_t kNoon = 1709640000;  // 2024-03-05 12:00 UTC
constexpr int kSlot = 1;

// A session over its own file layer with the history attached as the program does.
struct RunningBv11 {
  RunningBv11(GameFs& fs, GameFolder& g) : session(fs, g.prompter, g.launcher), history(session) {
    session.clock = [] { return kNoon + 600; };
    history.open();
    session.history = &history;
    session.journal.beforeBegin = historySnapshot;
    registerHistoryResumer(session.journal);
    registerSlotResumers(session.journal);
    session.currentSlot = kSlot;
  }
  Session session;
  SlotHistory history;
};

struct RecoveryGame {
  GameFolder g;
  std::optional<RunningBv11> bv11;
  SlotState original, changed;  // slot 01 before and after its one change

  RecoveryGame() {
    g.session.clock = [] { return kNoon; };
    start();
    g.write("..\\data\\squadron.dat",
            SquadronFileBuilder().add(SquadronRecord{"Jasta 2*", 2, 1, 0, 4, {}, {}}.base(200, 1, 1, 1916)).build());
    for (int k = 0; k < 3; ++k) writeSlot(k);
    // The campaign is open, as it is when its history is shown.
    bv11->session.campaignOpen = true;
    refreshCampaign(bv11->session, CampaignState::Open);
    original = files(kSlot);
    // One change over several files: a day on, the mission gone, a note more, the
    // journal longer.
    {
      SlotChange change(bv11->session, {kSlot}, op::kUpdateData);
      SlotNames n = slotNames(kSlot);
      g.write(n.campaignFile, campaign(kSlot).date(13, 9, 1916).build());
      g.fs.remove(n.missionFile);
      g.write(joinPath(n.pilotFolder, "vic2.txt"), "second note");
      g.write(n.journal, "journal 1\r\nand a day more\r\n");
      refreshCampaign(bv11->session, CampaignState::Open);
    }
    changed = files(kSlot);
    g.prompter.clear();
  }

  static CampaignFileBuilder campaign(int k) {
    CampaignFileBuilder c;
    c.location(200).squadronName("Jasta 2").date(12, 9, 1916).hour(6);
    c.player.squadron = 2;
    c.player.lastName = "Pilot" + std::to_string(k) + "*";
    return c;
  }

  void writeSlot(int k) {
    SlotNames n = slotNames(k);
    g.write(n.campaignFile, campaign(k).build());
    g.write(n.missionFile, "mission " + std::to_string(k));
    g.write(n.backupFile, CampaignFileBuilder().date(10, 9, 1916).build());
    g.write(n.backupMission, "backup mission " + std::to_string(k));
    g.write(n.journal, "journal " + std::to_string(k) + "\r\n");
    g.write(joinPath(n.pilotFolder, "vic1.txt"), "first note");
  }

  // A (new) start of the program on the plain file layer.
  void start() {
    bv11.reset();
    bv11.emplace(g.fs, g);
  }
  SlotHistory& history() { return bv11->history; }
  SlotState files(int slot) {
    SlotState s = readSlotState(g.session, slot);
    s.erase("lastsave");
    return s;
  }
  static SlotState withoutLastSave(std::optional<SlotState> s) {
    if (!s) return {{"none", {}}};
    s->erase("lastsave");
    return *s;
  }
  std::string restoreQuestion(const HistoryChange& c) {
    return "Put campaign 2 back as it was before \"" + c.operation + "\" of " + whenText(c.at) +
           "? The change can itself be undone from the history.";
  }
  // The store agrees with the slot: its newest change left the slot as it is, and no
  // change is left unfinished.
  void expectStoreAgrees(int slot) {
    auto changes = history().changes(slot);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(withoutLastSave(history().stateAfter(changes.front().id)), files(slot));
    EXPECT_FALSE(history().unfinishedBefore(slot, op::kRestoreFromHistory).has_value());
  }
};

// The number of changes an uninterrupted run makes to the disk.
template <class Run>
int changesOf(Run run) {
  RecoveryGame t;
  t.bv11.reset();
  FaultyFs fs(t.g.programDir());
  RunningBv11 b(fs, t.g);
  run(t, b);
  return fs.changes();
}

TEST(HistoryRecovery, ARestoreStoppedAtAnyChangeEndsWhollyFinishedOrUndone) {
  auto restore = [](RecoveryGame& t, RunningBv11& b) {
    HistoryChange c = b.history.changes(kSlot).front();
    t.g.prompter.expectQuestion(t.restoreQuestion(c), true);
    return restoreFromHistory(b.session, kSlot, c);
  };
  const int changes = changesOf([&](RecoveryGame& t, RunningBv11& b) { ASSERT_TRUE(restore(t, b)); });
  ASSERT_GT(changes, 5);
  for (int n = 0; n < changes; ++n) {
    for (const char* answer : {"Finish", "Undo"}) {
      SCOPED_TRACE("crash before change " + std::to_string(n) + ", then " + answer);
      RecoveryGame t;
      t.bv11.reset();  // the program that crashes is the only one running
      {
        FaultyFs fs(t.g.programDir());
        fs.crashAfter(n);
        RunningBv11 crashing(fs, t.g);
        EXPECT_THROW(restore(t, crashing), SimulatedCrash);
      }
      const bool recorded = t.g.exists(kHistoryRecordFile);
      t.g.prompter.clear();
      if (recorded)
        t.g.prompter.expectChoice("Putting campaign 2 back as it was before \"Update Data\" was interrupted",
                                  {"Finish", "Undo", "Leave It"}, answer);
      t.start();
      t.bv11->session.journal.resumeAll(t.bv11->session);
      EXPECT_FALSE(t.g.exists(kHistoryRecordFile));
      SlotState now = t.files(kSlot);
      if (recorded) {
        EXPECT_EQ(now, std::string(answer) == "Finish" ? t.original : t.changed);
      } else {
        // Stopped before its record, or after it ended: nothing to resume, but the
        // change the history began is ended at start all the same.
        EXPECT_TRUE(now == t.original || now == t.changed);
      }
      t.expectStoreAgrees(kSlot);
      auto kept = t.history().changes(kSlot);
      if (now == t.original) {
        ASSERT_EQ(kept.size(), 2u);
        EXPECT_EQ(kept.front().operation, op::kRestoreFromHistory);
        EXPECT_EQ(RecoveryGame::withoutLastSave(t.history().stateBefore(kept.front().id)), t.changed);
      } else {
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept.front().operation, op::kUpdateData);
      }
      EXPECT_EQ(t.files(0).at("mission"), toBytes("mission 0"));
      EXPECT_EQ(t.files(2).at("mission"), toBytes("mission 2"));
    }
  }
}

TEST(HistoryRecovery, ABringBackStoppedAtAnyChangeEndsWhollyFinishedOrUndone) {
  // Slot 02, the last, deleted: it comes back into slot 02.
  auto deleteLast = [](RecoveryGame& t) {
    deleteCampaign(t.bv11->session, 2, 3);
    auto gone = t.history().deletedCampaigns();
    EXPECT_EQ(gone.size(), 1u);
    t.bv11.reset();
    t.g.prompter.clear();
    return gone.empty() ? DeletedCampaign{} : gone.front();
  };
  SlotState deleted;
  int changes = 0;
  {
    RecoveryGame t;
    deleted = t.files(2);
    DeletedCampaign c = deleteLast(t);
    FaultyFs fs(t.g.programDir());
    RunningBv11 b(fs, t.g);
    ASSERT_EQ(bringBack(b.session, c), 2);
    ASSERT_EQ(t.files(2), deleted);
    changes = fs.changes();
  }
  ASSERT_GT(changes, 5);
  for (int n = 0; n < changes; ++n) {
    for (const char* answer : {"Finish", "Undo"}) {
      SCOPED_TRACE("crash before change " + std::to_string(n) + ", then " + answer);
      RecoveryGame t;
      DeletedCampaign c = deleteLast(t);
      {
        FaultyFs fs(t.g.programDir());
        fs.crashAfter(n);
        RunningBv11 crashing(fs, t.g);
        EXPECT_THROW(bringBack(crashing.session, c), SimulatedCrash);
      }
      const bool recorded = t.g.exists(kHistoryRecordFile);
      if (recorded)
        t.g.prompter.expectChoice("Bringing back the campaign of Otto Pilot2 was interrupted",
                                  {"Finish", "Undo", "Leave It"}, answer);
      t.start();
      t.bv11->session.journal.resumeAll(t.bv11->session);
      EXPECT_FALSE(t.g.exists(kHistoryRecordFile));
      SlotState now = t.files(2);
      auto gone = t.history().deletedCampaigns();
      if (recorded) {
        EXPECT_EQ(now, std::string(answer) == "Finish" ? deleted : SlotState{});
      }
      if (now == deleted) {
        EXPECT_TRUE(gone.empty());
        auto kept = t.history().changes(2);
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept.front().operation, op::kDelete);
      } else {
        // Free again, and still among the deleted campaigns, as deleted then.
        EXPECT_EQ(now, SlotState{});
        ASSERT_EQ(gone.size(), 1u);
        EXPECT_EQ(gone[0].deletedAt, c.deletedAt);
      }
    }
  }
}

// A write that fails part-way: the slot is put back as it was at once; when that
// fails too, the record stays and the next start offers only the undo.
TEST(HistoryRecovery, ARestoreThatFailsPartWayLeavesTheSlotAsItWas) {
  struct Row {
    const char* what;
    bool backFails;
  };
  for (Row row : {Row{"the mission cannot be written", false}, Row{"nor then a note", true}}) {
    SCOPED_TRACE(row.what);
    RecoveryGame t;
    HistoryChange c = t.history().changes(kSlot).front();
    t.bv11.reset();
    std::string note = t.g.fs.nativePath(slotNames(kSlot).journal);
    {
      FaultyFs fs(t.g.programDir());
      fs.fail(FsOp::WriteWhole, "campgn01.mis");
      // The journal is the slot-folder file written first, and first again on the way back.
      if (row.backFails) fs.failAfter(FsOp::WriteWhole, 1, "pilots\\");
      RunningBv11 b(fs, t.g);
      t.g.prompter.expectQuestion(t.restoreQuestion(c), true);
      EXPECT_FALSE(restoreFromHistory(b.session, kSlot, c));
      std::string mission = fs.nativePath(slotNames(kSlot).missionFile) + ": input/output error";
      EXPECT_EQ(t.g.prompter.informs(),
                std::vector<std::string>{
                    row.backFails ? "The campaign could not be put back: " + mission +
                                        ", and it could not be left as it was either: " + note +
                                        ": no space left on device. The next start puts it back as it was."
                                  : "The campaign could not be put back: " + mission + ". It has been left as it was."});
    }
    EXPECT_EQ(t.g.exists(kHistoryRecordFile), row.backFails);
    t.g.prompter.clear();
    if (row.backFails)
      t.g.prompter.expectChoice("Putting campaign 2 back as it was before \"Update Data\" was interrupted",
                                {"Undo", "Leave It"}, "Undo");
    t.start();
    t.bv11->session.journal.resumeAll(t.bv11->session);
    EXPECT_EQ(t.files(kSlot), t.changed);
    EXPECT_FALSE(t.g.exists(kHistoryRecordFile));
    auto kept = t.history().changes(kSlot);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().operation, op::kUpdateData);
    t.expectStoreAgrees(kSlot);
  }
}

// A record that does not match the folder or the store is never acted on.
TEST(HistoryRecovery, ARecordThatDoesNotMatchIsRefusedAndNothingChanges) {
  struct Row {
    const char* what;
    std::function<void(RecoveryGame&)> spoil;
  };
  const Row rows[] = {
      {"the game wrote the mission since", [](RecoveryGame& t) { t.g.write(slotNames(kSlot).missionFile, "flown"); }},
      {"a file the record does not name",
       [](RecoveryGame& t) { t.g.write(joinPath(slotNames(kSlot).pilotFolder, "vic9.txt"), "new"); }},
      {"a file outside the slot",
       [](RecoveryGame& t) {
         auto r = readOperationRecord(t.g.fs, kHistoryRecordFile);
         r->set("put.1", "- 5:0000000000000001 folder\\..\\..\\ptchlist.txt");
         t.g.write(kHistoryRecordFile, r->encode());
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    RecoveryGame t;
    HistoryChange c = t.history().changes(kSlot).front();
    t.bv11.reset();
    {
      // Stopped after the campaign's folder was written, before its mission.
      FaultyFs fs(t.g.programDir());
      fs.crashAfter(3);
      RunningBv11 b(fs, t.g);
      t.g.prompter.expectQuestion(t.restoreQuestion(c), true);
      EXPECT_THROW(restoreFromHistory(b.session, kSlot, c), SimulatedCrash);
    }
    ASSERT_TRUE(t.g.exists(kHistoryRecordFile));
    row.spoil(t);
    SlotState spoiled = t.files(kSlot);
    t.g.prompter.clear();
    t.g.prompter.expectChoice("An unfinished operation (Putting campaign 2 back", {"Delete Record", "Leave It"},
                              "Leave It");
    t.start();
    t.bv11->session.journal.resumeAll(t.bv11->session);
    EXPECT_EQ(t.files(kSlot), spoiled);
    EXPECT_TRUE(t.g.exists(kHistoryRecordFile));
  }
}

// A delete or a duplicate the program did not end, resumed at the next start: the
// history ends its change as an uninterrupted run would, so every campaign keeps its
// own history where it now lies (no campaign is taken for another that moved into
// its slot) and nothing is left open.
TEST(HistoryRecovery, ADeleteOrDuplicateResumedAtStartIsEndedInTheHistory) {
  struct Row {
    const char* what;
    const char* title;
    std::vector<std::string> buttons;
    const char* answer;
    std::function<void(Session&)> run;
  };
  const Row rows[] = {
      {"delete of the middle campaign", "Deleting campaign", {"Finish", "Leave It"}, "Finish",
       [](Session& s) { deleteCampaign(s, 1, 3); }},
      {"duplicate, finished", "Duplicating campaign", {"Finish", "Undo", "Leave It"}, "Finish",
       [](Session& s) { duplicateCampaign(s, 1); }},
      {"duplicate, undone", "Duplicating campaign", {"Finish", "Undo", "Leave It"}, "Undo",
       [](Session& s) { duplicateCampaign(s, 1); }},
  };
  for (const Row& row : rows) {
    int changes = 0;
    {
      RecoveryGame t;
      t.bv11.reset();
      FaultyFs fs(t.g.programDir());
      RunningBv11 b(fs, t.g);
      row.run(b.session);
      changes = fs.changes();
    }
    ASSERT_GT(changes, 3) << row.what;
    for (int n = 0; n < changes; ++n) {
      SCOPED_TRACE(std::string(row.what) + ": crash before change " + std::to_string(n));
      RecoveryGame t;
      const SlotState before[3] = {t.files(0), t.files(1), t.files(2)};
      t.bv11.reset();
      {
        FaultyFs fs(t.g.programDir());
        fs.crashAfter(n);
        RunningBv11 crashing(fs, t.g);
        EXPECT_THROW(row.run(crashing.session), SimulatedCrash);
      }
      if (!t.g.exists(kSlotRecordFile)) continue;  // stopped before its record or after its end
      t.g.prompter.clear();
      t.g.prompter.expectChoice(row.title, row.buttons, row.answer);
      t.start();
      t.bv11->session.journal.resumeAll(t.bv11->session);
      ASSERT_FALSE(t.g.exists(kSlotRecordFile));
      // Opening each campaign finds it as its history left it: nothing the game changed.
      for (int k = 0; k < kSlotCount; ++k) {
        if (!t.g.exists(slotNames(k).campaignFile)) continue;
        t.history().opened(k);
        auto kept = t.history().changes(k);
        for (const auto& c : kept) EXPECT_NE(c.operation, op::kChangedByTheGame) << "slot " << k;
        if (!kept.empty()) {
          EXPECT_EQ(RecoveryGame::withoutLastSave(t.history().stateAfter(kept.front().id)), t.files(k)) << "slot " << k;
        }
        EXPECT_FALSE(t.history().unfinishedBefore(k, op::kDelete).has_value()) << "slot " << k;
        EXPECT_FALSE(t.history().unfinishedBefore(k, op::kDuplicate).has_value()) << "slot " << k;
      }
      auto gone = t.history().deletedCampaigns();
      if (std::string(row.what).starts_with("delete")) {
        // The deleted campaign is among the deleted ones, as it was.
        EXPECT_EQ(t.files(1), before[2]);
        ASSERT_EQ(gone.size(), 1u);
        EXPECT_EQ(RecoveryGame::withoutLastSave(t.history().deletedState(gone[0].id)), before[1]);
      } else {
        EXPECT_TRUE(gone.empty());
        bool copied = std::string(row.answer) == "Finish";
        EXPECT_EQ(t.g.exists(slotNames(3).campaignFile), copied);
        if (copied) {
          auto kept = t.history().changes(3);
          ASSERT_FALSE(kept.empty());
          EXPECT_EQ(kept.front().operation, op::kDuplicate);
        }
      }
    }
  }
}

}  // namespace
}  // namespace bv::test
