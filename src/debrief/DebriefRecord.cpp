/*
 * Decodes the log's fixed-size records from a file or from memory. Both readers keep whole records
 * up to the bound and report the unbounded count, so a caller can tell that a log was cut.
 */
#include "debrief/DebriefRecord.h"

#include <algorithm>

#include "core/GameFs.h"

namespace bv {

namespace {
std::int64_t u24(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (std::int64_t{p[2]} << 16); }
}  // namespace

// Reads up to offset 23, so r must point to at least 24 bytes.
DebriefRecord parseRecord(const std::uint8_t* r) {
  DebriefRecord d;
  d.object = r[kRecObject];
  d.kind = r[kRecKind];
  d.x = u24(r + kRecX);
  d.y = u24(r + kRecY);
  d.altitude = u24(r + kRecAltitude);
  d.crashMember = r[kRecCrashMember];
  d.crashFlight = r[kRecCrashFlight];
  d.trackMark = r[kRecTrackMark];
  d.hitType = r[kRecHitType];
  std::copy(r + kRecHitVictim, r + kRecHitVictim + 4, d.victim);
  return d;
}

DebriefData readDebriefData(const GameFs& fs, std::string_view path) {
  DebriefData d;
  std::uint64_t length = fs.length(path);
  // Integer division drops a partial record: 95 bytes give 3.
  d.recordsInFile = length / kRecordSize;
  std::size_t keep = static_cast<std::size_t>(std::min<std::uint64_t>(d.recordsInFile, kMaxRecords));
  if (keep) d.bytes = fs.readAt(path, 0, keep * kRecordSize);
  return d;
}

DebriefData debriefDataOf(Bytes bytes) {
  DebriefData d;
  d.recordsInFile = bytes.size() / kRecordSize;
  bytes.resize(std::min<std::size_t>(d.recordsInFile, kMaxRecords) * kRecordSize);
  d.bytes = std::move(bytes);
  return d;
}

std::string hexText(unsigned v) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string s;
  // Runs at least once, so 0 gives "0"; 26 puts "A" first, then "1" before it, giving "1A".
  do {
    s.insert(s.begin(), kDigits[v % 16]);
    v /= 16;
  } while (v);
  return s;
}

}  // namespace bv
