#pragma once
// The rules of the shared file-name dialog, kept apart from its widgets: which
// names the name box takes, when OK asks before overwriting, the extension a
// pattern requires, and how the chosen folder and name make the full path.

#include <string>
#include <string_view>
#include <vector>

namespace bv {

class Prompter;

inline constexpr const char* kOverwriteQuestion = "This file already exists, overwrite?";
// The question carries this title in every saving mode.
inline constexpr const char* kOverwriteTitle = "Save Map image";

// A blank or an asterisk may not be typed into the name box.
bool isAcceptedNameText(std::string_view text);

// The modes that save ("Save Debrief Data", "Save Map Image", "Save As...") ask
// before replacing a listed file; the loading modes and "Save Altitude Image" do not.
bool asksBeforeOverwrite(std::string_view mode);

// The extension a pattern requires: its last four characters (".dat" of "*.dat");
// empty for no pattern, which accepts any name.
std::string requiredExtension(std::string_view pattern);
// Compares the name's last four characters, lower-cased, with the extension.
bool hasRequiredExtension(std::string_view name, std::string_view extension);
// "File must have a .bmp extension."
std::string extensionMessage(std::string_view extension);

// The folder with one separator appended unless it already ends with one, so a
// drive's root ("C:\" or "/") gets no second separator.
std::string folderPrefix(std::string_view folder, char separator);

struct SaveAsChoice {
  std::string mode, pattern;
  std::string folder;                // the folder shown, in native form
  std::string name;                  // the name box's text
  std::vector<std::string> listed;   // the file list's entries
};

struct OkOutcome {
  bool close = false;     // false: the dialog stays open with its texts unchanged
  std::string fullPath;   // set when closing
};

// What OK does: the overwrite question when a listed file has the name in any
// letter case, since the file layer resolves names that way (No keeps the dialog
// open), then the
// extension rule (its message keeps the dialog open). An empty name keeps the
// dialog open without a message, since it would read as a cancel to the caller.
OkOutcome decideOk(Prompter& prompter, const SaveAsChoice& c, char separator);

}  // namespace bv
