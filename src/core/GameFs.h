#pragma once
// The game-folder file layer: the only place that touches std::filesystem.
//
// Paths are game paths: relative to the program folder (the working directory of
// bv11, inside the game folder), backslash separated, letter case not significant.
// resolve() matches each component case-insensitively against what exists, so
// "..\data\simpatch" finds "../DATA/SimPatch"; a component that does not exist yet
// keeps the program's spelling. An absolute native path (a folder chosen by the
// user) is accepted too and resolved the same way.
//
// Single-file failures never throw: each call returns what happened, and callers
// that follow the "ignore and go on" rule simply drop the result. The methods are
// virtual so tests can wrap the real layer and fail chosen calls.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bytes.h"

namespace bv {

// The suffix of the temporary files that whole-file writes and copies rename into
// place; listings leave them out.
constexpr const char* kTempSuffix = ".bv11tmp";

// The name of a temporary file beside `name`: "<name>.<pid>-<serial>.bv11tmp", unique
// to this process and serial. Where that would pass the file system's 255-byte limit
// on a name, the front of `name` is kept (cut between characters), so a long name
// can still be replaced.
std::string temporaryName(std::string_view name, long pid, std::uint64_t serial);
// A name of the program's own temporary pattern (also the older "<name>.bv11tmp").
bool isTemporaryName(std::string_view name);
// The next temporary file beside `target` for this process (serials are never
// reused within a process).
std::filesystem::path nextTemporaryPath(const std::filesystem::path& target);

struct FsResult {
  enum class Code { Ok, NotFound, Failed };
  Code code = Code::Ok;
  std::string message;  // the system's reason, for messages and tests

  bool ok() const { return code == Code::Ok; }
  explicit operator bool() const { return ok(); }
  static FsResult success() { return {}; }
  static FsResult failure(Code c, std::string m) { return {c, std::move(m)}; }
};

enum class Probe { DeleteEmpty, KeepEmpty };

class GameFs {
 public:
  explicit GameFs(std::filesystem::path programFolder);
  virtual ~GameFs() = default;

  const std::filesystem::path& programFolder() const { return root_; }
  std::filesystem::path resolve(std::string_view gamePath) const;
  // The path as the user should see it (native separators, absolute).
  std::string nativePath(std::string_view gamePath) const;

  // The existence probe: opens the file for binary access (creating it empty when
  // missing), closes it and returns its length. Length 0 means missing; the empty
  // file is then deleted unless KeepEmpty. A file that cannot be opened reads 0.
  virtual std::uint64_t probe(std::string_view path, Probe mode = Probe::DeleteEmpty);

  // Plain queries without side effects.
  virtual std::uint64_t length(std::string_view path) const;
  virtual bool isFile(std::string_view path) const;
  virtual bool isDir(std::string_view path) const;
  virtual bool isReadOnly(std::string_view path) const;

  // Reads; a missing or unreadable file reads as no bytes, bytes past the end as zeros.
  virtual Bytes readAll(std::string_view path) const;
  virtual Bytes readAt(std::string_view path, std::uint64_t offset, std::size_t count) const;

  // Writes the bytes at the offset of an existing file, leaving all others as they are;
  // a read-only file is refused.
  virtual FsResult writeAt(std::string_view path, std::uint64_t offset, const Bytes& bytes);
  // Replaces the whole file through a temporary file beside it and a rename, so a
  // crash or a full disk leaves either the old file or the new one. A read-only file
  // is refused (the rename would replace it, and root may write it anyway).
  virtual FsResult writeWhole(std::string_view path, const Bytes& bytes);
  // Appends to the file, creating it when missing.
  virtual FsResult append(std::string_view path, const Bytes& bytes);

  // Copies a file; a read-only destination is replaced, as the game's own copies do.
  // The copy is written to a temporary file beside the destination and renamed over
  // it, so the destination is always either its old or its new whole content.
  virtual FsResult copyFile(std::string_view from, std::string_view to);
  // As copyFile (the copy keeps the source's read-only attribute), between folders the caller
  // has resolved once (resolve()) and names taken exactly as given, without matching
  // their letter case against the folders' entries: for bulk copies whose caller has
  // listed the folders and passes the spellings on disk (or a name that has none).
  // Matching every new name would read the whole folder once per file.
  virtual FsResult copyFileExact(const std::filesystem::path& fromFolder, std::string_view fromName,
                                 const std::filesystem::path& toFolder, std::string_view toName);
  virtual FsResult remove(std::string_view path);
  // As remove (with the read-only attribute cleared where that is what stops it),
  // for a name taken exactly as given in a folder the caller has resolved once; see
  // copyFileExact.
  virtual FsResult removeExact(const std::filesystem::path& folder, std::string_view name);
  virtual FsResult makeDir(std::string_view path);
  virtual FsResult removeDir(std::string_view path);
  // Clears the read-only attribute (sets the owner's write bit).
  virtual FsResult makeWritable(std::string_view path);
  // Renames a file over another (one step: the target is never missing); between
  // two file systems, a copy through a temporary file and a rename, then a deletion.
  virtual FsResult moveFile(std::string_view from, std::string_view to);
  // Keeps the file's present content under a second name, without copying it where
  // the file system allows (a hard link: a later replacement by rename leaves it
  // alone), else by a copy. A second name that exists already is left as it is: it
  // holds an older content, the one worth keeping. Names exactly as given, in
  // folders the caller has resolved; see copyFileExact.
  virtual FsResult keepCopy(const std::filesystem::path& fromFolder, std::string_view fromName,
                            const std::filesystem::path& toFolder, std::string_view toName);

  // The file exists and has bytes that cannot be read: it must not be shown as empty
  // and then saved over.
  bool isUnreadable(std::string_view path) const;
  // The path, with every symbolic link in it followed, still lies inside the folder.
  bool staysInside(std::string_view folder, std::string_view path) const;

  // Deletes the files of the program's temporary pattern (isTemporaryName) in the
  // folder, and with `below` in every folder under it. Only plain files: symbolic
  // links are neither followed nor deleted. Returns how many were deleted.
  virtual int removeTemporaryFiles(std::string_view folder, bool below);

  // Names (not paths) in a folder, sorted case-insensitively; pattern as in matchesPattern.
  virtual std::vector<std::string> listFiles(std::string_view folder, std::string_view pattern = "*.*") const;
  virtual std::vector<std::string> listDirs(std::string_view folder) const;
  // Names of the symbolic links in a folder, whatever they point at (or nothing);
  // the two listings above follow them.
  virtual std::vector<std::string> listLinks(std::string_view folder) const;

 protected:
  // The two places where bytes reach a new file: the whole-file write and the copy
  // (both onto a temporary file that the layer has just created, empty, for this
  // call alone). They never follow a symbolic link. Tests wrap them to stop a
  // write part-way.
  virtual FsResult writeFileData(const std::filesystem::path& file, const Bytes& bytes);
  virtual FsResult copyFileData(const std::filesystem::path& from, const std::filesystem::path& to);

 private:
  // A read-only source makes a read-only copy.
  FsResult replaceByCopy(const std::filesystem::path& src, const std::filesystem::path& dst);

  std::filesystem::path root_;
};

}  // namespace bv
