#pragma once
// The file layer for failure tests: the real GameFs with faults injected per
// operation and path. A fault can fail every matching call, let the first calls
// through and fail the rest (a disk that fills up part-way), or stop a write
// part-way (a short write: the first bytes reach the file, then the call fails).
//
// A path pattern matches when the path contains it, ignoring letter case, with
// either separator ("simpatch/" matches "..\data\SimPatch\x.dat"). For copies the
// pattern is matched against the source and the destination. Short writes act where the real
// layer puts bytes into a file, so they show what a crash or a full disk in the
// middle of a write leaves behind.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameFs.h"

namespace bv::test {

// Thrown by a FaultyFs set to crash: the operation under test stops dead at that
// call, as if the program had been killed, with no clean-up of its own.
struct SimulatedCrash {};

enum class FsOp { Probe, Read, WriteAt, WriteWhole, Append, Copy, Keep, Move, Remove, MakeDir, RemoveDir, MakeWritable };

class FaultyFs : public GameFs {
 public:
  using GameFs::GameFs;

  static constexpr std::size_t kNoBytes = std::numeric_limits<std::size_t>::max();

  // Every matching call fails.
  FaultyFs& fail(FsOp op, std::string pathPart = {}, std::string message = "input/output error");
  // The first okCalls matching calls succeed, every later one fails.
  FaultyFs& failAfter(FsOp op, int okCalls, std::string pathPart = {},
                      std::string message = "no space left on device");
  // After okCalls matching calls, a write (WriteAt, WriteWhole, Append, Copy) puts
  // only its first keepBytes bytes into the file and fails.
  FaultyFs& shortWrite(FsOp op, std::size_t keepBytes, std::string pathPart = {}, int okCalls = 0);

  // The call after the first `changes` calls that change the disk (every write,
  // copy, move, deletion and folder change) throws SimulatedCrash.
  FaultyFs& crashAfter(int changes) {
    crashAfter_ = changes;
    return *this;
  }
  int changes() const { return changes_; }

  // Matching calls seen so far, failed or not.
  int calls(FsOp op) const { return calls_[static_cast<std::size_t>(op)]; }

  std::uint64_t probe(std::string_view path, Probe mode = Probe::DeleteEmpty) override;
  Bytes readAll(std::string_view path) const override;
  Bytes readAt(std::string_view path, std::uint64_t offset, std::size_t count) const override;
  FsResult writeAt(std::string_view path, std::uint64_t offset, const Bytes& bytes) override;
  FsResult writeWhole(std::string_view path, const Bytes& bytes) override;
  FsResult append(std::string_view path, const Bytes& bytes) override;
  FsResult copyFile(std::string_view from, std::string_view to) override;
  FsResult copyFileExact(const std::filesystem::path& fromFolder, std::string_view fromName,
                         const std::filesystem::path& toFolder, std::string_view toName) override;
  FsResult remove(std::string_view path) override;
  FsResult removeExact(const std::filesystem::path& folder, std::string_view name) override;
  FsResult makeDir(std::string_view path) override;
  FsResult removeDir(std::string_view path) override;
  FsResult makeWritable(std::string_view path) override;
  FsResult moveFile(std::string_view from, std::string_view to) override;
  FsResult keepCopy(const std::filesystem::path& fromFolder, std::string_view fromName,
                    const std::filesystem::path& toFolder, std::string_view toName) override;

 protected:
  FsResult writeFileData(const std::filesystem::path& file, const Bytes& bytes) override;
  FsResult copyFileData(const std::filesystem::path& from, const std::filesystem::path& to) override;

 private:
  struct Fault {
    FsOp op;
    std::string pathPart;  // normalised: lower case, '/' separators
    int okCalls = 0;
    std::size_t keepBytes = kNoBytes;  // kNoBytes: the call fails before writing
    std::string message;
    mutable int seen = 0;
  };
  // The fault that applies to this call of op on path (counting the call), or none.
  const Fault* hit(FsOp op, std::string_view path) const;

  std::vector<Fault> faults_;
  mutable int calls_[12] = {};
  mutable int changes_ = 0;
  int crashAfter_ = -1;
  // Set while a high-level write whose fault is a short write runs inside the real layer.
  const Fault* pending_ = nullptr;
};

}  // namespace bv::test
