#pragma once
// A game folder held in memory for the fuzz targets. The readers get their bytes
// through the same GameFs calls as in the program, but no call reaches the disk, so
// a run costs no system calls and millions of runs fit in minutes.
//
// Paths are matched as the real layer matches them: backslash or slash separated,
// "." and ".." folded, letter case not significant. Folders must exist before
// files are made in them. Every write and deletion is noted (as the lower-case path
// under the game folder) so a target can check where a reader's follow-up went.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/Session.h"
#include "support/QuietSeams.h"

namespace bvfuzz {

// The game folder as the file layer sees it; it does not exist on disk, so the
// few calls that still resolve a path (messages) fail at their first look.
inline const std::filesystem::path kGameRoot = "/nonexistent-bv11-fuzz/game";

class MemoryFs : public bv::GameFs {
 public:
  MemoryFs() : bv::GameFs(kGameRoot / "bv11") { clear(); }

  // An empty game: the game folder, the program folder and the usual data folders.
  void clear() {
    files_.clear();
    changes.clear();
    static const std::set<std::string> empty = [this] {
      std::set<std::string> d{""};  // the game folder
      for (const char* p : {"", "..\\data", "..\\data\\simpatch", "..\\data\\shellpat", "..\\campaign", "pilots"})
        d.insert(key(p));
      return d;
    }();
    dirs_ = empty;
  }

  // Fixture set-up: not noted as changes.
  void addDir(std::string_view path) { dirs_.insert(key(path)); }
  void put(std::string_view path, const bv::Bytes& bytes) { files_[key(path)] = {name(path), bytes, false}; }
  void put(std::string_view path, const std::uint8_t* data, std::size_t size) {
    put(path, bv::Bytes(data, data + size));
  }
  std::optional<bv::Bytes> get(std::string_view path) const {
    auto it = files_.find(key(path));
    if (it == files_.end()) return std::nullopt;
    return it->second.bytes;
  }

  // The lower-case path under the game folder ("data/simpatch/a.wav"); paths outside
  // it keep their absolute form, so they never pass a prefix check.
  std::string key(std::string_view path) const {
    // Folded by hand rather than through std::filesystem: this runs several times a run.
    static const std::vector<std::string> kRootParts = {"nonexistent-bv11-fuzz", "game"};
    std::vector<std::string> parts;
    if (path.size() >= 2 && path[1] == ':') {
      path.remove_prefix(2);
    } else if (path.empty() || (path[0] != '/' && path[0] != '\\')) {
      parts = kRootParts;
      parts.emplace_back("bv11");
    }
    std::size_t at = 0;
    while (at <= path.size()) {
      std::size_t end = path.find_first_of("\\/", at);
      if (end == std::string_view::npos) end = path.size();
      std::string_view part = path.substr(at, end - at);
      at = end + 1;
      if (part.empty() || part == ".") continue;
      if (part == "..") {
        if (!parts.empty()) parts.pop_back();
        continue;
      }
      parts.push_back(bv::toLowerAscii(part));
    }
    bool inGame = parts.size() >= kRootParts.size() && std::equal(kRootParts.begin(), kRootParts.end(), parts.begin());
    std::string k;
    for (std::size_t i = inGame ? kRootParts.size() : 0; i < parts.size(); ++i) {
      if (!k.empty() || !inGame) k += '/';
      k += parts[i];
    }
    return inGame || !k.empty() ? k : "/";
  }
  static bool isUnder(const std::string& k, const std::string& folderKey) {
    return k.size() > folderKey.size() + 1 && k.compare(0, folderKey.size(), folderKey) == 0 &&
           k[folderKey.size()] == '/';
  }
  // Whether a key names an entry directly inside the folder.
  static bool isChildOf(const std::string& k, const std::string& folderKey) {
    return isUnder(k, folderKey) && k.find('/', folderKey.size() + 1) == std::string::npos;
  }

  // Paths (keys) written, created or deleted since clear(), in order.
  std::vector<std::string> changes;

  std::uint64_t probe(std::string_view path, bv::Probe mode) override {
    std::string k = key(path);
    auto it = files_.find(k);
    if (it == files_.end()) {
      // Created empty when its folder exists; the empty file goes again unless kept.
      if (mode == bv::Probe::KeepEmpty && hasParent(k)) {
        files_[k] = {name(path), {}, false};
        changes.push_back(k);
      }
      return 0;
    }
    std::uint64_t n = it->second.bytes.size();
    if (n == 0 && mode == bv::Probe::DeleteEmpty) {
      files_.erase(it);
      changes.push_back(k);
    }
    return n;
  }
  std::uint64_t length(std::string_view path) const override {
    auto it = files_.find(key(path));
    return it == files_.end() ? 0 : it->second.bytes.size();
  }
  bool isFile(std::string_view path) const override { return files_.count(key(path)) != 0; }
  bool isDir(std::string_view path) const override { return dirs_.count(key(path)) != 0; }
  bool isReadOnly(std::string_view path) const override {
    auto it = files_.find(key(path));
    return it != files_.end() && it->second.readOnly;
  }
  bv::Bytes readAll(std::string_view path) const override {
    auto it = files_.find(key(path));
    return it == files_.end() ? bv::Bytes{} : it->second.bytes;
  }
  bv::Bytes readAt(std::string_view path, std::uint64_t offset, std::size_t count) const override {
    bv::Bytes out(count, 0);
    auto it = files_.find(key(path));
    if (it == files_.end()) return out;
    const bv::Bytes& b = it->second.bytes;
    if (offset < b.size()) {
      std::size_t n = std::min<std::size_t>(count, b.size() - static_cast<std::size_t>(offset));
      std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(offset), n, out.begin());
    }
    return out;
  }

  bv::FsResult writeAt(std::string_view path, std::uint64_t offset, const bv::Bytes& bytes) override {
    std::string k = key(path);
    auto it = files_.find(k);
    if (it == files_.end()) return fail(bv::FsResult::Code::NotFound, "file not found");
    if (it->second.readOnly) return fail(bv::FsResult::Code::Failed, "read-only");
    bv::Bytes& b = it->second.bytes;
    // As a seek past the end and a write: the gap reads as zeros.
    if (b.size() < offset + bytes.size()) b.resize(static_cast<std::size_t>(offset) + bytes.size(), 0);
    std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(offset));
    changes.push_back(k);
    return bv::FsResult::success();
  }
  bv::FsResult writeWhole(std::string_view path, const bv::Bytes& bytes) override {
    std::string k = key(path);
    if (!hasParent(k) || dirs_.count(k)) return fail(bv::FsResult::Code::Failed, "cannot create the file");
    if (isReadOnly(path)) return fail(bv::FsResult::Code::Failed, "read-only");
    files_[k] = {name(path), bytes, false};
    changes.push_back(k);
    return bv::FsResult::success();
  }
  bv::FsResult append(std::string_view path, const bv::Bytes& bytes) override {
    std::string k = key(path);
    auto it = files_.find(k);
    if (it == files_.end()) {
      if (!hasParent(k) || dirs_.count(k)) return fail(bv::FsResult::Code::Failed, "cannot open the file for writing");
      it = files_.emplace(k, File{name(path), {}, false}).first;
    }
    if (it->second.readOnly) return fail(bv::FsResult::Code::Failed, "read-only");
    it->second.bytes.insert(it->second.bytes.end(), bytes.begin(), bytes.end());
    changes.push_back(k);
    return bv::FsResult::success();
  }
  bv::FsResult copyFile(std::string_view from, std::string_view to) override {
    return copyKeys(key(from), key(to), name(to));
  }
  bv::FsResult copyFileExact(const std::filesystem::path& fromFolder, std::string_view fromName,
                             const std::filesystem::path& toFolder, std::string_view toName) override {
    if (!bv::isPlainName(fromName) || !bv::isPlainName(toName))
      return fail(bv::FsResult::Code::Failed, "not a plain file name");
    return copyKeys(key((fromFolder / std::string(fromName)).string()), key((toFolder / std::string(toName)).string()),
                    std::string(toName));
  }
  bv::FsResult remove(std::string_view path) override { return removeKey(key(path)); }
  bv::FsResult removeExact(const std::filesystem::path& folder, std::string_view name) override {
    if (!bv::isPlainName(name)) return fail(bv::FsResult::Code::Failed, "not a plain file name");
    return removeKey(key((folder / std::string(name)).string()));
  }
  bv::FsResult makeDir(std::string_view path) override {
    std::string k = key(path);
    if (dirs_.count(k)) return fail(bv::FsResult::Code::Failed, "folder exists");
    if (files_.count(k) || !hasParent(k)) return fail(bv::FsResult::Code::Failed, "cannot create the folder");
    dirs_.insert(k);
    changes.push_back(k);
    return bv::FsResult::success();
  }
  bv::FsResult removeDir(std::string_view path) override {
    std::string k = key(path);
    if (files_.count(k)) return removeKey(k);
    if (!dirs_.count(k)) return bv::FsResult::success();
    auto under = [&](const std::string& other) { return isUnder(other, k); };
    if (std::any_of(dirs_.begin(), dirs_.end(), under) ||
        std::any_of(files_.begin(), files_.end(), [&](const auto& f) { return under(f.first); }))
      return fail(bv::FsResult::Code::Failed, "folder not empty");
    dirs_.erase(k);
    changes.push_back(k);
    return bv::FsResult::success();
  }
  bv::FsResult makeWritable(std::string_view path) override {
    auto it = files_.find(key(path));
    if (it == files_.end()) return isDir(path) ? bv::FsResult::success() : fail(bv::FsResult::Code::NotFound, "not found");
    it->second.readOnly = false;
    return bv::FsResult::success();
  }
  bv::FsResult moveFile(std::string_view from, std::string_view to) override {
    std::string f = key(from), t = key(to);
    auto src = files_.find(f);
    if (src == files_.end()) return fail(bv::FsResult::Code::NotFound, "file not found");
    if (f == t) return bv::FsResult::success();
    if (!hasParent(t) || dirs_.count(t)) return fail(bv::FsResult::Code::Failed, "cannot rename");
    File moved = std::move(src->second);
    moved.name = name(to);
    files_.erase(src);
    files_[t] = std::move(moved);
    changes.push_back(f);
    changes.push_back(t);
    return bv::FsResult::success();
  }
  // As a hard link: the second name keeps the present content whatever later
  // replaces the first; one that exists already is left as it is.
  bv::FsResult keepCopy(const std::filesystem::path& fromFolder, std::string_view fromName,
                        const std::filesystem::path& toFolder, std::string_view toName) override {
    if (!bv::isPlainName(fromName) || !bv::isPlainName(toName))
      return fail(bv::FsResult::Code::Failed, "not a plain file name");
    std::string t = key((toFolder / std::string(toName)).string());
    if (files_.count(t)) return bv::FsResult::success();
    return copyKeys(key((fromFolder / std::string(fromName)).string()), t, std::string(toName));
  }
  std::vector<std::string> listFiles(std::string_view folder, std::string_view pattern) const override {
    std::vector<std::string> names;
    std::string k = key(folder);
    for (const auto& [fk, f] : files_)
      if (isChildOf(fk, k) && !f.name.ends_with(".bv11tmp") && bv::matchesPattern(f.name, pattern))
        names.push_back(f.name);
    std::sort(names.begin(), names.end(), lessNoCase);
    return names;
  }
  std::vector<std::string> listDirs(std::string_view folder) const override {
    std::vector<std::string> names;
    std::string k = key(folder);
    for (const auto& dk : dirs_)
      if (isChildOf(dk, k)) names.push_back(dk.substr(dk.rfind('/') + 1));
    std::sort(names.begin(), names.end(), lessNoCase);
    return names;
  }
  // A folder in memory holds no symbolic links.
  std::vector<std::string> listLinks(std::string_view) const override { return {}; }

 private:
  struct File {
    std::string name;  // the last component as first spelled
    bv::Bytes bytes;
    bool readOnly = false;
  };

  static bool lessNoCase(const std::string& a, const std::string& b) {
    auto la = bv::toLowerAscii(a), lb = bv::toLowerAscii(b);
    return la != lb ? la < lb : a < b;
  }
  static std::string name(std::string_view path) {
    std::size_t cut = path.find_last_of("\\/");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
  }
  static bv::FsResult fail(bv::FsResult::Code c, const char* why) { return bv::FsResult::failure(c, why); }
  bool hasParent(const std::string& k) const {
    std::size_t cut = k.rfind('/');
    return dirs_.count(cut == std::string::npos ? std::string() : k.substr(0, cut)) != 0;
  }
  bv::FsResult copyKeys(const std::string& from, const std::string& to, std::string toName) {
    auto src = files_.find(from);
    if (src == files_.end()) return fail(bv::FsResult::Code::NotFound, "file not found");
    if (from == to) return bv::FsResult::success();
    if (!hasParent(to) || dirs_.count(to)) return fail(bv::FsResult::Code::Failed, "cannot create the file");
    bv::Bytes bytes = src->second.bytes;
    auto dst = files_.find(to);
    if (dst != files_.end()) toName = dst->second.name;
    files_[to] = {toName, std::move(bytes), false};
    changes.push_back(to);
    return bv::FsResult::success();
  }
  bv::FsResult removeKey(const std::string& k) {
    if (dirs_.count(k)) return fail(bv::FsResult::Code::Failed, "is a folder");
    if (!files_.erase(k)) return fail(bv::FsResult::Code::NotFound, "file not found");
    changes.push_back(k);
    return bv::FsResult::success();
  }

  std::map<std::string, File> files_;
  std::set<std::string> dirs_;
};

// The seams of one run: a fresh in-memory game and a session over it, with a fixed
// clock and random source so a run can be repeated.
struct MemoryGame {
  bv::test::QuietPrompter prompter;
  bv::test::NoPlayer player;
  MemoryFs fs;
  std::optional<bv::Session> session;

  // An empty game and a new session; readers that take only the file layer need
  // just fs.clear(), which saves building the session's tables on every run.
  bv::Session& reset() {
    fs.clear();
    session.emplace(fs, prompter, player);
    session->clock = [] { return std::int64_t{0}; };
    session->random = [] { return 0.5; };
    return *session;
  }
};

// A property every input must keep; a broken one is a finding, reported as a crash
// with the property that failed.
inline void require(bool holds, const char* what, const char* file, int line) {
  if (holds) return;
  std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, what);
  std::abort();
}
#define BVFUZZ_REQUIRE(property) ::bvfuzz::require((property), #property, __FILE__, __LINE__)

}  // namespace bvfuzz
