// The store: a real SQLite database in a temporary program folder. Its schema is
// versioned, its contents kept once, and a damaged, foreign or newer file is never
// written over.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/SlotHistory.h"
#include "core/Store.h"
#include "support/GameFolder.h"

namespace bv::test {
namespace {

// 2024-03-05 12:00 UTC: the date the damaged copy is named after.
constexpr std::int64_t kNoon = 1709640000;

std::unique_ptr<Store> openStore(GameFolder& g, Store::Opening& o) {
  return Store::open(g.fs, kStoreFile, "20240305", o);
}

std::int64_t pragma(Store& s, const char* text) {
  Statement& st = s.sql(text);
  std::int64_t v = st.step() ? st.integer(0) : -1;
  st.reset();
  return v;
}

// Writes a database of someone else's through SQLite itself.
void writeForeignDatabase(const std::filesystem::path& file, const char* script) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, script, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

std::size_t contentRows(Store& s) {
  return static_cast<std::size_t>(pragma(s, "SELECT count(*) FROM contents"));
}

TEST(Store, ANewStoreIsOursAtThisVersionInWriteAheadMode) {
  GameFolder g;
  Store::Opening o;
  auto store = openStore(g, o);
  ASSERT_TRUE(store);
  EXPECT_EQ(o.state, Store::Opened::Ready);
  EXPECT_TRUE(g.exists("bv11.db"));
  EXPECT_EQ(pragma(*store, "PRAGMA application_id"), 0x42563131);
  EXPECT_EQ(pragma(*store, "PRAGMA user_version"), Store::schemaVersion());
  Statement& mode = store->sql("PRAGMA journal_mode");
  ASSERT_TRUE(mode.step());
  EXPECT_EQ(mode.text(0), "wal");
  mode.reset();
  // Reopened, it is the same store (nothing is rebuilt or moved aside).
  store.reset();
  store = openStore(g, o);
  ASSERT_TRUE(store);
  EXPECT_EQ(o.state, Store::Opened::Ready);
  EXPECT_FALSE(g.exists("bv11.db.damaged-20240305"));
}

TEST(Store, EachContentIsKeptOnceAndComesBackWhole) {
  GameFolder g;
  Store::Opening o;
  auto store = openStore(g, o);
  ASSERT_TRUE(store);
  Bytes journal(1 << 20, 'j');
  journal[12345] = 'x';
  Bytes empty;
  ContentKey a, b, c, d;
  {
    Store::Transaction t(*store);
    a = store->putContent(journal);
    b = store->putContent(journal);
    c = store->putContent(empty);
    journal[12345] = 'y';
    d = store->putContent(journal);
    t.commit();
  }
  EXPECT_EQ(a, b);
  EXPECT_NE(a, d);
  EXPECT_EQ(contentRows(*store), 3u);
  EXPECT_EQ(store->content(d), journal);
  EXPECT_EQ(store->content(c), Bytes{});
  journal[12345] = 'x';
  EXPECT_EQ(store->content(a), journal);
}

TEST(Store, ATransactionNotCommittedLeavesNothing) {
  GameFolder g;
  Store::Opening o;
  auto store = openStore(g, o);
  ASSERT_TRUE(store);
  {
    Store::Transaction t(*store);
    store->putContent(Bytes{1, 2, 3});
  }
  EXPECT_EQ(contentRows(*store), 0u);
}

TEST(Store, AFullStoreFailsWithSQLitesReason) {
  GameFolder g;
  Store::Opening o;
  auto store = openStore(g, o);
  ASSERT_TRUE(store);
  // The page limit is how SQLite sees a full disk.
  store->exec("PRAGMA max_page_count = " + std::to_string(pragma(*store, "PRAGMA page_count")));
  Store::Transaction t(*store);
  try {
    store->putContent(Bytes(100000, 7));
    FAIL() << "the content did not fit, yet no error";
  } catch (const StoreError& e) {
    EXPECT_STREQ(e.what(), "database or disk is full");
  }
}

TEST(ContentKey, EveryByteAndTheLengthCount) {
  // One byte changed anywhere (the first, inside a 16-byte block, the tail) or one
  // more zero byte at the end gives another key.
  for (std::size_t size : {std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17},
                           std::size_t{20000}}) {
    Bytes b(size, 0);
    ContentKey base = contentKey(b);
    EXPECT_EQ(base.size(), 16u);
    for (std::size_t at : {std::size_t{0}, size / 2, size - 1}) {
      Bytes changed = b;
      changed[at] = 1;
      EXPECT_NE(contentKey(changed), base) << size << " bytes, changed at " << at;
    }
    Bytes longer = b;
    longer.push_back(0);
    EXPECT_NE(contentKey(longer), base) << size;
  }
}

struct DamagedStore : ::testing::Test {
  GameFolder g;
  SlotHistory history{g.session};
  void SetUp() override { g.session.clock = [] { return kNoon; }; }
};

TEST_F(DamagedStore, GarbageIsMovedAsideOnceAndANewStoreStarted) {
  g.write("bv11.db", "this is not a database, though it has a name like one");
  history.open();
  ASSERT_TRUE(history.enabled());
  EXPECT_EQ(g.readText("bv11.db.damaged-20240305"), "this is not a database, though it has a name like one");
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_NE(g.prompter.informs()[0].find("It has been moved aside as "), std::string::npos);
  EXPECT_NE(g.prompter.informs()[0].find("bv11.db.damaged-20240305"), std::string::npos);
  // The next start finds the new store sound and says nothing.
  SlotHistory again(g.session);
  again.open();
  EXPECT_TRUE(again.enabled());
  EXPECT_EQ(g.prompter.informs().size(), 1u);
}

TEST_F(DamagedStore, AForeignDatabaseIsMovedAsideAndASecondOneTheSameDayToo) {
  writeForeignDatabase(g.real("bv11.db"), "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('mine');");
  g.write("bv11.db.damaged-20240305", "an earlier damaged store");
  history.open();
  ASSERT_TRUE(history.enabled());
  EXPECT_EQ(g.readText("bv11.db.damaged-20240305"), "an earlier damaged store");
  EXPECT_TRUE(g.exists("bv11.db.damaged-20240305-2"));
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_NE(g.prompter.informs()[0].find("not bv11's"), std::string::npos);
}

// A store of the version before the patch ledger (the logbook's step its last) takes
// the ledger's step when opened, and keeps what it held.
TEST(Store, AStoreOfTheLogbooksVersionTakesTheLedgersStepAndKeepsItsMissions) {
  GameFolder g;
  {
    Store::Opening o;
    auto store = openStore(g, o);
    ASSERT_TRUE(store);
    store->exec("DROP TABLE ledger_layers; DROP TABLE ledger_backups; PRAGMA user_version = 2;");
    store->exec("INSERT INTO logbook_missions(content, career, slot, pilot, campaign_date, hours, minutes, region,"
                " surname, found_at, duration, crashes, towns) VALUES(x'01', 'c', 3, 'Pilot', 1, 2, 3, 'r', 's',"
                " 4, 5, 0, '')");
  }
  Store::Opening o;
  auto store = openStore(g, o);
  ASSERT_TRUE(store);
  EXPECT_EQ(o.state, Store::Opened::Ready);
  EXPECT_EQ(pragma(*store, "PRAGMA user_version"), Store::schemaVersion());
  EXPECT_EQ(pragma(*store, "SELECT count(*) FROM logbook_missions WHERE pilot = 'Pilot'"), 1);
  EXPECT_EQ(pragma(*store, "SELECT count(*) FROM ledger_layers"), 0);
  EXPECT_EQ(pragma(*store, "SELECT count(*) FROM ledger_backups"), 0);
  EXPECT_FALSE(g.exists("bv11.db.damaged-20240305"));
}

TEST_F(DamagedStore, ANewerStoreIsLeftAsItIsAndHistoryIsOff) {
  {
    Store::Opening o;
    auto store = openStore(g, o);
    ASSERT_TRUE(store);
    store->exec("PRAGMA user_version = " + std::to_string(Store::schemaVersion() + 1));
  }
  Bytes before = g.read("bv11.db");
  history.open();
  EXPECT_FALSE(history.enabled());
  ASSERT_EQ(g.prompter.informs().size(), 1u);
  EXPECT_NE(g.prompter.informs()[0].find("comes from a newer version of bv11"), std::string::npos);
  EXPECT_EQ(g.read("bv11.db"), before);
  EXPECT_FALSE(g.exists("bv11.db.damaged-20240305"));
  // Changes go on unrecorded, without a question.
  EXPECT_TRUE(history.beforeChange({0}, op::kNextEvent));
  history.afterChange();
  EXPECT_EQ(g.read("bv11.db"), before);
}

}  // namespace
}  // namespace bv::test
