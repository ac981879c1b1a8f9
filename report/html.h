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
// The text as a CSS string, in its double quotes: the quote, the backslash
// and the characters of markup (< > &) as CSS escapes, so that the string
// cannot end the style element; tab and line feed as blanks, and what is not
// UTF-8 or is a control character as U+FFFD.
void appendCssString(std::string& css, std::string_view text);

}  // namespace palancola
