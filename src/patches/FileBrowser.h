#pragma once
// The file browser's "Copy As.." and "Delete..." once the user has chosen, and
// the name of the screen's help file.

#include <string>

namespace bv {

struct Session;

constexpr const char* kSelectFileFirst = "Please selected a file from below";

// The question "Delete..." asks for a file (a shown path).
std::string deleteFileQuestion(const std::string& shownFile);

// Copies the file to the chosen destination (native paths) and says so; a failed
// copy is reported as such. Returns true when the copy was made.
bool copyFileAs(Session& s, const std::string& from, const std::string& to);
// Asks, then deletes exactly this file. Returns true when it was deleted.
bool deleteFileAsked(Session& s, const std::string& file);

// The screen's help, shipped in the program folder: one paragraph, no line end.
inline constexpr const char* kPatchesHelpFile = "patches-help.txt";

}  // namespace bv
