/*
 * Works out what pressing OK leads to, from plain strings and a prompter. The mode settles whether
 * overwriting is asked about, and the pattern's tail settles the extension demanded. Each refusal
 * returns a default outcome, which keeps the dialog open.
 */
#include "ui/SaveAsRules.h"

#include <algorithm>

#include "core/GamePath.h"
#include "core/Prompter.h"

namespace bv {

bool isAcceptedNameText(std::string_view text) {
  return text.find(' ') == std::string_view::npos && text.find('*') == std::string_view::npos;
}

bool asksBeforeOverwrite(std::string_view mode) {
  return mode == "Save Debrief Data" || mode == "Save Map Image" || mode == "Save As...";
}

std::string requiredExtension(std::string_view pattern) {
  if (pattern.empty()) return {};
  return std::string(pattern.substr(pattern.size() < 4 ? 0 : pattern.size() - 4));
}

bool hasRequiredExtension(std::string_view name, std::string_view extension) {
  if (extension.empty()) return true;
  std::string_view tail = name.substr(name.size() < 4 ? 0 : name.size() - 4);
  // Only the name is lower-cased, so the extension must come in lower case: "MAP.BMP" yields
  // ".bmp" and matches ".bmp".
  return toLowerAscii(tail) == extension;
}

std::string extensionMessage(std::string_view extension) {
  return "File must have a " + std::string(extension) + " extension.";
}

std::string folderPrefix(std::string_view folder, char separator) {
  std::string p(folder);
  if (p.empty() || p.back() != separator) p += separator;
  return p;
}

OkOutcome decideOk(Prompter& prompter, const SaveAsChoice& c, char separator) {
  if (c.name.empty()) return {};
  std::string full = folderPrefix(c.folder, separator) + c.name;
  // A Yes here does not close the dialog yet: "notes.txt", listed and confirmed, is still refused
  // under "*.bmp".
  if (asksBeforeOverwrite(c.mode) &&
      std::any_of(c.listed.begin(), c.listed.end(), [&](const std::string& f) { return sameName(f, c.name); }) &&
      !prompter.ask(kOverwriteQuestion, kOverwriteTitle))
    return {};
  std::string ext = requiredExtension(c.pattern);
  if (!hasRequiredExtension(c.name, ext)) {
    prompter.inform(extensionMessage(ext));
    return {};
  }
  return {true, full};
}

}  // namespace bv
