#pragma once
// Keeps every mission: whenever bv11 sees a ..\debrief.dat unlike every one kept, a
// copy goes into the archive with the campaign the game used last (the slot that
// ..\data\lastsave.dat names), that campaign's date, time and pilot, and when it was
// found. A file that is no mission log, or too large for one, is not kept; the user
// is told once per such file.

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "core/Bytes.h"
#include "debrief/DebriefRecord.h"
#include "logbook/Logbook.h"

namespace bv {

struct Session;
class MissionArchive;

// The longest log the debrief reads: a larger file is no mission log.
inline constexpr std::uint64_t kMaxKeptDebrief = kMaxRecords * kRecordSize;

enum class KeepOutcome { Kept, AlreadyKept, NoFile, NotALog, TooLarge, Failed };

// The campaign a mission is attributed to; nothing when lastsave.dat names no
// campaign file that exists.
struct Attribution {
  int slot = -1;
  std::string career, pilot, surname, region;
  GameDate date = 0;
  int hours = 0, minutes = 0;
};
Attribution lastCampaign(Session& s);

class MissionKeeper {
 public:
  explicit MissionKeeper(MissionArchive& archive) : archive_(archive) {}

  // Looks at the game's log and keeps it when it is new.
  KeepOutcome look(Session& s);
  // The same for given bytes of a file at `path` (shown in messages).
  KeepOutcome lookAt(Session& s, const Bytes& bytes, const std::string& shownPath);

 private:
  void tellOnce(Session& s, const Bytes& bytes, std::uint64_t length, const std::string& message);

  MissionArchive& archive_;
  std::set<std::pair<std::uint64_t, std::size_t>> told_;  // length and hash of files already refused
};

}  // namespace bv
