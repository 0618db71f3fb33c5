#pragma once
// Text into HTML and bytes into data: URIs, for the report that must stay one file.

#include <span>
#include <cstdint>
#include <string>
#include <string_view>

namespace bv {

// Escapes &, <, >, " and ' so no text from a file becomes markup; control characters
// other than tab and line feed are dropped (HTML has no place for them).
std::string htmlEscape(std::string_view text);
std::string base64(std::span<const std::uint8_t> bytes);
// data:<type>;base64,...
std::string dataUri(std::string_view mimeType, std::span<const std::uint8_t> bytes);

}  // namespace bv
