// The two archives of kept missions, held to the same behaviour: the one in the
// program's store (bv11.db, a real database in a temporary folder) and the one in
// memory that stands in while the store is off.

#include <gtest/gtest.h>

#include "campaign/SlotOperations.h"
#include "core/CampaignFile.h"
#include "core/GamePath.h"
#include "core/SlotHistory.h"
#include "core/Slots.h"
#include "core/Store.h"
#include "debrief/DebriefLoad.h"
#include "logbook/GameLogbook.h"
#include "logbook/MissionArchive.h"
#include "logbook/MissionKeeper.h"
#include "logbook/StoreArchive.h"
#include "support/CampaignFileBuilder.h"
#include "support/DebriefFileBuilder.h"
#include "support/GameFolder.h"

namespace bv {
namespace {

using test::CampaignFileBuilder;
using test::DebriefFileBuilder;
using test::GameFolder;

// Logs of different length have different bytes, so log(10) and log(11) stand for two missions.
Bytes log(int minutes) { return DebriefFileBuilder().tracks(minutes * 12, 0, 0, 9, 9, 100).bytes(); }

// The markup in the pilot's name and the space after the surname are there to come back unchanged:
// an archive must neither escape nor trim.
KeptMission mission(const std::string& career, GameDate date, int minutes) {
  KeptMission m;
  m.career = career;
  m.slot = 4;
  m.pilot = "Otto <b>Baker";
  m.surname = "Baker ";
  m.campaignDate = date;
  m.hours = 7;
  m.minutes = 5;
  m.region = "Flanders";
  m.foundAt = 1709640000;
  m.facts = {minutes, 2, {"Ypres", "St Omer"}};
  return m;
}

struct InMemory {
  // Takes the folder without using it, so that Archive can build both kinds the same way.
  explicit InMemory(GameFolder&) {}
  MissionArchive& archive() { return memory; }
  MemoryArchive memory;
};

struct InStore {
  explicit InStore(GameFolder& g) {
    Store::Opening o;
    store = Store::open(g.fs, kStoreFile, "20240305", o);
    stored.emplace(*store);
  }
  MissionArchive& archive() { return *stored; }
  // Declared before stored, which is built on it, so the store is destroyed last.
  std::unique_ptr<Store> store;
  std::optional<StoreArchive> stored;
};

template <class Kind>
struct Archive : ::testing::Test {
  // Must come before kind, which is built from it and may keep its database in this folder.
  GameFolder g;
  Kind kind{g};
  MissionArchive& archive() { return kind.archive(); }
};
using Kinds = ::testing::Types<InMemory, InStore>;
// Each TYPED_TEST runs once for each kind, so a rule added to one archive has to hold for the
// other.
TYPED_TEST_SUITE(Archive, Kinds);

TYPED_TEST(Archive, KeepsEachMissionWithItsFactsAndLog) {
  // this-> is needed because the fixture is a template base, whose members are not found by plain
  // name.
  MissionArchive& a = this->archive();
  // Baker's later date is kept first, which lets the checks below tell the order found from the
  // order of dates.
  std::int64_t first = a.keep(mission("Baker|61500", 170302, 10), log(10));
  std::int64_t second = a.keep(mission("Carter|61500", 180101, 20), log(20));
  std::int64_t third = a.keep(mission("Baker|61500", 170301, 30), log(30));
  EXPECT_TRUE(a.holds(log(10)));
  EXPECT_TRUE(a.holds(log(30)));
  EXPECT_FALSE(a.holds(log(11)));
  EXPECT_EQ(a.debrief(second), log(20));
  // An id that was not handed out gives an empty result.
  EXPECT_FALSE(a.debrief(third + 100));

  std::vector<KeptMission> baker = a.missionsOf("Baker|61500");
  ASSERT_EQ(baker.size(), 2u);
  EXPECT_EQ(baker[0].id, first);  // in the order found
  EXPECT_EQ(baker[1].id, third);
  KeptMission expected = mission("Baker|61500", 170302, 10);
  expected.id = first;
  const KeptMission& got = baker[0];
  EXPECT_EQ(got.career, expected.career);
  EXPECT_EQ(got.slot, expected.slot);
  EXPECT_EQ(got.pilot, expected.pilot);
  EXPECT_EQ(got.surname, expected.surname);
  EXPECT_EQ(got.campaignDate, expected.campaignDate);
  EXPECT_EQ(got.hours, expected.hours);
  EXPECT_EQ(got.minutes, expected.minutes);
  EXPECT_EQ(got.region, expected.region);
  EXPECT_EQ(got.foundAt, expected.foundAt);
  EXPECT_EQ(got.facts, expected.facts);
  EXPECT_TRUE(a.missionsOf("Nobody|1").empty());

  std::map<std::string, MissionStats> stats = a.stats();
  ASSERT_EQ(stats.size(), 2u);
  EXPECT_EQ(stats["Baker|61500"].count, 2);
  // The span goes by date, not by order of keeping: 170301 was kept last and is still the first
  // date.
  EXPECT_EQ(stats["Baker|61500"].firstDate, 170301);
  EXPECT_EQ(stats["Baker|61500"].lastDate, 170302);
  EXPECT_EQ(stats["Carter|61500"].count, 1);
  EXPECT_EQ(stats["Carter|61500"].pilot, "Otto <b>Baker");
}

TYPED_TEST(Archive, AMissionWithoutACampaignDateSpansNoDates) {
  MissionArchive& a = this->archive();
  a.keep(mission("", 0, 5), log(5));
  a.keep(mission("", 160805, 6), log(6));
  // Date 0 means no date. Counted as one it would be the smallest and become firstDate, so the
  // mission adds to count but not to the span.
  MissionStats st = a.stats()[""];
  EXPECT_EQ(st.count, 2);
  EXPECT_EQ(st.firstDate, 160805);
  EXPECT_EQ(st.lastDate, 160805);
}

TEST(StoreArchive, MissionsOutliveTheProgram) {
  GameFolder g;
  {
    // The inner scope closes the first store before the second opens the same file, so what is
    // found below was read from disk.
    InStore s(g);
    s.archive().keep(mission("Baker|61500", 170302, 10), log(10));
  }
  InStore again(g);
  ASSERT_EQ(again.archive().missionsOf("Baker|61500").size(), 1u);
  EXPECT_TRUE(again.archive().holds(log(10)));
  // A log kept once is not kept twice, even by a later run.
  MissionKeeper keeper(again.archive());
  // The same bytes as the log kept above, this time met as the game's debrief file.
  g.write(kGameDebriefFile, log(10));
  EXPECT_EQ(keeper.look(g.session), KeepOutcome::AlreadyKept);
}

// With the history: a delete moves the later campaigns down a slot and keeps the
// deleted one; both keep their missions, and the deleted one its victories and notes.
TEST(GameLogbookWithHistory, CareersKeepTheirMissionsThroughADelete) {
  GameFolder g;
  SlotHistory history(g.session);
  history.open();
  g.session.history = &history;
  // Stops the test before the store is dereferenced. The archive shares the history's store rather
  // than opening one of its own.
  ASSERT_TRUE(history.store());
  StoreArchive archive(*history.store());
  MissionKeeper keeper(archive);
  GameLogbook logbook(g.session, archive);

  for (int k = 0; k < 2; ++k) {
    CampaignFileBuilder c;
    c.player.lastName = k == 0 ? "Baker*" : "Carter*";
    c.ownName("campgn0" + std::to_string(k) + ".dat").date(1, 3 + k, 1917).victory(5, 8, 1916, 36);
    g.write(slotNames(k).campaignFile, c.build());
    g.fs.makeDir("pilots");
    g.fs.makeDir(slotNames(k).pilotFolder);
    g.write(joinPath(slotNames(k).pilotFolder, "vic1.txt"), "note " + std::to_string(k) + "\r\n");
    // The last two bytes are the digits of the slot, 00 and then 01, and tell whose mission the
    // debrief file is.
    g.write(kLastSaveFile, Bytes{0, 0, 0, 0, 0, 0, '0', std::uint8_t('0' + k)});
    g.write(kGameDebriefFile, log(10 + k));
    // The look belongs inside the loop: the next round overwrites both the last save and the
    // debrief file.
    ASSERT_EQ(keeper.look(g.session), KeepOutcome::Kept);
  }

  deleteCampaign(g.session, 0, 2);  // Baker goes; Carter moves to slot 0

  std::vector<PilotEntry> pilots = logbook.pilots();
  // The pilot who still holds a slot comes first; the deleted one follows with slot -1. The star
  // that ends lastName does not appear in either name.
  ASSERT_EQ(pilots.size(), 2u);
  EXPECT_EQ(pilots[0].name, "Otto Carter");
  EXPECT_EQ(pilots[0].slot, 0);
  EXPECT_EQ(pilots[0].missions, 1);
  EXPECT_EQ(pilots[1].name, "Otto Baker");
  EXPECT_EQ(pilots[1].slot, -1);
  EXPECT_EQ(pilots[1].status, kDeletedStatus);
  EXPECT_EQ(pilots[1].missions, 1);
  EXPECT_EQ(pilots[1].victories, 1);

  // Missions are looked up by career, not by slot. Baker's was kept while he held slot 0, which is
  // now Carter's, and by slot it would pass to the wrong pilot.
  ASSERT_EQ(logbook.missions(pilots[1].career).size(), 1u);
  EXPECT_EQ(logbook.missions(pilots[1].career)[0].campaignDate, 170301);
  EXPECT_EQ(*logbook.debrief(logbook.missions(pilots[1].career)[0].id), log(10));
  Career baker = logbook.career(pilots[1].id);
  ASSERT_EQ(baker.victories.size(), 1u);
  // The note was written with CRLF and is read back with a bare \n.
  EXPECT_EQ(baker.victories[0].note, "note 0\n");
  EXPECT_EQ(logbook.victories(pilots[1].id).size(), 1u);
  // Carter's note was written in the folder of slot 1 and must have moved down with him.
  EXPECT_EQ(logbook.career(pilots[0].id).victories[0].note, "note 1\n");
}

}  // namespace
}  // namespace bv
