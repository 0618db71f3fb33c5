#pragma once
// The program's store: one SQLite database, bv11.db in the program folder, for what
// bv11 keeps beyond the game's own files (the campaign history, the patch ledger; the
// logbook joins it later). Only Store.cpp sees sqlite3; callers speak SQL through
// Statement and keep file contents through putContent/content.
//
// Schema versions. The database's application_id marks it as bv11's; its user_version
// counts the schema steps applied (kSchemaSteps in Store.cpp, oldest first). A later
// feature adds its tables as one more step at the end, so every older store is brought
// up step by step at open, and a store whose user_version is above the steps this
// build knows comes from a newer bv11: it is left untouched and the store is off.
//
// File contents are kept once per distinct content, under the bytes' XXH3-128 hash
// (a hit is checked byte for byte, so two contents never share a key unnoticed).
//
// Errors of SQLite inside a statement or a transaction throw StoreError with SQLite's
// own words ("database or disk is full"); the callers turn them into messages.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bytes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bv {

class GameFs;

constexpr const char* kStoreFile = "bv11.db";

struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A content key: 16 bytes of hash.
using ContentKey = std::string;
ContentKey contentKey(std::span<const std::uint8_t> bytes);

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters count from 1. Text and blobs are copied by SQLite.
  Statement& bind(int i, std::int64_t v);
  Statement& bind(int i, std::string_view text);
  Statement& bindBlob(int i, std::span<const std::uint8_t> bytes);
  Statement& bindNull(int i);
  Statement& bindKey(int i, const ContentKey& key);
  // Runs to the next row: true with a row to read, false when done. The statement is
  // reset (bindings cleared) when it runs out, and by reset().
  bool step();
  // Runs a statement that yields no rows.
  void run();
  void reset();

  // Columns count from 0.
  std::int64_t integer(int col) const;
  std::string text(int col) const;
  Bytes blob(int col) const;
  bool isNull(int col) const;
  ContentKey key(int col) const;

 private:
  friend class Store;
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

class Store {
 public:
  enum class Opened {
    Ready,     // opened (and brought up to this build's schema)
    Replaced,  // a damaged or foreign file was moved aside; a new store was started
    Newer,     // written by a newer bv11: left untouched, the store is off
    Failed,    // could not be opened or started at all: the store is off
  };
  struct Opening {
    Opened state = Opened::Failed;
    std::string message;  // for Replaced, Newer and Failed: what to tell the user
  };

  // Opens (or starts) the store file of the program folder. dateStamp (yyyymmdd) names
  // the copy a damaged store is moved to: bv11.db.damaged-<yyyymmdd>. Returns the
  // store, or nothing when it is off (the Opening says why).
  static std::unique_ptr<Store> open(GameFs& fs, const std::string& file, const std::string& dateStamp,
                                     Opening& result);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // The schema steps this build knows (the user_version of a store it has opened).
  static int schemaVersion();

  // A statement prepared once per text and reused.
  Statement& sql(std::string_view text);
  // Runs statements that take no parameters (a pragma, a script).
  void exec(const std::string& text);
  std::int64_t lastInsertId() const;
  int changes() const;

  // One transaction: BEGIN IMMEDIATE at construction, commit(), or rollback when it
  // ends uncommitted (an exception, an early return). Transactions do not nest.
  class Transaction {
   public:
    explicit Transaction(Store& s);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    Store& s_;
    bool done_ = false;
  };

  // Keeps the bytes (once per distinct content) and returns their key. Inside a
  // transaction; a key already kept costs one lookup and one comparison.
  ContentKey putContent(std::span<const std::uint8_t> bytes);
  // The bytes kept under the key; nothing when they are not (or no longer) there.
  std::optional<Bytes> content(const ContentKey& key);
  // Removes those of the keys that no table of the schema names any more (every table
  // that keeps contents is listed with the schema steps).
  void dropUnusedContent(const std::vector<ContentKey>& keys);

 private:
  explicit Store(sqlite3* db) : db_(db) {}
  void upgrade(int from);

  sqlite3* db_;
  std::map<std::string, std::unique_ptr<Statement>, std::less<>> statements_;
};

}  // namespace bv
