#include "core/Store.h"

#include <sqlite3.h>
#include <xxhash.h>

#include <cstring>

#include "core/GameFs.h"

namespace bv {

namespace {

// "BV11" in the database header: the file is bv11's store.
constexpr int kApplicationId = 0x42563131;

// The schema, one step per entry, oldest first; user_version = steps applied. Never
// change a step once shipped: add one. Each table that keeps contents (a `content`
// column of ContentKeys) is named in kContentUsers.
constexpr const char* kSchemaSteps[] = {
    // 1: the campaign history. A campaign lives in a slot (slot NULL once deleted);
    // each change keeps the slot's files before it and after it (side 0 and 1), by
    // role (see SlotHistory), and the campaign's summary on both sides.
    R"sql(
CREATE TABLE contents(id INTEGER PRIMARY KEY, key BLOB NOT NULL UNIQUE, size INTEGER NOT NULL,
                      data BLOB NOT NULL);
CREATE TABLE campaigns(id INTEGER PRIMARY KEY, slot INTEGER UNIQUE, pilot TEXT NOT NULL DEFAULT '',
                       last_date TEXT NOT NULL DEFAULT '', deleted_at INTEGER);
CREATE TABLE changes(id INTEGER PRIMARY KEY,
                     campaign INTEGER NOT NULL REFERENCES campaigns(id) ON DELETE CASCADE,
                     at INTEGER NOT NULL, operation TEXT NOT NULL, note TEXT NOT NULL DEFAULT '',
                     done INTEGER NOT NULL DEFAULT 0,
                     b_present INTEGER NOT NULL DEFAULT 0, b_date TEXT NOT NULL DEFAULT '',
                     b_time TEXT NOT NULL DEFAULT '', b_rank TEXT NOT NULL DEFAULT '',
                     b_victories INTEGER NOT NULL DEFAULT 0, b_medals INTEGER NOT NULL DEFAULT 0,
                     b_status TEXT NOT NULL DEFAULT '',
                     a_present INTEGER NOT NULL DEFAULT 0, a_date TEXT NOT NULL DEFAULT '',
                     a_time TEXT NOT NULL DEFAULT '', a_rank TEXT NOT NULL DEFAULT '',
                     a_victories INTEGER NOT NULL DEFAULT 0, a_medals INTEGER NOT NULL DEFAULT 0,
                     a_status TEXT NOT NULL DEFAULT '');
CREATE INDEX changes_by_campaign ON changes(campaign, at, id);
CREATE TABLE change_files(change INTEGER NOT NULL REFERENCES changes(id) ON DELETE CASCADE,
                          side INTEGER NOT NULL, role TEXT NOT NULL, content BLOB NOT NULL,
                          PRIMARY KEY(change, side, role)) WITHOUT ROWID;
CREATE INDEX change_files_by_content ON change_files(content);
)sql",
    // 2: the logbook. Every mission log bv11 has seen, once per content, with the
    // campaign it was flown in (the career: pilot and enlistment date) and what its
    // list shows.
    R"sql(
CREATE TABLE logbook_missions(id INTEGER PRIMARY KEY, content BLOB NOT NULL UNIQUE,
                              career TEXT NOT NULL, slot INTEGER NOT NULL, pilot TEXT NOT NULL,
                              campaign_date INTEGER NOT NULL, hours INTEGER NOT NULL,
                              minutes INTEGER NOT NULL, region TEXT NOT NULL, surname TEXT NOT NULL,
                              found_at INTEGER NOT NULL, duration INTEGER NOT NULL,
                              crashes INTEGER NOT NULL, towns TEXT NOT NULL);
CREATE INDEX logbook_missions_by_career ON logbook_missions(career, id);
)sql",
    // 3: the patch ledger. Per game file (path as the patch manager writes it), its
    // stack bottom up: depth 0 what lay there before any patch (patch ''), then each
    // patch's copy in the order they were added; present 0 where no file was, hash and
    // size NULL where the copy was never hashed. And the hash of every backup copy.
    R"sql(
CREATE TABLE ledger_layers(path TEXT NOT NULL COLLATE NOCASE, depth INTEGER NOT NULL,
                           patch TEXT NOT NULL, present INTEGER NOT NULL, size INTEGER, hash BLOB,
                           PRIMARY KEY(path, depth)) WITHOUT ROWID;
CREATE TABLE ledger_backups(path TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, size INTEGER NOT NULL,
                            hash BLOB NOT NULL) WITHOUT ROWID;
)sql",
};
constexpr int kStepCount = static_cast<int>(std::size(kSchemaSteps));
constexpr const char* kContentUsers[] = {"change_files", "logbook_missions"};

std::string errorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// One statement run to its end without results, for the fixed texts of this file.
void execOn(sqlite3* db, const char* text) {
  char* err = nullptr;
  if (sqlite3_exec(db, text, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string why = err ? err : errorText(db);
    sqlite3_free(err);
    throw StoreError(why);
  }
}

std::int64_t pragmaNumber(sqlite3* db, const char* pragma) {
  Statement st(db, pragma);
  return st.step() ? st.integer(0) : 0;
}

// Why the file is not a store of ours, or nothing when it is one (or empty).
enum class Kind { Empty, Ours, Newer, Foreign };

Kind kindOf(sqlite3* db) {
  std::int64_t id = pragmaNumber(db, "PRAGMA application_id");
  std::int64_t version = pragmaNumber(db, "PRAGMA user_version");
  Statement tables(db, "SELECT count(*) FROM sqlite_master");
  std::int64_t n = tables.step() ? tables.integer(0) : 0;
  tables.reset();
  if (id == 0 && version == 0 && n == 0) return Kind::Empty;
  if (id != kApplicationId) return Kind::Foreign;
  if (version > kStepCount) return Kind::Newer;
  return Kind::Ours;
}

sqlite3* openFile(const std::string& path, std::string& why) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    why = errorText(db);
    sqlite3_close(db);
    return nullptr;
  }
  // Another program reading the store (sqlite3's .backup) holds it only briefly.
  sqlite3_busy_timeout(db, 2000);
  sqlite3_extended_result_codes(db, 0);
  return db;
}

// The first free name of the form bv11.db.damaged-<yyyymmdd>[-n].
std::string asideName(GameFs& fs, const std::string& file, const std::string& dateStamp) {
  std::string base = file + ".damaged-" + dateStamp;
  std::string name = base;
  for (int n = 2; fs.isFile(name) && n < 1000; ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

ContentKey contentKey(std::span<const std::uint8_t> bytes) {
  // XXH3-128 in its canonical (big-endian) form, the bytes xxhsum -H2 prints. Keys of
  // stores written with the earlier home-made hash stay valid: a key is only ever
  // looked up as stored, and a content kept under an old key is merely kept once more.
  XXH128_canonical_t c;
  XXH128_canonicalFromHash(&c, XXH3_128bits(bytes.data(), bytes.size()));
  return ContentKey(reinterpret_cast<const char*>(c.digest), sizeof c.digest);
}

// ---- Statement ----

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_,
                         nullptr) != SQLITE_OK)
    throw StoreError(errorText(db));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bind(int i, std::int64_t v) {
  sqlite3_bind_int64(stmt_, i, v);
  return *this;
}

Statement& Statement::bind(int i, std::string_view text) {
  sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::bindBlob(int i, std::span<const std::uint8_t> bytes) {
  // An empty blob is still a blob, not NULL.
  static const std::uint8_t none = 0;
  sqlite3_bind_blob(stmt_, i, bytes.empty() ? &none : bytes.data(), static_cast<int>(bytes.size()),
                    SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::bindNull(int i) {
  sqlite3_bind_null(stmt_, i);
  return *this;
}

bool Statement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  std::string why = rc == SQLITE_DONE ? std::string() : errorText(db_);
  reset();
  if (rc != SQLITE_DONE) throw StoreError(why);
  return false;
}

void Statement::run() {
  while (step()) {
  }
}

void Statement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::int64_t Statement::integer(int col) const { return sqlite3_column_int64(stmt_, col); }

std::string Statement::text(int col) const {
  const unsigned char* t = sqlite3_column_text(stmt_, col);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)))
           : std::string();
}

Bytes Statement::blob(int col) const {
  const auto* b = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, col));
  int n = sqlite3_column_bytes(stmt_, col);
  return b ? Bytes(b, b + n) : Bytes();
}

Statement& Statement::bindKey(int i, const ContentKey& key) {
  return bindBlob(i, std::span(reinterpret_cast<const std::uint8_t*>(key.data()), key.size()));
}

ContentKey Statement::key(int col) const {
  const char* b = static_cast<const char*>(sqlite3_column_blob(stmt_, col));
  return b ? ContentKey(b, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : ContentKey();
}

bool Statement::isNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }

// ---- Store ----

int Store::schemaVersion() { return kStepCount; }

std::unique_ptr<Store> Store::open(GameFs& fs, const std::string& file, const std::string& dateStamp,
                                   Opening& result) {
  const std::string shown = fs.nativePath(file);
  std::string path = fs.resolve(file).string();
  std::string why;
  std::string damage;
  sqlite3* db = openFile(path, why);
  if (!db) {
    result = {Opened::Failed, "The history store " + shown + " could not be opened (" + why +
                                  "). No history is kept while bv11 runs."};
    return nullptr;
  }
  try {
    Kind kind = kindOf(db);
    if (kind == Kind::Newer) {
      sqlite3_close(db);
      result = {Opened::Newer, "The history store " + shown +
                                   " comes from a newer version of bv11. It is left as it is, and no "
                                   "history is kept while this version runs."};
      return nullptr;
    }
    if (kind == Kind::Foreign) damage = "it is not bv11's history store";
  } catch (const StoreError& e) {
    damage = e.what();
  }

  if (!damage.empty()) {
    sqlite3_close(db);
    std::string aside = asideName(fs, file, dateStamp);
    FsResult moved = fs.moveFile(file, aside);
    if (!moved) {
      result = {Opened::Failed, "The history store " + shown + " is damaged (" + damage +
                                    ") and could not be moved aside (" + moved.message +
                                    "). No history is kept while bv11 runs."};
      return nullptr;
    }
    // The write-ahead log belongs to the damaged file; the index beside it is rebuilt.
    if (fs.isFile(file + "-wal")) fs.moveFile(file + "-wal", aside + "-wal");
    if (fs.isFile(file + "-shm")) fs.remove(file + "-shm");
    db = openFile(path, why);
    if (!db) {
      result = {Opened::Failed, "The history store " + shown + " could not be started (" + why +
                                    "). No history is kept while bv11 runs."};
      return nullptr;
    }
    result = {Opened::Replaced, "The history store " + shown + " was damaged (" + damage +
                                    "). It has been moved aside as " + fs.nativePath(aside) +
                                    ", and a new one has been started."};
  } else {
    result = {Opened::Ready, {}};
  }

  std::unique_ptr<Store> store(new Store(db));
  try {
    execOn(db, "PRAGMA foreign_keys = ON");
    // The write-ahead log keeps readers (a copy through sqlite3's .backup) and the
    // program apart; NORMAL syncs at checkpoints, which a crash of bv11 cannot undo.
    execOn(db, "PRAGMA journal_mode = WAL");
    execOn(db, "PRAGMA synchronous = NORMAL");
    store->upgrade(static_cast<int>(pragmaNumber(db, "PRAGMA user_version")));
  } catch (const StoreError& e) {
    result = {Opened::Failed, "The history store " + shown + " could not be prepared (" + e.what() +
                                  "). No history is kept while bv11 runs."};
    return nullptr;
  }
  return store;
}

Store::~Store() {
  statements_.clear();
  sqlite3_close(db_);
}

void Store::upgrade(int from) {
  if (from >= kStepCount) return;
  Transaction t(*this);
  if (from == 0) exec("PRAGMA application_id = " + std::to_string(kApplicationId));
  for (int step = from; step < kStepCount; ++step) exec(kSchemaSteps[step]);
  exec("PRAGMA user_version = " + std::to_string(kStepCount));
  t.commit();
}

Statement& Store::sql(std::string_view text) {
  auto it = statements_.find(text);
  if (it == statements_.end())
    it = statements_.emplace(std::string(text), std::make_unique<Statement>(db_, text)).first;
  it->second->reset();
  return *it->second;
}

void Store::exec(const std::string& text) { execOn(db_, text.c_str()); }

std::int64_t Store::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

int Store::changes() const { return sqlite3_changes(db_); }

Store::Transaction::Transaction(Store& s) : s_(s) { s_.exec("BEGIN IMMEDIATE"); }

Store::Transaction::~Transaction() {
  if (!done_) sqlite3_exec(s_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Store::Transaction::commit() {
  s_.exec("COMMIT");
  done_ = true;
}

ContentKey Store::putContent(std::span<const std::uint8_t> bytes) {
  ContentKey key = contentKey(bytes);
  Statement& find = sql("SELECT data FROM contents WHERE key = ?1");
  find.bindKey(1, key);
  if (find.step()) {
    // Compared in place: the kept bytes are not copied out.
    const void* kept = sqlite3_column_blob(find.stmt_, 0);
    std::size_t n = static_cast<std::size_t>(sqlite3_column_bytes(find.stmt_, 0));
    bool same = n == bytes.size() && (n == 0 || std::memcmp(kept, bytes.data(), n) == 0);
    find.reset();
    if (!same) throw StoreError("two different file contents have the same key");
    return key;
  }
  sql("INSERT INTO contents(key, size, data) VALUES(?1, ?2, ?3)")
      .bindKey(1, key)
      .bind(2, static_cast<std::int64_t>(bytes.size()))
      .bindBlob(3, bytes)
      .run();
  return key;
}

std::optional<Bytes> Store::content(const ContentKey& key) {
  Statement& find = sql("SELECT data FROM contents WHERE key = ?1");
  find.bindKey(1, key);
  if (!find.step()) return std::nullopt;
  Bytes b = find.blob(0);
  find.reset();
  return b;
}

void Store::dropUnusedContent(const std::vector<ContentKey>& keys) {
  std::string unused = "DELETE FROM contents WHERE key = ?1";
  for (const char* table : kContentUsers)
    unused += std::string(" AND NOT EXISTS (SELECT 1 FROM ") + table + " WHERE content = ?1)";
  Statement& drop = sql(unused);
  for (const auto& key : keys) {
    drop.bindKey(1, key).run();
  }
}

}  // namespace bv
