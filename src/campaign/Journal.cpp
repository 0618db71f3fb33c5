/*
 * Converts a slot's journal and victory notes between the text a box shows and the bytes on disk,
 * and loads and saves those files. Loading measures the file first, then reads, decodes and passes
 * it through boxTextOf; saving goes through fileTextOf and replaces the file whole. The slot-level
 * saves open a SlotChange and write only when it is allowed. Failed reads and writes are reported
 * here through the prompter, so a caller needs only the result.
 */
#include "campaign/Journal.h"

#include "core/GameFs.h"
#include "core/GamePath.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/SlotHistory.h"
#include "core/Slots.h"
#include "core/Text.h"

namespace bv {

std::string journalFile(int slot) { return slotNames(slot).journal; }

std::string victoryNoteFile(int slot, int n) {
  return joinPath(slotNames(slot).pilotFolder, "vic" + std::to_string(n) + ".txt");
}

std::string boxTextOf(const std::string& fileText) {
  std::string out;
  out.reserve(fileText.size());
  for (std::size_t i = 0; i < fileText.size(); ++i) {
    char c = fileText[i];
    // A CR LF pair and a lone CR each become one '\n', while a lone LF falls through unchanged:
    // "a\r\nb\rc" gives "a\nb\nc".
    if (c == '\r') {
      out += '\n';
      if (i + 1 < fileText.size() && fileText[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::string fileTextOf(const std::string& boxText) {
  std::string out;
  out.reserve(boxText.size() + boxText.size() / 16 + 2);
  // CRs in the input are dropped, so a line end cannot be doubled: "a\nb" is saved as
  // "a\r\nb\r\n", and empty text as a single CR LF.
  for (char c : boxText) {
    if (c == '\n')
      out += "\r\n";
    else if (c != '\r')
      out += c;
  }
  out += "\r\n";
  return out;
}

std::optional<std::string> loadSlotText(Session& s, const std::string& file) {
  // The probe opens for writing as well: a read-only or immutable file would read as
  // empty there, so one that exists is only measured.
  std::uint64_t length = s.fs.isFile(file) ? s.fs.length(file) : s.fs.probe(file, Probe::KeepEmpty);
  if (length == 0) return std::string();
  if (length > kSlotTextLimit) {
    s.prompter.inform("The file " + s.fs.nativePath(file) + " is " + std::to_string(length / (1024 * 1024)) +
                      " MB long, more than the " + std::to_string(kSlotTextLimit / (1024 * 1024)) +
                      " MB a journal or note can hold here. It has been left as it is.");
    return std::nullopt;
  }
  Bytes b = s.fs.readAll(file);
  // A short read counts as a failure, because text cut off here would replace the full file at the
  // next save.
  if (b.size() != length) {
    s.prompter.inform("The file " + s.fs.nativePath(file) +
                      " could not be read. It has been left as it is.");
    return std::nullopt;
  }
  return boxTextOf(decodeTextFile(toString(b)));
}

bool saveSlotText(Session& s, const std::string& file, const std::string& boxText) {
  // The slot folder may have been removed behind the program's back.
  std::string folder = file.substr(0, file.rfind('\\'));
  if (!s.fs.isDir(folder)) {
    s.fs.makeDir("pilots");
    s.fs.makeDir(folder);
  }
  FsResult r = s.fs.writeWhole(file, toBytes(fileTextOf(boxText)));
  if (!r.ok()) {
    s.prompter.inform("The file " + s.fs.nativePath(file) + " could not be saved (" + r.message +
                      "). The text is still on the screen.");
    return false;
  }
  s.prompter.inform("Saved to " + s.fs.nativePath(file));
  return true;
}

std::vector<std::string> typingSounds(JournalKey key) {
  switch (key) {
    case JournalKey::Enter:
      return {"ring1.wav"};
    case JournalKey::Blank:
      return {"space.wav", "type2.wav"};
    case JournalKey::Other:
      break;
  }
  return {"type2.wav"};
}

bool saveJournal(Session& s, int slot, const std::string& boxText) {
  // The change is opened before the write and lives until the result is known; && skips the write
  // when it is refused.
  SlotChange change(s, {slot}, op::kJournalSaved);
  return change.allowed() && saveSlotText(s, journalFile(slot), boxText);
}

bool saveVictoryNote(Session& s, int slot, int n, const std::string& boxText) {
  SlotChange change(s, {slot}, op::kVictoryNoteSaved);
  return change.allowed() && saveSlotText(s, victoryNoteFile(slot, n), boxText);
}

}  // namespace bv
