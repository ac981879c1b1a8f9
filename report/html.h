// Texts into HTML: every text that goes into the page passes through here.
#pragma once
#include <string>
#include <string_view>

namespace palancola {

// The text with &, <, >, " and ' written as character references, so that
// it stays text in an element or an attribute. Bytes that are not UTF-8
// and control characters other than tab and line feed become U+FFFD: the
// page says "utf-8" and must hold nothing else.
std::string escapeHtml(std::string_view text);
void appendEscaped(std::string& html, std::string_view text);

}  // namespace palancola
