#include "core/GameFs.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "core/GamePath.h"

namespace fs = std::filesystem;

namespace bv {

namespace {

std::vector<std::string> splitParts(std::string_view p) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : p) {
    if (c == '\\' || c == '/') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return parts;
}

bool isAbsoluteGamePath(std::string_view p) {
  if (!p.empty() && (p[0] == '/' || p[0] == '\\')) return true;
  return p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]));
}

// The owner's write bit is off: the file counts as read-only.
bool lacksWriteBit(const fs::file_status& st) { return (st.permissions() & fs::perms::owner_write) == fs::perms::none; }

FsResult fromError(const std::error_code& ec) {
  if (!ec) return FsResult::success();
  auto code = ec == std::errc::no_such_file_or_directory ? FsResult::Code::NotFound : FsResult::Code::Failed;
  return FsResult::failure(code, ec.message());
}

// Puts a whole temporary file in place of the target; a failed rename leaves no
// temporary file behind.
FsResult renameIntoPlace(const fs::path& tmp, const fs::path& target) {
  std::error_code ec;
  fs::rename(tmp, target, ec);
  if (ec) {
    std::error_code ignore;
    fs::remove(tmp, ignore);
  }
  return fromError(ec);
}

FsResult fromErrno(const std::string& what, int err) {
  auto code = err == ENOENT ? FsResult::Code::NotFound : FsResult::Code::Failed;
  return FsResult::failure(code, what + std::strerror(err));
}

// The file systems' limit on one name, in bytes.
constexpr std::size_t kNameMax = 255;

std::atomic<std::uint64_t> temporarySerial{0};

// Creates the temporary file beside the target: empty, with the user's umask,
// exclusively and never through a symbolic link. A name that is taken (a link
// planted there, a file of another process) moves on to the next serial.
FsResult createTemporary(const fs::path& target, fs::path& tmp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tmp = nextTemporaryPath(target);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return FsResult::success();
    }
    if (errno != EEXIST)
      return FsResult::failure(FsResult::Code::Failed, "cannot create " + tmp.string() + ": " + std::strerror(errno));
  }
  return FsResult::failure(FsResult::Code::Failed, "no free temporary name beside " + target.string());
}

// Opens a temporary file the layer has just created (empty: no O_TRUNC, which costs
// a journal transaction on ext4 even for an empty file), for writing.
int openTemporary(const fs::path& file) { return ::open(file.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC); }

bool writeAllTo(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Names in the order of their ASCII-lower-cased forms, names alike but for case in
// byte order; compared in place, since a listing sorts each name many times.
bool lessNoCase(const std::string& a, const std::string& b) {
  const auto lower = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return static_cast<unsigned char>(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u);
  };
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = lower(a[i]), y = lower(b[i]);
    if (x != y) return x < y;
  }
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

}  // namespace

std::string temporaryName(std::string_view name, long pid, std::uint64_t serial) {
  std::string tag = "." + std::to_string(pid) + "-" + std::to_string(serial) + kTempSuffix;
  std::size_t keep = name.size();
  if (keep + tag.size() > kNameMax) {
    keep = kNameMax > tag.size() ? kNameMax - tag.size() : 0;
    // Not inside a UTF-8 character.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  }
  return std::string(name.substr(0, keep)) + tag;
}

bool isTemporaryName(std::string_view name) {
  std::string_view suffix = kTempSuffix;
  return name.size() > suffix.size() && name.ends_with(suffix);
}

fs::path nextTemporaryPath(const fs::path& target) {
  return target.parent_path() / temporaryName(target.filename().string(), static_cast<long>(::getpid()), temporarySerial++);
}

GameFs::GameFs(fs::path programFolder) {
  std::error_code ec;
  root_ = fs::absolute(programFolder, ec);
  if (ec) root_ = programFolder;
}

fs::path GameFs::resolve(std::string_view gamePath) const {
  // Most paths exist as the program spells them: one look settles those.
  if (!isAbsoluteGamePath(gamePath)) {
    std::string native(gamePath);
    std::replace(native.begin(), native.end(), '\\', '/');
    fs::path direct = (root_ / native).lexically_normal();
    // "..\" and "folder\" name the folder itself, without a trailing separator.
    while (!direct.has_filename() && direct.has_relative_path()) direct = direct.parent_path();
    std::error_code ec;
    if (fs::exists(direct, ec)) return direct;
  }
  fs::path cur;
  std::string_view rest = gamePath;
  if (isAbsoluteGamePath(gamePath)) {
    // A drive letter has no meaning here; the path starts at the file-system root.
    if (gamePath.size() >= 2 && gamePath[1] == ':') rest = gamePath.substr(2);
    cur = fs::path("/");
  } else {
    cur = root_;
  }
  bool missing = false;  // once a component is missing, no later one can exist
  for (const auto& part : splitParts(rest)) {
    if (part == ".") continue;
    if (part == "..") {
      cur = cur.has_parent_path() && cur != cur.root_path() ? cur.parent_path() : cur;
      continue;
    }
    std::error_code ec;
    if (!missing && !fs::exists(cur / part, ec)) {
      bool found = false;
      for (fs::directory_iterator it(cur, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (sameName(name, part)) {
          cur /= name;
          found = true;
          break;
        }
      }
      if (found) continue;
      missing = true;
    }
    cur /= part;
  }
  return cur.lexically_normal();
}

std::string GameFs::nativePath(std::string_view gamePath) const { return resolve(gamePath).string(); }

std::uint64_t GameFs::probe(std::string_view path, Probe mode) {
  fs::path p = resolve(path);
  {
    std::ofstream touch(p, std::ios::binary | std::ios::app);
    if (!touch) return 0;
  }
  std::error_code ec;
  auto n = fs::file_size(p, ec);
  if (ec) return 0;
  if (n == 0 && mode == Probe::DeleteEmpty) fs::remove(p, ec);
  return n;
}

std::uint64_t GameFs::length(std::string_view path) const {
  std::error_code ec;
  auto p = resolve(path);
  if (!fs::is_regular_file(p, ec)) return 0;
  auto n = fs::file_size(p, ec);
  return ec ? 0 : n;
}

bool GameFs::isFile(std::string_view path) const {
  std::error_code ec;
  return fs::is_regular_file(resolve(path), ec);
}

bool GameFs::isDir(std::string_view path) const {
  std::error_code ec;
  return fs::is_directory(resolve(path), ec);
}

bool GameFs::isReadOnly(std::string_view path) const {
  std::error_code ec;
  auto st = fs::status(resolve(path), ec);
  return !ec && lacksWriteBit(st);
}

Bytes GameFs::readAll(std::string_view path) const {
  std::FILE* f = std::fopen(resolve(path).c_str(), "rb");
  if (!f) return {};
  // One read of the file's length, then whatever more a growing file still yields.
  Bytes out;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    long n = std::ftell(f);
    if (n > 0) out.resize(static_cast<std::size_t>(n));
    std::fseek(f, 0, SEEK_SET);
  }
  std::size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), f);
  out.resize(got);
  char buf[4096];
  for (std::size_t k; (k = std::fread(buf, 1, sizeof buf, f)) > 0;) out.insert(out.end(), buf, buf + k);
  std::fclose(f);
  return out;
}

Bytes GameFs::readAt(std::string_view path, std::uint64_t offset, std::size_t count) const {
  Bytes out(count, 0);
  std::FILE* f = std::fopen(resolve(path).c_str(), "rb");
  if (!f) return out;
  if (std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 && count > 0)
    (void)std::fread(out.data(), 1, count, f);  // bytes past the end stay zero
  std::fclose(f);
  return out;
}

FsResult GameFs::writeAt(std::string_view path, std::uint64_t offset, const Bytes& bytes) {
  fs::path p = resolve(path);
  std::error_code ec;
  auto st = fs::status(p, ec);
  if (ec || !fs::is_regular_file(st)) return FsResult::failure(FsResult::Code::NotFound, "file not found");
  // Refused even where the file system would let the write through (an
  // administrator's account), as the game's own writes would fail on it.
  if (lacksWriteBit(st))
    return FsResult::failure(FsResult::Code::Failed, "the file is read-only");
  std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
  if (!f) return FsResult::failure(FsResult::Code::Failed, "cannot open the file for writing");
  f.seekp(static_cast<std::streamoff>(offset));
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  f.flush();
  if (!f) return FsResult::failure(FsResult::Code::Failed, "write failed");
  return FsResult::success();
}

FsResult GameFs::writeFileData(const fs::path& file, const Bytes& bytes) {
  int fd = openTemporary(file);
  if (fd < 0) return FsResult::failure(FsResult::Code::Failed, "cannot create " + file.string() + ": " + std::strerror(errno));
  bool ok = writeAllTo(fd, bytes.data(), bytes.size());
  int err = ok ? 0 : errno;
  // Some file systems report a full disk only at the close.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) return FsResult::failure(FsResult::Code::Failed, std::string("write failed: ") + std::strerror(err ? err : EIO));
  return FsResult::success();
}

FsResult GameFs::writeWhole(std::string_view path, const Bytes& bytes) {
  fs::path p = resolve(path);
  std::error_code ec;
  auto st = fs::status(p, ec);
  if (!ec && fs::is_regular_file(st) && lacksWriteBit(st))
    return FsResult::failure(FsResult::Code::Failed, "the file is read-only");
  fs::path tmp;
  if (FsResult made = createTemporary(p, tmp); !made) return made;
  FsResult written = writeFileData(tmp, bytes);
  if (!written) {
    fs::remove(tmp, ec);
    return written;
  }
  return renameIntoPlace(tmp, p);
}

FsResult GameFs::append(std::string_view path, const Bytes& bytes) {
  std::ofstream out(resolve(path), std::ios::binary | std::ios::app);
  if (!out) return FsResult::failure(FsResult::Code::Failed, "cannot open the file for writing");
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  return out ? FsResult::success() : FsResult::failure(FsResult::Code::Failed, "write failed");
}

FsResult GameFs::copyFileData(const fs::path& from, const fs::path& to) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return fromErrno("", errno);
  int out = openTemporary(to);
  if (out < 0) {
    int err = errno;
    ::close(in);
    return fromErrno("", err);
  }
  int err = 0;
  // The kernel copies where it can (as many bytes as the source has now); a file
  // system that cannot takes the plain loop.
  bool plain = false;
  struct stat st {};
  if (::fstat(in, &st) != 0) {
    err = errno;
  } else {
    for (off_t done = 0; done < st.st_size;) {
      ssize_t n = ::sendfile(out, in, nullptr, static_cast<std::size_t>(st.st_size - done));
      if (n > 0) {
        done += n;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EINVAL || errno == ENOSYS) && done == 0) plain = true;
      else if (n < 0) err = errno;
      break;  // n == 0: the file shrank meanwhile
    }
  }
  if (plain) {
    std::uint8_t buf[1 << 16];
    while (err == 0) {
      ssize_t n = ::read(in, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) err = errno;
      if (n <= 0) break;
      if (!writeAllTo(out, buf, static_cast<std::size_t>(n))) err = errno ? errno : EIO;
    }
  }
  ::close(in);
  if (::close(out) != 0 && err == 0) err = errno;
  return err ? fromErrno("", err) : FsResult::success();
}

// The copy goes to a temporary file beside the destination, which is renamed over it
// only once it is whole. A missing source is dealt with only when the copy fails,
// so a plain copy costs no extra calls.
FsResult GameFs::replaceByCopy(const fs::path& src, const fs::path& dst) {
  fs::path tmp;
  if (FsResult made = createTemporary(dst, tmp); !made) return made;
  FsResult copied = copyFileData(src, tmp);
  std::error_code ec;
  if (!copied) {
    fs::remove(tmp, ec);
    if (!fs::is_regular_file(src, ec)) return FsResult::failure(FsResult::Code::NotFound, "file not found");
    return copied;
  }
  // The copy is new: it has the user's umask, and of the source's mode only its
  // read-only attribute, as the game's copies keep it.
  struct stat from {};
  if (::stat(src.c_str(), &from) == 0 && (from.st_mode & S_IWUSR) == 0) {
    int fd = ::open(tmp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat now {};
    if (fd >= 0 && ::fstat(fd, &now) == 0) (void)::fchmod(fd, now.st_mode & 07555);
    if (fd >= 0) ::close(fd);
  }
  return renameIntoPlace(tmp, dst);
}

FsResult GameFs::copyFile(std::string_view from, std::string_view to) {
  fs::path src = resolve(from), dst = resolve(to);
  std::error_code ec;
  if (!fs::is_regular_file(src, ec)) return FsResult::failure(FsResult::Code::NotFound, "file not found");
  FsResult r = replaceByCopy(src, dst);
  if (r) fs::permissions(dst, fs::perms::owner_write, fs::perm_options::add, ec);
  return r;
}

FsResult GameFs::copyFileExact(const fs::path& fromFolder, std::string_view fromName, const fs::path& toFolder,
                               std::string_view toName) {
  if (!isPlainName(fromName) || !isPlainName(toName))
    return FsResult::failure(FsResult::Code::Failed, "not a plain file name");
  // The copy keeps the source's read-only attribute.
  return replaceByCopy(fromFolder / std::string(fromName), toFolder / std::string(toName));
}

FsResult GameFs::remove(std::string_view path) {
  std::error_code ec;
  fs::path p = resolve(path);
  if (fs::is_directory(p, ec)) return FsResult::failure(FsResult::Code::Failed, "is a folder");
  if (!fs::remove(p, ec) && !ec) return FsResult::failure(FsResult::Code::NotFound, "file not found");
  return fromError(ec);
}

FsResult GameFs::removeExact(const fs::path& folder, std::string_view name) {
  if (!isPlainName(name)) return FsResult::failure(FsResult::Code::Failed, "not a plain file name");
  fs::path p = folder / std::string(name);
  std::error_code ec;
  if (fs::is_directory(p, ec)) return FsResult::failure(FsResult::Code::Failed, "is a folder");
  // Straight to the deletion; the attribute is touched only when it is in the way.
  if (fs::remove(p, ec)) return FsResult::success();
  if (!ec) return FsResult::failure(FsResult::Code::NotFound, "file not found");
  std::error_code e2;
  fs::permissions(p, fs::perms::owner_write, fs::perm_options::add, e2);
  ec.clear();
  fs::remove(p, ec);
  return fromError(ec);
}

FsResult GameFs::makeDir(std::string_view path) {
  std::error_code ec;
  fs::path p = resolve(path);
  if (fs::is_directory(p, ec)) return FsResult::failure(FsResult::Code::Failed, "folder exists");
  fs::create_directory(p, ec);
  return fromError(ec);
}

FsResult GameFs::removeDir(std::string_view path) {
  std::error_code ec;
  fs::remove(resolve(path), ec);
  return fromError(ec);
}

FsResult GameFs::makeWritable(std::string_view path) {
  std::error_code ec;
  fs::permissions(resolve(path), fs::perms::owner_write, fs::perm_options::add, ec);
  return fromError(ec);
}

FsResult GameFs::moveFile(std::string_view from, std::string_view to) {
  fs::path src = resolve(from), dst = resolve(to);
  std::error_code ec;
  fs::rename(src, dst, ec);
  if (ec != std::errc::cross_device_link) return fromError(ec);
  // Between two file systems: a whole copy renamed into place, then the original goes.
  FsResult copied = replaceByCopy(src, dst);
  if (copied) fs::remove(src, ec);
  return copied;
}

FsResult GameFs::keepCopy(const fs::path& fromFolder, std::string_view fromName, const fs::path& toFolder,
                          std::string_view toName) {
  if (!isPlainName(fromName) || !isPlainName(toName))
    return FsResult::failure(FsResult::Code::Failed, "not a plain file name");
  fs::path src = fromFolder / std::string(fromName), dst = toFolder / std::string(toName);
  std::error_code ec;
  fs::create_hard_link(src, dst, ec);
  if (!ec) return FsResult::success();
  std::error_code e2;
  if (fs::exists(dst, e2)) return FsResult::success();
  if (!fs::is_regular_file(src, e2)) return FsResult::failure(FsResult::Code::NotFound, "file not found");
  return replaceByCopy(src, dst);  // a file system without hard links
}

bool GameFs::isUnreadable(std::string_view path) const {
  if (!isFile(path)) return false;
  std::uint64_t n = length(path);
  return n > 0 && readAll(path).size() != n;
}

bool GameFs::staysInside(std::string_view folder, std::string_view path) const {
  std::error_code ec;
  fs::path base = fs::weakly_canonical(resolve(folder), ec);
  if (ec) return false;
  fs::path target = fs::weakly_canonical(resolve(path), ec);
  if (ec) return false;
  fs::path rel = target.lexically_relative(base);
  return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

std::vector<std::string> GameFs::listFiles(std::string_view folder, std::string_view pattern) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(resolve(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (!it->is_regular_file(e2)) continue;
    std::string n = it->path().filename().string();
    if (isTemporaryName(n)) continue;
    if (matchesPattern(n, pattern)) names.push_back(n);
  }
  std::sort(names.begin(), names.end(), lessNoCase);
  return names;
}

int GameFs::removeTemporaryFiles(std::string_view folder, bool below) {
  int removed = 0;
  auto consider = [&removed](const fs::directory_entry& e) {
    std::error_code ec;
    // symlink_status: a link named like a temporary file is not the program's.
    if (!fs::is_regular_file(e.symlink_status(ec)) || !isTemporaryName(e.path().filename().string())) return;
    if (fs::remove(e.path(), ec)) ++removed;
  };
  std::error_code ec;
  fs::path root = resolve(folder);
  if (below) {
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
      consider(*it);
  } else {
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) consider(*it);
  }
  return removed;
}

std::vector<std::string> GameFs::listDirs(std::string_view folder) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(resolve(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (it->is_directory(e2)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end(), lessNoCase);
  return names;
}

}  // namespace bv
