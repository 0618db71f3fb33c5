#pragma once
// Writers of single campaign-file fields, used by the screens after a change. Each
// writes only its own bytes. A failure (missing, read-only or locked file) is shown
// through the prompter with the file's path and reason, nothing else changes, and
// the failing result is returned.

#include <cstdint>
#include <string>

#include "core/GameDate.h"
#include "core/GameFs.h"

namespace bv {

struct Session;

// Writes bytes at an offset of an existing game file; `what` names the field in the
// message ("The <what> could not be written to <path>: <reason>"). A read-only file
// is refused even where the file system would let the write through.
FsResult writeGameBytes(Session& s, const std::string& file, std::uint64_t offset, const Bytes& bytes,
                        const std::string& what);

// The campaign date (u16 DayNumber at 0xc80) of the slot's campaign file.
FsResult writeCampaignDate(Session& s, int slot, DayNumber day);
// The time of day (u32 milliseconds since midnight at 0xc84).
FsResult writeCampaignTime(Session& s, int slot, std::uint32_t ms);
// The player's enlistment date (u16 DayNumber at 0xcdb).
FsResult writeEnlistmentDate(Session& s, int slot, DayNumber day);
// The slot's two ASCII digits at offset 62 of a campaign file (a duplicated campaign).
FsResult writeSlotDigits(Session& s, const std::string& campaignFile, int slot);

// Inserts a medal record (month, day, u16 year, medal number; 16 bytes) right after
// the player's last medal record and raises the medal count, reading the counts from
// the file itself. The file is rewritten whole through a temporary file and a rename,
// so a crash or a full disk leaves either the old file or the new one.
FsResult insertMedal(Session& s, int slot, int day, int month, int year, int medal);

}  // namespace bv
