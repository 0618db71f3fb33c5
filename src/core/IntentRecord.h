#pragma once
// The record an operation over many files keeps while it runs (patch Add and
// Remove, the date and season transfer, a slot delete with renumbering), so that
// the next start can finish, or undo, what a crash interrupted.
//
// A record is a small text file in the program folder: "key=value" lines, CR LF.
// It is written whole through a temporary file and a rename before the first
// change and again as the operation gets further, so it is always either the old
// or the new record; it is removed when the operation is done.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/GameFs.h"

namespace bv {

class IntentRecord {
 public:
  IntentRecord() = default;

  std::string text(const std::string& key) const;
  long number(const std::string& key) const;  // 0 when missing or not a number
  IntentRecord& set(const std::string& key, const std::string& value);
  IntentRecord& set(const std::string& key, long value);

  // The record in the file, or nothing when there is none.
  static std::optional<IntentRecord> read(const GameFs& fs, const std::string& file);
  FsResult write(GameFs& fs, const std::string& file) const;
  static void clear(GameFs& fs, const std::string& file);

 private:
  std::map<std::string, std::string> values_;
};

// Lines for a message that names files: all of them up to the limit, then how many
// more there are.
std::string listedLines(const std::vector<std::string>& lines, std::size_t limit = 20);

}  // namespace bv
