#include "patches/Ledger.h"

#include <algorithm>
#include <cerrno>
#include <set>

#include <fcntl.h>
#include <unistd.h>

#define XXH_STATIC_LINKING_ONLY  // the streaming state on the stack
#include <xxhash.h>

#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/SlotHistory.h"
#include "patches/PatchFiles.h"
#include "patches/PatchPlan.h"

namespace bv {

namespace {

std::string lower(const std::string& s) { return toLowerAscii(s); }

// The path below the patch folder of a copy's source, patches\<name>\<rel>: the same
// file in another patch is patches\<other>\<rel>.
std::string relativeInPatch(const std::string& source) {
  auto first = source.find('\\');
  auto second = first == std::string::npos ? first : source.find('\\', first + 1);
  return second == std::string::npos ? std::string() : source.substr(second + 1);
}

// The patch a copy comes from, or empty when it comes from elsewhere (the backup).
std::string patchOfSource(const std::string& source) {
  std::string prefix = std::string(kPatchesFolder) + "\\";
  if (source.size() <= prefix.size() || !sameName(source.substr(0, prefix.size()), prefix)) return {};
  auto end = source.find('\\', prefix.size());
  return end == std::string::npos ? std::string() : source.substr(prefix.size(), end - prefix.size());
}

// Where the Add's run kept the old copy of a target (as runPlan names it).
std::string keptCopy(const std::string& keepFolder, const std::string& target) {
  return joinPath(keepFolder, target.rfind("..\\", 0) == 0 ? target.substr(3) : target);
}

void tellFailure(Session& s, const std::string& what, const StoreError& e) {
  s.prompter.inform(what + " could not be recorded in the patch ledger (" + std::string(e.what()) +
                    "). Its files show as not recorded in Installed Files.");
}

void eraseLayers(LedgerEntry& e, const std::string& patch) {
  std::erase_if(e.layers, [&](const LedgerLayer& l) { return !l.patch.empty() && sameName(l.patch, patch); });
}

bool hasPatchLayer(const LedgerEntry& e) {
  return std::any_of(e.layers.begin(), e.layers.end(), [](const LedgerLayer& l) { return !l.patch.empty(); });
}

// The backup copies a restore reads: rbbackup\data, its immediate subfolders, and the
// shell music.
void listBackups(Session& s, const std::string& folder, bool withSubfolders,
                 std::map<std::string, std::pair<std::string, FileHash>>& out) {
  for (const auto& f : s.fs.listFiles(folder, "*")) {
    if (!isPlainName(f)) continue;
    std::string path = joinPath(folder, f);
    if (auto h = hashFile(s.fs, path)) out[lower(path)] = {path, *h};
  }
  if (!withSubfolders) return;
  for (const auto& sub : s.fs.listDirs(folder))
    if (isPlainName(sub)) listBackups(s, joinPath(folder, sub), false, out);
}

}  // namespace

namespace {

std::optional<FileHash> hashRealFile(const char* file) {
  // One look-up and one open per file, and the bytes hashed as they are read into one
  // buffer on the stack: Verify and an Add's hashing of thousands of files are bound
  // by the calls into the file system, not by the hashing or allocations.
  // The access time is left alone where the file is ours: a file just copied has one
  // older than its change, so the first read would write its inode and hold up the
  // copying in the file system's journal.
  int fd = ::open(file, O_RDONLY | O_CLOEXEC | O_NOATIME);
  if (fd < 0 && errno == EPERM) fd = ::open(file, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  XXH3_state_t state;
  XXH3_INITSTATE(&state);
  XXH3_128bits_reset(&state);
  alignas(64) std::uint8_t buffer[1 << 16];
  std::uint64_t size = 0;
  bool failed = false;
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // A folder opens but does not read: it is no file.
    if (n < 0) failed = true;
    if (n <= 0) break;
    XXH3_128bits_update(&state, buffer, static_cast<std::size_t>(n));
    size += static_cast<std::uint64_t>(n);
  }
  ::close(fd);
  if (failed) return std::nullopt;
  // The canonical form, as contentKey gives it for the same bytes.
  XXH128_canonical_t c;
  XXH128_canonicalFromHash(&c, XXH3_128bits_digest(&state));
  return FileHash{size, ContentKey(reinterpret_cast<const char*>(c.digest), sizeof c.digest)};
}

}  // namespace

std::optional<FileHash> hashFile(const GameFs& fs, const std::string& path) {
  return hashRealFile(fs.resolve(path).c_str());
}

CopyHasher::CopyHasher(BatchHook afterBatch) : afterBatch_(std::move(afterBatch)) {
  if (afterBatch_) thread_ = std::thread([this] { work(); });
}

CopyHasher::~CopyHasher() { stop(); }

void CopyHasher::copied(const PlacedCopy& copy) {
  add(copy.target, copy.file);
  if (!copy.kept.empty()) add(copy.kept, copy.keptFile);
}

void CopyHasher::add(const std::string& path, const std::string& file) {
  bool batchReady = false;
  {
    std::lock_guard lock(mutex_);
    queue_.emplace_back(path, file);
    batchReady = queue_.size() == kBatch;
  }
  if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
  // The thread is woken once a batch has gathered (or at finish), not for every file:
  // a wake-up per file costs the copying side more than the hashing itself.
  if (batchReady) wake_.notify_one();
}

void CopyHasher::work() {
  if (afterBatch_) afterBatch_(hashes_);
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return closed_ || queue_.size() >= kBatch; });
    if (queue_.empty()) return;
    auto batch = std::move(queue_);
    queue_.clear();
    lock.unlock();
    // The hashes are the thread's own until finish() has joined it: the copying side
    // never waits for them to be filed.
    for (auto& [path, file] : batch) hashes_[lower(path)] = hashRealFile(file.c_str());
    if (afterBatch_) afterBatch_(hashes_);
    lock.lock();
  }
}

void CopyHasher::stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

FileHashes CopyHasher::finish() {
  stop();
  return std::move(hashes_);
}

std::string hashText(const ContentKey& hash) {
  static const char* const digits = "0123456789abcdef";
  std::string out;
  for (char ch : hash) {
    auto c = static_cast<unsigned char>(ch);
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

bool LedgerEntry::holds(const std::string& patch) const {
  return std::any_of(layers.begin(), layers.end(),
                     [&](const LedgerLayer& l) { return !l.patch.empty() && sameName(l.patch, patch); });
}

LedgerEntries PatchLedger::entries() {
  LedgerEntries out;
  Statement& q = store_.sql("SELECT path, patch, present, size, hash FROM ledger_layers ORDER BY path, depth");
  while (q.step()) {
    std::string path = q.text(0);
    LedgerEntry& e = out[lower(path)];
    if (e.path.empty()) e.path = path;
    LedgerLayer l;
    l.patch = q.text(1);
    l.present = q.integer(2) != 0;
    if (!q.isNull(4)) l.copy = FileHash{static_cast<std::uint64_t>(q.integer(3)), q.key(4)};
    e.layers.push_back(std::move(l));
  }
  return out;
}

void PatchLedger::drop(const std::string& path) {
  store_.sql("DELETE FROM ledger_layers WHERE path = ?1").bind(1, path).run();
}

void PatchLedger::put(const LedgerEntry& e) {
  drop(e.path);
  insert(e);
}

void PatchLedger::insert(const LedgerEntry& e) {
  if (!hasPatchLayer(e)) return;
  Statement& ins = store_.sql(
      "INSERT INTO ledger_layers(path, depth, patch, present, size, hash) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
  for (std::size_t i = 0; i < e.layers.size(); ++i) {
    const LedgerLayer& l = e.layers[i];
    ins.bind(1, e.path).bind(2, static_cast<std::int64_t>(i)).bind(3, l.patch).bind(4, std::int64_t{l.present});
    if (l.copy)
      ins.bind(5, static_cast<std::int64_t>(l.copy->size)).bindKey(6, l.copy->hash);
    else
      ins.bindNull(5).bindNull(6);
    ins.run();
  }
}

std::map<std::string, FileHash> PatchLedger::backups() {
  std::map<std::string, FileHash> out;
  Statement& q = store_.sql("SELECT path, size, hash FROM ledger_backups");
  while (q.step()) out[lower(q.text(0))] = FileHash{static_cast<std::uint64_t>(q.integer(1)), q.key(2)};
  return out;
}

void PatchLedger::replaceBackups(const std::map<std::string, std::pair<std::string, FileHash>>& byLower) {
  store_.sql("DELETE FROM ledger_backups").run();
  Statement& ins = store_.sql("INSERT INTO ledger_backups(path, size, hash) VALUES(?1, ?2, ?3)");
  for (const auto& [key, v] : byLower)
    ins.bind(1, v.first).bind(2, static_cast<std::int64_t>(v.second.size)).bindKey(3, v.second.hash).run();
}

std::optional<PatchLedger> ledgerOf(Session& s) {
  if (!s.history || !s.history->store()) return std::nullopt;
  return PatchLedger(*s.history->store());
}

// The rows of an Add, written copy step by copy step in plan order: the copy's layer
// on top, and for a file new to the ledger what it covers. A step waits until the
// hashes it needs are known, so the same steps serve the Add's hashing thread (which
// knows them batch by batch) and a resumed Add (which reads the files at the end).
class AddSteps {
 public:
  // A hash taken already (nothing inside: the file was not there), or null while it is
  // not known yet.
  using Known = std::function<const std::optional<FileHash>*(const std::string& key, const std::string& path)>;

  AddSteps(PatchLedger& ledger, const GameFs& fs, const std::vector<std::string>& inUse, const std::string& name,
           const PatchPlan& plan, const std::string& keepFolder)
      : ledger_(ledger), idx_(fs), inUse_(inUse), name_(name), keepFolder_(keepFolder), all_(ledger.entries()) {
    for (const auto& st : plan.steps)
      if (st.kind == PatchStep::Kind::Copy) copies_.push_back(&st);
  }

  // Writes the steps, in order, up to the first whose hashes are not known.
  void writeKnown(const Known& known) {
    for (; next_ < copies_.size(); ++next_) {
      const PatchStep& st = *copies_[next_];
      const std::string key = lower(st.target);
      LedgerEntry& e = all_[key];
      if (!prepared_) prepare(st, e);
      const std::optional<FileHash>* top = known(key, st.target);
      if (!top) return;
      if (keptCovered_) {
        std::string kept = keptCopy(keepFolder_, st.target);
        const std::optional<FileHash>* original = known(lower(kept), kept);
        if (!original) return;
        e.layers.front().copy = *original;
      }
      eraseLayers(e, name_);
      e.layers.push_back(LedgerLayer{name_, true, *top});
      if (stored_)
        ledger_.put(e);
      else
        ledger_.insert(e);
      prepared_ = false;
    }
  }

 private:
  // What the next step's entry holds beneath the new layer; what needs no hash.
  void prepare(const PatchStep& st, LedgerEntry& e) {
    prepared_ = true;
    keptCovered_ = false;
    // Every entry read from the store, or put in it by an earlier step, has layers.
    stored_ = !e.layers.empty();
    if (stored_) return;
    e.path = st.target;
    // What the copy covers: an original (its kept old copy), or the patches in use
    // that were installed before the ledger and hold the same file.
    LedgerLayer base;
    base.present = st.replacesFile;
    std::vector<LedgerLayer> below;
    if (st.replacesFile) {
      std::string rel = relativeInPatch(st.source);
      auto cut = rel.find_last_of('\\');
      std::string file = rel.substr(cut == std::string::npos ? 0 : cut + 1);
      auto holder = [&](const std::string& p) {
        return cut == std::string::npos ? patchFolder(p) : joinPath(patchFolder(p), rel.substr(0, cut));
      };
      for (const auto& p : inUse_)
        if (!sameName(p, name_) && isPlainName(p) && idx_.present(holder(p), file))
          below.push_back(LedgerLayer{p, true, std::nullopt});
      // An original is hashed; the copy of an unrecorded patch stays unrecorded, so
      // that patch's other files are still shown from its folder.
      keptCovered_ = below.empty();
    }
    e.layers.push_back(std::move(base));
    for (auto& l : below) e.layers.push_back(std::move(l));
  }

  PatchLedger& ledger_;
  FolderIndex idx_;
  const std::vector<std::string>& inUse_;
  const std::string& name_;
  const std::string& keepFolder_;
  LedgerEntries all_;
  std::vector<const PatchStep*> copies_;
  std::size_t next_ = 0;
  // The next step's entry has its layers beneath (stored_: it came from the store, or
  // an earlier step); keptCovered_: its base is the original, hashed from the kept copy.
  bool prepared_ = false;
  bool stored_ = false;
  bool keptCovered_ = false;
};

namespace {

// The hashes taken, and a file not among them hashed now (into read, once).
AddSteps::Known hashedOrRead(const GameFs& fs, const FileHashes& hashed, FileHashes& read) {
  return [&fs, &hashed, &read](const std::string& key, const std::string& path) -> const std::optional<FileHash>* {
    auto it = hashed.find(key);
    if (it != hashed.end()) return &it->second;
    auto r = read.find(key);
    return &(r != read.end() ? r->second : read.emplace(key, hashFile(fs, path)).first->second);
  };
}

}  // namespace

void recordAdd(Session& s, const std::vector<std::string>& inUse, const std::string& name, const PatchPlan& plan,
               const std::string& keepFolder, const FileHashes& hashed) {
  auto ledger = ledgerOf(s);
  if (!ledger) return;
  FileHashes read;
  try {
    AddSteps steps(*ledger, s.fs, inUse, name, plan, keepFolder);
    Store::Transaction t(ledger->store());
    steps.writeKnown(hashedOrRead(s.fs, hashed, read));
    t.commit();
  } catch (const StoreError& e) {
    tellFailure(s, "Adding the patch " + name, e);
  }
}

AddRecording::AddRecording(Session& s, std::vector<std::string> inUse, std::string name, const PatchPlan& plan,
                           std::string keepFolder)
    : s_(s),
      ledger_(*ledgerOf(s)),
      inUse_(std::move(inUse)),
      name_(std::move(name)),
      plan_(plan),
      keepFolder_(std::move(keepFolder)),
      hasher_([this](const FileHashes& hashed) { afterBatch(hashed); }) {}

AddRecording::~AddRecording() {
  hasher_.finish();
  transaction_.reset();  // rolls back what was not committed
}

void AddRecording::afterBatch(const FileHashes& hashed) {
  if (failure_) return;
  try {
    if (!steps_) {
      // The log's checkpoint is left to SQLite's commits: run here, beside the copying,
      // its syncs hold the copying up for longer than it takes in a commit.
      transaction_.emplace(ledger_.store());
      steps_ = std::make_unique<AddSteps>(ledger_, s_.fs, inUse_, name_, plan_, keepFolder_);
    }
    steps_->writeKnown([&](const std::string& key, const std::string&) -> const std::optional<FileHash>* {
      auto it = hashed.find(key);
      return it != hashed.end() ? &it->second : nullptr;
    });
  } catch (const StoreError& e) {
    failure_ = e;
    steps_.reset();
    transaction_.reset();
  }
}

void AddRecording::commit() {
  FileHashes hashed = hasher_.finish();
  try {
    if (failure_) throw *failure_;
    // A file the thread has not seen (none, when every copy was reported) is read now.
    FileHashes read;
    steps_->writeKnown(hashedOrRead(s_.fs, hashed, read));
    transaction_->commit();
  } catch (const StoreError& e) {
    transaction_.reset();
    tellFailure(s_, "Adding the patch " + name_, e);
  }
}

void recordRemove(Session& s, const std::string& name, const PatchPlan& plan) {
  auto ledger = ledgerOf(s);
  if (!ledger) return;
  try {
    LedgerEntries all = ledger->entries();
    Store::Transaction t(ledger->store());
    // The copy that now lies in each target (empty source: none, the file is deleted).
    std::map<std::string, std::string> restored;
    std::vector<std::string> order;
    for (const auto& st : plan.steps) {
      if (st.kind == PatchStep::Kind::Notice) continue;
      auto key = lower(st.target);
      if (!restored.count(key)) order.push_back(key);
      restored[key] = st.kind == PatchStep::Kind::Copy ? st.source : std::string();
    }
    for (const auto& key : order) {
      auto it = all.find(key);
      if (it == all.end()) continue;
      LedgerEntry& e = it->second;
      eraseLayers(e, name);
      std::string from = patchOfSource(restored[key]);
      if (from.empty()) {
        // Back to what lay there before the patches: no patch supplies it any more.
        ledger->drop(e.path);
        continue;
      }
      eraseLayers(e, from);
      e.layers.push_back(LedgerLayer{from, true, hashFile(s.fs, e.path)});
      ledger->put(e);
    }
    // Files the patch no longer holds were left alone; only its layers go.
    std::set<std::string> touched(order.begin(), order.end());
    for (auto& [key, e] : all) {
      if (touched.count(key) || !e.holds(name)) continue;
      eraseLayers(e, name);
      ledger->put(e);
    }
    t.commit();
  } catch (const StoreError& e) {
    tellFailure(s, "Removing the patch " + name, e);
  }
}

void recordBackups(Session& s) {
  auto ledger = ledgerOf(s);
  if (!ledger) return;
  std::map<std::string, std::pair<std::string, FileHash>> copies;
  listBackups(s, kBackupDataFolder, true, copies);
  listBackups(s, kBackupMusicFolder, false, copies);
  try {
    Store::Transaction t(ledger->store());
    ledger->replaceBackups(copies);
    t.commit();
  } catch (const StoreError& e) {
    tellFailure(s, "The backup", e);
  }
}

BackupCheck::BackupCheck(Session& s) : s_(s) {
  auto ledger = ledgerOf(s);
  if (!ledger) return;
  try {
    hashes_ = ledger->backups();
  } catch (const StoreError&) {
    // Without the hashes the copies are restored as before the ledger.
  }
}

bool BackupCheck::intact(const std::string& backupPath) {
  auto it = hashes_.find(lower(backupPath));
  if (it == hashes_.end()) return true;
  auto now = hashFile(s_.fs, backupPath);
  if (now && *now == it->second) return true;
  damaged_.push_back(shownPath(s_.fs, backupPath));
  return false;
}

}  // namespace bv
