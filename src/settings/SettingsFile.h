#pragma once
// Reading and replacing the small text files that the settings screens rewrite
// (rb2sim.ini, campaign.ini, sounds.txt) without losing what the user put there:
// a file that cannot be read is told apart from an empty one, and a read-only
// file is never replaced.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameFs.h"

namespace bv {

// The text without the blanks and tabs around it.
std::string_view trimBlanks(std::string_view t);
// The readers' rule for a key's line, both in lower case: the line starts with the
// key and "=".
bool startsWithKey(std::string_view lowerLine, std::string_view lowerKey);

// A file's bytes, or why they could not be had. A missing file reads as no bytes.
struct FileRead {
  Bytes bytes;
  std::string problem;  // empty when read
  bool ok() const { return problem.empty(); }
};
FileRead readWholeFile(const GameFs& fs, std::string_view path);

// Failed when the file is read-only, so that a save never replaces it behind the
// user's back.
FsResult refuseReadOnly(const GameFs& fs, std::string_view path);

// A line of a settings file as found, and whether the screens' line reader takes it:
// only a line ended by CR is read (a lone LF discards what it gathered, and a last
// line without an end is not taken), so only such a line can be a managed key's.
struct FileLine {
  std::string text;
  bool read = true;
  // What ended it in the file: "\r\n", "\r", "\n", or nothing for a last line without
  // an end. A line the reader does not take is written back with its own end, byte
  // for byte, so that a save does not make it a line the reader takes.
  std::string end = "\r\n";
};

// Every line of a text as found: CR LF, a lone CR or a lone LF ends a line, and a
// last line without an end is kept too.
std::vector<FileLine> allLines(std::string_view text);
// Lines the reader takes, all of them.
std::vector<FileLine> readLinesOf(const std::vector<std::string>& lines);
// The texts of the lines.
std::vector<std::string> textsOf(const std::vector<FileLine>& lines);
// The file's text: each line the reader takes ends with CR LF, every other one with
// the end it had.
std::string joinLines(const std::vector<FileLine>& lines);

// A key whose line a settings screen owns. A line is the key's when it starts,
// letter case aside, with the key and "=" (startsWithKey).
struct ManagedKey {
  const char* key;      // as written, without "="
  const char* section;  // the section it is added to, as written: "[Baron]"
  std::optional<std::string> line;  // what the file holds for it; none: left out
};

// True when every line is empty, a section header of these keys or a line of one
// of them that the reader takes: a file that this program wrote, or one like it.
bool holdsOnlyManaged(const std::vector<FileLine>& lines, const std::vector<ManagedKey>& keys);

// The lines with the managed ones replaced in place: the first line of a key takes
// its new line, its later lines and the lines of keys left out go. A key that had
// no line is added at the end of its section (a new section at the end of the
// file when there is none). Every other line stays, in its order, also a key's line
// the reader did not take (the screen never showed its value, so it is not replaced).
// A last line without an end stays last, so that it keeps having none.
std::vector<FileLine> replaceManagedLines(const std::vector<FileLine>& lines, const std::vector<ManagedKey>& keys);

}  // namespace bv
