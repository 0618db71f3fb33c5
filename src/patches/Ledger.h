#pragma once
// The patch ledger: for every game file that an installed patch put there, the stack
// of what lies in it bottom up (what was there before any patch, then each patch's
// copy in the order they were added) with the size and XXH3-128 hash of each copy as
// it was installed; and the hash of every backup copy that "Backup RB Files" made.
// It lives in the program's store (bv11.db) beside ptchlist.txt, which stays the
// record of what is in use: the ledger only adds what that list cannot say.
//
// Add, Remove and the backup call the record functions below once their files are in
// place. A store that is off, or a write that fails, never stops an operation: the
// files then show as "not recorded" (a failed write is told once).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/Store.h"

namespace bv {

class GameFs;
struct PatchPlan;
struct PlacedCopy;
struct Session;

// A file's length and XXH3-128 hash (canonical, 16 bytes).
struct FileHash {
  std::uint64_t size = 0;
  ContentKey hash;
  bool operator==(const FileHash&) const = default;
};
// Nothing when the file is not there.
std::optional<FileHash> hashFile(const GameFs& fs, const std::string& path);

// Game path (lower case) -> the file's hash, nothing where it was not there.
using FileHashes = std::map<std::string, std::optional<FileHash>>;

// Hashes the files an Add copies on a second thread while the copying goes on, each
// (and the old copy kept of it) as the run reports it in place, so that the ledger
// adds little to the Add's time. Only the reading happens on the thread: the run has
// resolved the paths. A file reported twice takes its later hash.
class CopyHasher {
 public:
  // Told on the thread once before the first batch (with nothing hashed yet) and after
  // each batch, with every hash taken so far. With one, the thread starts at once.
  using BatchHook = std::function<void(const FileHashes& hashed)>;

  CopyHasher() = default;
  explicit CopyHasher(BatchHook afterBatch);
  CopyHasher(const CopyHasher&) = delete;
  CopyHasher& operator=(const CopyHasher&) = delete;
  ~CopyHasher();

  void copied(const PlacedCopy& copy);
  // Waits for the files reported so far; what was hashed, by lower-case game path.
  // Called once, after the last file.
  FileHashes finish();

 private:
  void stop();
  void add(const std::string& path, const std::string& file);
  void work();

  static constexpr std::size_t kBatch = 64;

  BatchHook afterBatch_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<std::string, std::string>> queue_;
  bool closed_ = false;
  FileHashes hashes_;
  std::thread thread_;
};
// The hash as xxhsum -H2 prints it: 32 lower-case hexadecimal digits.
std::string hashText(const ContentKey& hash);

struct LedgerLayer {
  std::string patch;             // empty: what lay there before any patch
  bool present = true;           // a file was there (false: the patch's copy was new)
  std::optional<FileHash> copy;  // nothing: never hashed ("not recorded")
};

// One game file: its path as the patch manager writes it (..\data\sub\f, date\key\f)
// and its stack, bottom up; layers[0] is the base, the last one supplies it now.
struct LedgerEntry {
  std::string path;
  std::vector<LedgerLayer> layers;
  const LedgerLayer& top() const { return layers.back(); }
  bool holds(const std::string& patch) const;
};

// Keyed by the lower-case path: the game's file system ignores letter case.
using LedgerEntries = std::map<std::string, LedgerEntry>;

// The ledger's tables in the store.
class PatchLedger {
 public:
  explicit PatchLedger(Store& store) : store_(store) {}

  LedgerEntries entries();
  // Writes the entries whole (an entry without a patch layer is dropped), in the
  // caller's transaction.
  void put(const LedgerEntry& e);
  // put() of an entry the ledger does not hold yet: nothing to replace.
  void insert(const LedgerEntry& e);
  void drop(const std::string& path);
  // Backup copies by lower-case path.
  std::map<std::string, FileHash> backups();
  void replaceBackups(const std::map<std::string, std::pair<std::string, FileHash>>& byLower);

  Store& store() { return store_; }

 private:
  Store& store_;
};

// The ledger of the session's store; nothing when the store is off.
std::optional<PatchLedger> ledgerOf(Session& s);

// After an Add has put every file in place (and before the copies it kept in
// keepFolder are cleared): each copied file's new layer, and for a file not in the
// ledger yet what it covers (the kept copy's hash, and the patches in use below it,
// unrecorded). inUse: the patches in use before the Add. hashed: what a CopyHasher
// took as the files were copied; a file it lacks is read here.
void recordAdd(Session& s, const std::vector<std::string>& inUse, const std::string& name, const PatchPlan& plan,
               const std::string& keepFolder, const FileHashes& hashed = {});

class AddSteps;

// recordAdd while the Add runs: its hashing thread also writes the rows, in plan
// order, of each copy whose hashes it has taken, inside one transaction it opens on
// the store at construction, so that only the last batch and the commit are left for
// the end. From construction until commit() or destruction the store is the thread's:
// the caller must not use it (a run of the plan does not). Without commit() the rows
// are rolled back: a cancelled or failed Add records nothing. The thread also looks in
// the folders of the other patches in use for what a copy covers, through the file
// layer's queries (which keep no state), in folders the Add does not change.
class AddRecording {
 public:
  // The arguments as for recordAdd; the ledger's store must be on, and the plan must
  // outlive this.
  AddRecording(Session& s, std::vector<std::string> inUse, std::string name, const PatchPlan& plan,
               std::string keepFolder);
  AddRecording(const AddRecording&) = delete;
  AddRecording& operator=(const AddRecording&) = delete;
  ~AddRecording();

  void copied(const PlacedCopy& copy) { hasher_.copied(copy); }
  // Once the Add is complete: waits for the thread, writes what is left and commits.
  // A store failure, on the thread or here, is told once, as recordAdd tells it.
  void commit();

 private:
  void afterBatch(const FileHashes& hashed);  // on the thread

  Session& s_;
  PatchLedger ledger_;
  std::vector<std::string> inUse_;
  std::string name_;
  const PatchPlan& plan_;
  std::string keepFolder_;
  std::unique_ptr<AddSteps> steps_;
  std::optional<Store::Transaction> transaction_;
  std::optional<StoreError> failure_;
  CopyHasher hasher_;  // last: its thread is started once everything above is there
};

// After a Remove: the patch's layers go; a file put back from another patch takes
// that copy's hash on top, a file restored from the backup or deleted leaves the ledger.
void recordRemove(Session& s, const std::string& name, const PatchPlan& plan);
// After "Backup RB Files": the hash of every copy in rbbackup, replacing those before.
void recordBackups(Session& s);

// Checks backup copies against their hashes as "Restore RB Files" reaches them.
class BackupCheck {
 public:
  explicit BackupCheck(Session& s);
  // False (and the copy is named in damaged()) when the copy differs from what the
  // backup made. A copy the ledger never hashed passes.
  bool intact(const std::string& backupPath);
  const std::vector<std::string>& damaged() const { return damaged_; }

 private:
  Session& s_;
  std::map<std::string, FileHash> hashes_;
  std::vector<std::string> damaged_;
};

}  // namespace bv
