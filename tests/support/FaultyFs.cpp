/*
 * Sends the public file calls through hit(), which counts the call, may throw the simulated crash
 * and looks for a fault that is due, before the real GameFs is reached. A plain fault returns
 * without touching the disk. A short write lets some bytes through: writeAt and append cut the
 * bytes themselves, while the whole-file write and the copies leave the fault in pending_ for
 * writeFileData or copyFileData to pick up when the real layer calls them. Faults are tried in the
 * order they were added.
 */
#include "support/FaultyFs.h"

#include <algorithm>
#include <cctype>

namespace bv::test {

namespace fs = std::filesystem;

namespace {

// Applied to patterns and paths alike, so hit() compares like with like. It is plain text work:
// ".." is not resolved. The cast matters because std::tolower is undefined for a negative char
// other than EOF.
std::string normalised(std::string_view p) {
  std::string s(p);
  for (char& c : s) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

FsResult injected(const std::string& message) { return FsResult::failure(FsResult::Code::Failed, message); }

// What a short write gets into the file.
Bytes firstBytes(const Bytes& bytes, std::size_t keep) {
  // The clamp keeps the end iterator inside the data: keep 10 of 4 bytes gives all 4.
  return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(keep, bytes.size())));
}

}  // namespace

// An empty pathPart is found in every path, so the fault then covers all calls of op.
FaultyFs& FaultyFs::fail(FsOp op, std::string pathPart, std::string message) {
  faults_.push_back({op, normalised(pathPart), 0, kNoBytes, std::move(message)});
  return *this;
}

FaultyFs& FaultyFs::failAfter(FsOp op, int okCalls, std::string pathPart, std::string message) {
  faults_.push_back({op, normalised(pathPart), okCalls, kNoBytes, std::move(message)});
  return *this;
}

// Operations that put no data into a file, such as Remove or Move, do not look at keepBytes and
// fail outright.
FaultyFs& FaultyFs::shortWrite(FsOp op, std::size_t keepBytes, std::string pathPart, int okCalls) {
  faults_.push_back({op, normalised(pathPart), okCalls, keepBytes, "no space left on device"});
  return *this;
}

// The result points into faults_, so it holds only until another fault is added. The counters are
// mutable because the const reads are counted too.
const FaultyFs::Fault* FaultyFs::hit(FsOp op, std::string_view path) const {
  ++calls_[static_cast<std::size_t>(op)];
  if (op != FsOp::Probe && op != FsOp::Read) {
    // Tested before the count goes up: with crashAfter(2) the calls that find changes_ at 0 and 1
    // go on, and the third throws with the disk untouched. A call that then meets an injected
    // fault has still counted as a change.
    if (crashAfter_ >= 0 && changes_ >= crashAfter_) throw SimulatedCrash{};
    ++changes_;
  }
  std::string p = normalised(path);
  for (const auto& f : faults_) {
    if (f.op != op || p.find(f.pathPart) == std::string::npos) continue;
    // With okCalls 2 the calls that find seen at 0 and 1 pass, and the third gets the fault. A
    // fault not yet due lets the search go on to later ones; one that is due ends it, so the
    // faults behind it do not count this call.
    if (f.seen++ >= f.okCalls) return &f;
  }
  return nullptr;
}

// A plain fault fails the call before it does anything; a short write lets the
// real layer run and cuts the bytes it puts into the file.
#define BV_SHORT_OR_FAIL(op, path, call)                         \
  do {                                                           \
    if (const Fault* f = hit(op, path)) {                        \
      if (f->keepBytes == kNoBytes) return injected(f->message); \
      pending_ = f;                                              \
      FsResult r = call;                                         \
      pending_ = nullptr;                                        \
      return r.ok() ? injected(f->message) : r;                  \
    }                                                            \
    return call;                                                 \
  } while (false)

std::uint64_t FaultyFs::probe(std::string_view path, Probe mode) {
  // There is no FsResult to carry the message, so a fault shows only as 0.
  return hit(FsOp::Probe, path) ? 0 : GameFs::probe(path, mode);
}

Bytes FaultyFs::readAll(std::string_view path) const {
  return hit(FsOp::Read, path) ? Bytes{} : GameFs::readAll(path);
}

Bytes FaultyFs::readAt(std::string_view path, std::uint64_t offset, std::size_t count) const {
  // A failed read still has the length asked for, filled with zeros, where readAll returns
  // nothing.
  return hit(FsOp::Read, path) ? Bytes(count, 0) : GameFs::readAt(path, offset, count);
}

FsResult FaultyFs::writeAt(std::string_view path, std::uint64_t offset, const Bytes& bytes) {
  if (const Fault* f = hit(FsOp::WriteAt, path)) {
    if (f->keepBytes == kNoBytes) return injected(f->message);
    // An in-place write torn after its first bytes.
    GameFs::writeAt(path, offset, firstBytes(bytes, f->keepBytes));
    // The real layer's own result is dropped, so the caller gets the injected message either way.
    // pending_ stays unset because the bytes were cut beforehand.
    return injected(f->message);
  }
  return GameFs::writeAt(path, offset, bytes);
}

FsResult FaultyFs::writeWhole(std::string_view path, const Bytes& bytes) {
  // On a short write the real call runs with pending_ set, and the macro reports failure even if
  // that call returns ok.
  BV_SHORT_OR_FAIL(FsOp::WriteWhole, path, GameFs::writeWhole(path, bytes));
}

FsResult FaultyFs::append(std::string_view path, const Bytes& bytes) {
  if (const Fault* f = hit(FsOp::Append, path)) {
    if (f->keepBytes == kNoBytes) return injected(f->message);
    GameFs::append(path, firstBytes(bytes, f->keepBytes));
    return injected(f->message);
  }
  return GameFs::append(path, bytes);
}

// Copies are matched on "source > destination", so a pattern finds either end.
FsResult FaultyFs::copyFile(std::string_view from, std::string_view to) {
  BV_SHORT_OR_FAIL(FsOp::Copy, std::string(from) + " > " + std::string(to), GameFs::copyFile(from, to));
}

FsResult FaultyFs::copyFileExact(const fs::path& fromFolder, std::string_view fromName, const fs::path& toFolder,
                                 std::string_view toName) {
  BV_SHORT_OR_FAIL(FsOp::Copy,
                   (fromFolder / std::string(fromName)).string() + " > " + (toFolder / std::string(toName)).string(),
                   GameFs::copyFileExact(fromFolder, fromName, toFolder, toName));
}

FsResult FaultyFs::keepCopy(const fs::path& fromFolder, std::string_view fromName, const fs::path& toFolder,
                            std::string_view toName) {
  // Keep is an operation of its own, so a fault set on Copy does not reach this call.
  BV_SHORT_OR_FAIL(FsOp::Keep,
                   (fromFolder / std::string(fromName)).string() + " > " + (toFolder / std::string(toName)).string(),
                   GameFs::keepCopy(fromFolder, fromName, toFolder, toName));
}

#undef BV_SHORT_OR_FAIL

FsResult FaultyFs::remove(std::string_view path) {
  if (const Fault* f = hit(FsOp::Remove, path)) return injected(f->message);
  return GameFs::remove(path);
}

FsResult FaultyFs::removeExact(const fs::path& folder, std::string_view name) {
  if (const Fault* f = hit(FsOp::Remove, (folder / std::string(name)).string())) return injected(f->message);
  return GameFs::removeExact(folder, name);
}

FsResult FaultyFs::makeDir(std::string_view path) {
  if (const Fault* f = hit(FsOp::MakeDir, path)) return injected(f->message);
  return GameFs::makeDir(path);
}

FsResult FaultyFs::removeDir(std::string_view path) {
  if (const Fault* f = hit(FsOp::RemoveDir, path)) return injected(f->message);
  return GameFs::removeDir(path);
}

FsResult FaultyFs::makeWritable(std::string_view path) {
  if (const Fault* f = hit(FsOp::MakeWritable, path)) return injected(f->message);
  return GameFs::makeWritable(path);
}

FsResult FaultyFs::moveFile(std::string_view from, std::string_view to) {
  // Only the destination is matched; a pattern found in the source alone does not fire.
  if (const Fault* f = hit(FsOp::Move, to)) return injected(f->message);
  return GameFs::moveFile(from, to);
}

// Not counted by hit(), as the public call that led here already was. Without a pending fault the
// data goes through whole.
FsResult FaultyFs::writeFileData(const fs::path& file, const Bytes& bytes) {
  if (const Fault* f = pending_; f && f->keepBytes != kNoBytes) {
    pending_ = nullptr;  // one short write per call
    GameFs::writeFileData(file, firstBytes(bytes, f->keepBytes));
    return injected(f->message);
  }
  return GameFs::writeFileData(file, bytes);
}

FsResult FaultyFs::copyFileData(const fs::path& from, const fs::path& to) {
  if (const Fault* f = pending_; f && f->keepBytes != kNoBytes) {
    pending_ = nullptr;
    // The first bytes of the source reach the file, then the disk is full.
    Bytes src = GameFs::readAll(from.string());
    // The qualified call goes past the override above, so these bytes are not cut or failed a
    // second time.
    GameFs::writeFileData(to, firstBytes(src, f->keepBytes));
    return injected(f->message);
  }
  return GameFs::copyFileData(from, to);
}

}  // namespace bv::test
