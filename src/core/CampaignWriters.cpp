// Writers of single campaign-file fields and the medal insertion.

#include "core/CampaignWriters.h"

#include "core/CampaignLayout.h"
#include "core/Prompter.h"
#include "core/Session.h"
#include "core/Slots.h"

namespace bv {

using namespace campaign;

namespace {

FsResult report(Session& s, const std::string& file, const std::string& what, FsResult r) {
  if (!r.ok())
    s.prompter.inform("The " + what + " could not be written to " + s.fs.nativePath(file) + ": " +
                      r.message);
  return r;
}

FsResult noSlot(Session& s, const std::string& what) {
  FsResult r = FsResult::failure(FsResult::Code::NotFound, "no campaign slot is selected");
  s.prompter.inform("The " + what + " could not be written: " + r.message);
  return r;
}

FsResult writeField(Session& s, int slot, std::uint64_t offset, const Bytes& bytes, const std::string& what) {
  if (slot < 0 || slot >= kSlotCount) return noSlot(s, what);
  return writeGameBytes(s, slotNames(slot).campaignFile, offset, bytes, what);
}

}  // namespace

// A read-only file is refused even where the file system would let the write through
// (an administrator's account), as the game's own writes would fail on it. A writable
// file is looked up twice, for the check and for the write; whether a read-only name
// is a file at all is asked only then (a folder gets the write's own refusal).
FsResult writeGameBytes(Session& s, const std::string& file, std::uint64_t offset, const Bytes& bytes,
                        const std::string& what) {
  if (s.fs.isReadOnly(file) && s.fs.isFile(file))
    return report(s, file, what, FsResult::failure(FsResult::Code::Failed, "the file is read-only"));
  return report(s, file, what, s.fs.writeAt(file, offset, bytes));
}

FsResult writeCampaignDate(Session& s, int slot, DayNumber day) {
  return writeField(s, slot, kDate, u16Bytes(day), "campaign date");
}

FsResult writeCampaignTime(Session& s, int slot, std::uint32_t ms) {
  return writeField(s, slot, kTime, u32Bytes(ms), "campaign time");
}

FsResult writeEnlistmentDate(Session& s, int slot, DayNumber day) {
  return writeField(s, slot, kPlayerEnlistment, u16Bytes(day), "enlistment date");
}

FsResult writeSlotDigits(Session& s, const std::string& campaignFile, int slot) {
  if (slot < 0 || slot >= kSlotCount) return noSlot(s, "slot number");
  return writeGameBytes(s, campaignFile, kSlotDigits, toBytes(slotDigits(slot)), "slot number");
}

FsResult insertMedal(Session& s, int slot, int day, int month, int year, int medal) {
  const std::string what = "medal";
  if (slot < 0 || slot >= kSlotCount) return noSlot(s, what);
  const std::string file = slotNames(slot).campaignFile;
  if (!s.fs.isFile(file))
    return report(s, file, what, FsResult::failure(FsResult::Code::NotFound, "file not found"));
  // The rename of a whole rewrite would replace a read-only file; refuse as a write would.
  if (s.fs.isReadOnly(file))
    return report(s, file, what, FsResult::failure(FsResult::Code::Failed, "the file is read-only"));
  Bytes b = s.fs.readAll(file);
  const std::size_t nV = u16At(b, kPlayerVictoryCount);
  const std::size_t countAt = playerMedalCount(nV);
  const std::size_t nM = u8At(b, countAt);
  const std::size_t at = playerMedals(nV) + kItemSize * nM;
  if (at > b.size())
    return report(s, file, what,
                  FsResult::failure(FsResult::Code::Failed, "the file ends before its medal records"));
  if (nM >= 255)
    return report(s, file, what, FsResult::failure(FsResult::Code::Failed, "the medal list is full"));

  Bytes record(kItemSize, 0);
  putU8(record, kItemMonth, static_cast<std::uint8_t>(month));
  putU8(record, kItemDay, static_cast<std::uint8_t>(day));
  putU16(record, kItemYear, static_cast<std::uint16_t>(year));
  putU8(record, kItemValue, static_cast<std::uint8_t>(medal));
  b.insert(b.begin() + static_cast<long>(at), record.begin(), record.end());
  b[countAt] = static_cast<std::uint8_t>(nM + 1);
  return report(s, file, what, s.fs.writeWhole(file, b));
}

}  // namespace bv
