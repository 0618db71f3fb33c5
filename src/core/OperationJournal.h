#pragma once
// The operation journal: every operation that changes several files (patch Add and
// Remove, the date and season transfer, slot delete and duplicate, Backup and
// Restore RB Files, muting and un-muting, Shell Music, Preferences "OK") keeps a
// record while it runs, so that the next start can finish, or undo, what a crash
// interrupted.
//
// begin() writes the record crash-safe before the first change; an operation whose
// record cannot be written does not start (the user is told). fail() marks that an
// undo is pending: such a record is only ever undone, never finished. end() removes
// it.
//
// Each kind of operation keeps its record in a file of its own in the program folder
// (patchop.txt, transfer.txt, slotop.txt, and so on) rather than all in one journal
// file: a record the user leaves alone at start then blocks only the operations of
// its own kind, two records never have to be rewritten together, and the names
// stay the ones earlier versions wrote.
//
// A record is "key=value" lines, CR LF, at most kRecordLimit bytes. It names the
// operation, the operation's name as shown to the user, its state, the campaign
// slots it will change with the identity of the campaign each holds, and the files
// it expects to find; the rest is the operation's own. At start a record is read
// only when it is small enough, checked (it parses, its operation is known, it
// matches the folder), and the user chooses what is done with it; a record that
// fails a check is never acted on.
//
// The journal lives in the Session; each operation registers its resumer where the
// program is put together, so start-up only walks the registry.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bytes.h"

namespace bv {

class GameFs;
struct Session;

// A record longer than this is refused without being read.
constexpr std::uint64_t kRecordLimit = 64 * 1024;

// What a record expects of a file: missing, or its size and a hash of its bytes.
struct FileIdentity {
  bool present = false;
  std::uint64_t size = 0;
  std::uint64_t hash = 0;

  bool operator==(const FileIdentity&) const = default;
  // "-" for a missing file, else "<size>:<16 hex digits>".
  std::string text() const;
  static std::optional<FileIdentity> parse(std::string_view text);
};

// The file as it is now (a file that cannot be read counts as missing).
FileIdentity identityOf(const GameFs& fs, std::string_view path);
FileIdentity identityOfBytes(const Bytes& bytes);
// FNV-1a, 64 bits: tells a changed file from the recorded one.
std::uint64_t contentHash(const Bytes& bytes);

class OperationRecord {
 public:
  enum class State { Running, UndoPending };

  OperationRecord() = default;
  // file: the record's file in the program folder; title: the operation as the user
  // knows it ("Adding the patch BIG").
  OperationRecord(std::string file, std::string operation, std::string title);

  const std::string& file() const { return file_; }
  const std::string& operation() const { return operation_; }
  const std::string& title() const { return title_; }
  State state() const { return state_; }
  bool undoPending() const { return state_ == State::UndoPending; }

  // The operation's own values; keys are lower-case letters, digits and dots.
  std::string text(const std::string& key) const;
  // The value as a whole number, or nothing when missing or not one.
  std::optional<long> number(const std::string& key) const;
  OperationRecord& set(const std::string& key, const std::string& value);
  OperationRecord& set(const std::string& key, long value);

  // A campaign slot the operation changes, with the identity of its campgnNN.dat
  // when the record was written (so a snapshot can be taken, and a record that no
  // longer matches the folder is refused).
  OperationRecord& changesSlot(int slot, FileIdentity campaign);
  const std::map<int, FileIdentity>& changedSlots() const { return slots_; }
  // A file the operation expects to find as it is now.
  OperationRecord& expectFile(const std::string& path, FileIdentity id);
  const std::map<std::string, FileIdentity>& files() const { return files_; }
  // The first expected file that differs from the folder, or "" when all match.
  std::string firstMismatch(const GameFs& fs) const;

  std::string encode() const;
  // The record in the bytes, or nothing (with why) when they do not make one.
  static std::optional<OperationRecord> decode(std::string file, std::string_view bytes, std::string* why = nullptr);

 private:
  friend class OperationJournal;
  std::string file_, operation_, title_;
  State state_ = State::Running;
  std::map<std::string, std::string> values_;
  std::map<int, FileIdentity> slots_;
  std::map<std::string, FileIdentity> files_;
};

class OperationJournal {
 public:
  enum class Choice { Finish, Undo };

  struct Resumer {
    std::string file;  // the record file this resumer answers for
    // Whether the record, already parsed, matches the folder: "" when it does, else
    // why not (the record is then refused).
    std::function<std::string(Session&, const OperationRecord&)> check;
    // Which choices the record allows (an undo-pending record is never finished).
    std::function<bool(Session&, const OperationRecord&)> canFinish;
    std::function<bool(Session&, const OperationRecord&)> canUndo;
    // Carries out the choice, tells the user how it ended, and ends or fails the
    // record itself.
    std::function<void(Session&, const OperationRecord&, Choice)> resume;
    // Called at start when there is no record (leftovers of an operation that ended
    // are tidied); may be empty.
    std::function<void(Session&)> noRecord;
  };

  // Set where the program is put together (the campaign history's snapshot of the
  // slots a record names): called in begin() before the record is written; false
  // stops the operation (the hook tells the user why). Empty: none.
  std::function<bool(Session&, const OperationRecord&)> beforeBegin;

  void registerResumer(Resumer r);
  bool hasResumer(const std::string& file) const;

  // Writes the record before the first change. False, with the user told, when a
  // record of that kind is still there (left alone at start), the hook says no, or
  // the record cannot be written; `refusal` opens that message ("The patch BIG could
  // not be added").
  bool begin(Session& s, OperationRecord& r, const std::string& refusal);
  // Writes the record again as the operation gets further (a new phase).
  bool update(Session& s, const OperationRecord& r);
  // Marks that an undo is pending; false when that could not be written.
  bool fail(Session& s, OperationRecord& r);
  // Removes the record: the operation is done, or undone.
  void end(Session& s, const OperationRecord& r);

  // At start: every registered record that is there is checked and the user is asked
  // what to do with it. Nothing is done to a record without that answer.
  void resumeAll(Session& s);
  // The same for one kind; true when its record was there.
  bool resume(Session& s, const std::string& file);

 private:
  std::vector<Resumer> resumers_;
};

// The record of that file, when it is there, small enough, and parses.
std::optional<OperationRecord> readOperationRecord(const GameFs& fs, const std::string& file, std::string* why = nullptr);

}  // namespace bv
