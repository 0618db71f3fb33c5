/*
 * Keeps a record on disk while an operation over several files runs, and at a later start asks
 * whether to finish or undo what it left. An operation calls begin before its first change, update
 * as it gets further and end when it is done; fail marks it as one to be undone. The record file
 * is also the bar to a second operation: begin refuses while it is there, readable or not. After a
 * restart resumeAll goes through the registered resumers, and resume decodes the record, asks the
 * user and hands the work to the resumer.
 */
#include "core/OperationJournal.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "core/GameFs.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Slots.h"

namespace bv {

namespace {

constexpr const char* kKeyOperation = "operation";
constexpr const char* kKeyTitle = "title";
constexpr const char* kKeyState = "state";
constexpr const char* kStateRunning = "running";
constexpr const char* kStateUndo = "undo";
constexpr const char* kSlotPrefix = "slot.";
constexpr const char* kFilePrefix = "file.";
constexpr const char* kChoiceTitle = "Unfinished Operation";

// None of these characters is '=' or a line end, so decode can cut a line at its first '='. The
// setters do not check keys: one outside this set is written, and decode then refuses the whole
// record.
bool validKey(std::string_view k) {
  return !k.empty() && k.size() <= 64 &&
         std::all_of(k.begin(), k.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.'; });
}

// A value never holds a line end or a NUL: the record stays one line per value.
std::string lineSafe(std::string v) {
  for (char& c : v)
    if (c == '\r' || c == '\n' || c == '\0') c = '?';
  return v;
}

std::optional<long> wholeNumber(std::string_view t) {
  // Eighteen characters, sign included, stay below 10^18, so the sum below cannot overflow a
  // 64-bit long.
  if (t.empty() || t.size() > 18) return std::nullopt;
  std::size_t i = t[0] == '-' ? 1 : 0;
  if (i == t.size()) return std::nullopt;
  long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
    v = v * 10 + (t[i] - '0');
  }
  return t[0] == '-' ? -v : v;
}

std::string slotList(const OperationRecord& r) {
  std::string out;
  for (const auto& [slot, id] : r.changedSlots()) out += (out.empty() ? "" : ", ") + slotDigits(slot);
  return out;
}

}  // namespace

std::uint64_t contentHash(const Bytes& bytes) {
  // 64-bit FNV-1a: xor first, then multiply. Records on disk hold these hashes, so another
  // constant or order would make the files they name look changed.
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::uint8_t b : bytes) {
    h ^= b;
    h *= 0x100000001b3ull;
  }
  return h;
}

FileIdentity identityOfBytes(const Bytes& bytes) { return {true, bytes.size(), contentHash(bytes)}; }

FileIdentity identityOf(const GameFs& fs, std::string_view path) {
  // A missing file and an unreadable one give the same identity, the one written as "-".
  if (!fs.isFile(path) || fs.isUnreadable(path)) return {};
  return identityOfBytes(fs.readAll(path));
}

std::string FileIdentity::text() const {
  if (!present) return "-";
  char hex[17];
  // Padded with zeros because parse takes exactly sixteen digits: a hash of 0xab is written as
  // fourteen zeros and "ab".
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return std::to_string(size) + ":" + hex;
}

std::optional<FileIdentity> FileIdentity::parse(std::string_view t) {
  if (t == "-") return FileIdentity{};
  auto colon = t.find(':');
  if (colon == std::string_view::npos || t.size() - colon - 1 != 16) return std::nullopt;
  auto size = wholeNumber(t.substr(0, colon));
  if (!size || *size < 0) return std::nullopt;
  std::uint64_t h = 0;
  for (char c : t.substr(colon + 1)) {
    // Lower-case digits only, as text writes them; an upper-case hash is refused.
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return std::nullopt;
    h = h * 16 + static_cast<std::uint64_t>(d);
  }
  return FileIdentity{true, static_cast<std::uint64_t>(*size), h};
}

OperationRecord::OperationRecord(std::string file, std::string operation, std::string title)
    : file_(std::move(file)), operation_(std::move(operation)), title_(lineSafe(std::move(title))) {}

std::string OperationRecord::text(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

std::optional<long> OperationRecord::number(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::nullopt : wholeNumber(it->second);
}

OperationRecord& OperationRecord::set(const std::string& key, const std::string& value) {
  values_[key] = lineSafe(value);
  return *this;
}

OperationRecord& OperationRecord::set(const std::string& key, long value) { return set(key, std::to_string(value)); }

OperationRecord& OperationRecord::changesSlot(int slot, FileIdentity campaign) {
  slots_[slot] = campaign;
  return *this;
}

OperationRecord& OperationRecord::expectFile(const std::string& path, FileIdentity id) {
  files_[lineSafe(path)] = id;
  return *this;
}

std::string OperationRecord::firstMismatch(const GameFs& fs) const {
  // Each file is read whole to hash it, up to the first that differs. An empty result means that
  // all agree.
  for (const auto& [path, id] : files_)
    if (identityOf(fs, path) != id) return fs.nativePath(path) + " is not as the record expects";
  return {};
}

std::string OperationRecord::encode() const {
  std::string out;
  auto line = [&](const std::string& k, const std::string& v) { out += k + "=" + v + "\r\n"; };
  line(kKeyOperation, operation_);
  line(kKeyTitle, title_);
  line(kKeyState, state_ == State::UndoPending ? kStateUndo : kStateRunning);
  for (const auto& [slot, id] : slots_) line(kSlotPrefix + std::to_string(slot), id.text());
  int n = 0;
  // The number only keeps the keys apart and is not read back. The path comes last because it may
  // hold blanks, while the identity before it does not.
  for (const auto& [path, id] : files_) line(kFilePrefix + std::to_string(++n), id.text() + " " + path);
  // An operation's own key must not be "operation", "title" or "state": the name would stand in
  // the record twice and decode would refuse it.
  for (const auto& [k, v] : values_) line(k, v);
  return out;
}

// A record is taken whole or not at all: the first odd line ends the decoding, so no caller acts
// on half of one. The reason is worded to follow a text such as "cannot be acted on: ".
std::optional<OperationRecord> OperationRecord::decode(std::string file, std::string_view all, std::string* why) {
  auto refuse = [&](std::string w) -> std::optional<OperationRecord> {
    if (why) *why = std::move(w);
    return std::nullopt;
  };
  if (all.size() > kRecordLimit) return refuse("it is longer than a record can be");
  OperationRecord r;
  r.file_ = std::move(file);
  std::set<std::string> seen;
  bool haveState = false;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    std::string_view line = all.substr(start, end - start);
    start = end + 1;
    // Takes off one CR only; a second one stays in the line and is refused below.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (line.find('\0') != std::string_view::npos || line.find('\r') != std::string_view::npos)
      return refuse("it holds characters a record never holds");
    auto eq = line.find('=');
    if (eq == std::string_view::npos) return refuse("a line of it is not \"name=value\"");
    std::string key(line.substr(0, eq)), value(line.substr(eq + 1));
    if (!validKey(key)) return refuse("it names a value \"" + key.substr(0, 64) + "\" that a record never holds");
    if (!seen.insert(key).second) return refuse("it names " + key + " twice");
    if (key == kKeyOperation) {
      r.operation_ = value;
    } else if (key == kKeyTitle) {
      r.title_ = value;
    } else if (key == kKeyState) {
      if (value != kStateRunning && value != kStateUndo) return refuse("its state \"" + value + "\" is unknown");
      r.state_ = value == kStateUndo ? State::UndoPending : State::Running;
      haveState = true;
    } else if (key.rfind(kSlotPrefix, 0) == 0) {
      // 5 is the length of "slot.", so "slot.3" gives 3.
      auto slot = wholeNumber(std::string_view(key).substr(5));
      auto id = FileIdentity::parse(value);
      if (!slot || *slot < 0 || *slot >= kSlotCount || !id) return refuse("its line " + key + " is not a campaign slot");
      r.slots_[static_cast<int>(*slot)] = *id;
    } else if (key.rfind(kFilePrefix, 0) == 0) {
      auto blank = value.find(' ');
      auto id = blank == std::string::npos ? std::nullopt : FileIdentity::parse(value.substr(0, blank));
      // Without a blank there is no id, and the test ends before blank + 1 is worked out from
      // npos.
      if (!id || blank + 1 >= value.size()) return refuse("its line " + key + " does not name a file");
      r.files_[value.substr(blank + 1)] = *id;
    } else {
      // A key with no meaning here is kept for the operation, which gets it back through text or
      // number.
      r.values_[key] = value;
    }
  }
  // The state must be spelled out, since it decides whether finishing may be offered.
  if (r.operation_.empty() || r.title_.empty() || !haveState)
    return refuse("it lacks the operation, its name or its state");
  return r;
}

std::optional<OperationRecord> readOperationRecord(const GameFs& fs, const std::string& file, std::string* why) {
  if (!fs.isFile(file)) {
    if (why) *why = "it is not there";
    return std::nullopt;
  }
  // Checked before reading: a record is never read whole when it is too long.
  if (std::uint64_t len = fs.length(file); len > kRecordLimit) {
    if (why) *why = "it is " + std::to_string(len) + " bytes long, far more than a record can be";
    return std::nullopt;
  }
  if (fs.isUnreadable(file)) {
    if (why) *why = "it cannot be read";
    return std::nullopt;
  }
  Bytes b = fs.readAll(file);
  return OperationRecord::decode(file, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), why);
}

void OperationJournal::registerResumer(Resumer r) {
  // One resumer for each record file: registering again for the same file replaces the earlier
  // one.
  std::erase_if(resumers_, [&](const Resumer& o) { return o.file == r.file; });
  resumers_.push_back(std::move(r));
}

bool OperationJournal::hasResumer(const std::string& file) const {
  return std::any_of(resumers_.begin(), resumers_.end(), [&](const Resumer& r) { return r.file == file; });
}

bool OperationJournal::begin(Session& s, OperationRecord& r, const std::string& refusal) {
  if (s.fs.isFile(r.file())) {
    std::string why;
    auto earlier = readOperationRecord(s.fs, r.file(), &why);
    std::string what = earlier ? "an earlier operation (" + earlier->title() + ") was interrupted" : "an interrupted operation left a record";
    s.prompter.inform(refusal + ": " + what + ", and its record, " + s.fs.nativePath(r.file()) +
                      ", has been left as it is. Restart the program to finish or undo it, or to delete the record, "
                      "first. Nothing has been changed.");
    return false;
  }
  // Asked before the record is written, so a refusal leaves nothing behind. No message is shown
  // here for it.
  if (beforeBegin && !beforeBegin(s, r)) return false;
  // Set afresh, as a record that went through fail would otherwise begin as one to be undone.
  r.state_ = OperationRecord::State::Running;
  FsResult w = s.fs.writeWhole(r.file(), toBytes(r.encode()));
  if (w) return true;
  s.prompter.inform(refusal + ": " + s.fs.nativePath(r.file()) + " could not be written (" + w.message +
                    "). Nothing has been changed.");
  return false;
}

// Writes the whole record again. Unlike begin it shows no message, so the result is the caller's
// only sign of a failed write.
bool OperationJournal::update(Session& s, const OperationRecord& r) {
  return s.fs.writeWhole(r.file(), toBytes(r.encode())).ok();
}

// Belongs before the first file is put back: if the program ends during the undoing, the next
// start finds the undo state and does not offer to finish. The record in memory keeps that state
// even when the write fails.
bool OperationJournal::fail(Session& s, OperationRecord& r) {
  r.state_ = OperationRecord::State::UndoPending;
  return update(s, r);
}

// Belongs after the last change, since without the record nothing is asked at the next start.
void OperationJournal::end(Session& s, const OperationRecord& r) {
  if (s.fs.isFile(r.file())) s.fs.remove(r.file());
}

void OperationJournal::resumeAll(Session& s) {
  // A copy: a resumer may not change the registry, but it must not matter if it does.
  std::vector<Resumer> all = resumers_;
  for (const auto& r : all) {
    if (!s.fs.isFile(r.file)) {
      if (r.noRecord) r.noRecord(s);
      continue;
    }
    resume(s, r.file);
  }
}

// True means that a record was found and the user was asked about it, not that it is settled;
// false means no resumer or no file.
bool OperationJournal::resume(Session& s, const std::string& file) {
  auto it = std::find_if(resumers_.begin(), resumers_.end(), [&](const Resumer& r) { return r.file == file; });
  if (it == resumers_.end() || !s.fs.isFile(file)) return false;
  // A copy, because a change to the registry during the calls below would leave the iterator
  // dangling.
  const Resumer resumer = *it;
  const std::string shown = s.fs.nativePath(file);
  std::string why;
  auto record = readOperationRecord(s.fs, file, &why);
  // The resumer's own check sees only a record that decoded. A reason from it leads to the same
  // question as a damaged record.
  if (record && why.empty() && resumer.check) why = resumer.check(s, *record);
  if (!record || !why.empty()) {
    std::string text = "An unfinished operation" + (record ? " (" + record->title() + ")" : std::string()) +
                       " left its record, " + shown + ", but it cannot be acted on: " + why +
                       ". Nothing has been done with it.\n\nDelete the record, or leave it as it is? No file of the "
                       "game is changed either way; while the record is there, operations of its kind do not start.";
    if (s.prompter.choose(text, kChoiceTitle, {"Delete Record", "Leave It"}, 1) == 0) s.fs.remove(file);
    return true;
  }
  // Once an operation has failed, finishing is out, whatever the resumer says. A resumer without
  // the function counts as unable.
  const bool finish = !record->undoPending() && resumer.canFinish && resumer.canFinish(s, *record);
  const bool undo = resumer.canUndo && resumer.canUndo(s, *record);
  std::string text = record->title() + " was interrupted: the program ended before it was done.";
  if (record->undoPending()) text += " It had failed, and what it changed had not all been put back yet.";
  if (!record->changedSlots().empty()) text += " It changes campaign " + slotList(*record) + ".";
  std::vector<std::string> buttons;
  // Runs parallel to buttons, because the index of a button depends on what is possible: with undo
  // alone, 0 is Undo and 1 is Leave It.
  std::vector<std::optional<Choice>> meaning;
  if (finish) {
    buttons.push_back("Finish");
    meaning.push_back(Choice::Finish);
  }
  if (undo) {
    buttons.push_back("Undo");
    meaning.push_back(Choice::Undo);
  }
  if (buttons.empty()) {
    text += "\n\nIt can be neither finished nor undone here. Delete its record (no file changes), or leave it as it "
            "is?";
    if (s.prompter.choose(text, kChoiceTitle, {"Delete Record", "Leave It"}, 1) == 0) end(s, *record);
    return true;
  }
  text += finish && undo ? "\n\nFinish it, undo what it did, or leave it as it is for now?"
          : finish       ? "\n\nFinish it, or leave it as it is for now?"
                         : "\n\nUndo what it did, or leave it as it is for now?";
  text += " Left as it is, it is asked about again at the next start, and operations of its kind do not start.";
  buttons.push_back("Leave It");
  // No value stands for leaving the record as it is.
  meaning.push_back(std::nullopt);
  int c = s.prompter.choose(text, kChoiceTitle, buttons, 0);
  // An index outside the buttons, a negative one included, counts as Leave It, so nothing is
  // changed without a clear choice.
  if (c < 0 || static_cast<std::size_t>(c) >= meaning.size() || !meaning[static_cast<std::size_t>(c)]) return true;
  // The record is not removed here afterwards; that is left to the resumer.
  resumer.resume(s, *record, *meaning[static_cast<std::size_t>(c)]);
  return true;
}

}  // namespace bv
