#include "report/html.h"

#include "text/utf8.h"

namespace palancola {

static const char REPLACEMENT[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The length of the well-formed UTF-8 sequence at the start of text, or 0:
// no overlong forms, no surrogates, nothing above U+10FFFF.
static std::size_t sequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const std::size_t length = static_cast<std::size_t>(utf8SequenceLength(byte(0)));
    if (length <= 1) return length;
    const ByteRange second = utf8SecondByteRange(byte(0));
    if (text.size() < length || byte(1) < second.low || byte(1) > second.high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

// The first character of text, as its bytes: a well-formed UTF-8 sequence,
// tab and line feed as they are, and U+FFFD in place of a byte that begins
// no sequence or of any other control character; taken is how many bytes
// of text it stands for.
static std::string_view firstCharacter(std::string_view text, std::size_t& taken) {
    const unsigned char c = static_cast<unsigned char>(text[0]);
    const std::size_t length = sequenceLength(text);
    taken = length == 0 ? 1 : length;
    if (length == 0 || (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) return REPLACEMENT;
    return text.substr(0, length);
}

// Hands take each character of text, as firstCharacter gives them.
template <typename Take>
static void eachCharacter(std::string_view text, Take take) {
    while (!text.empty()) {
        std::size_t taken;
        take(firstCharacter(text, taken));
        text.remove_prefix(taken);
    }
}

// A byte that stands for itself in HTML text: printable ASCII but the
// five that are escaped.
static bool plainByte(char c) {
    return c >= 0x20 && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
}

void appendEscaped(std::string& html, std::string_view text) {
    while (!text.empty()) {
        // Most of a page's text is plain: each run of it copied at once.
        std::size_t plain = 0;
        while (plain < text.size() && plainByte(text[plain])) ++plain;
        html.append(text.data(), plain);
        text.remove_prefix(plain);
        if (text.empty()) return;
        std::size_t taken;
        const std::string_view character = firstCharacter(text, taken);
        text.remove_prefix(taken);
        switch (character[0]) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        case '\'': html += "&#39;"; break;
        default: html += character;
        }
    }
}

std::string escapeHtml(std::string_view text) {
    std::string html;
    appendEscaped(html, text);
    return html;
}

void appendCssString(std::string& css, std::string_view text) {
    css += '"';
    eachCharacter(text, [&css](std::string_view character) {
        switch (character[0]) {
        case '"': css += "\\22 "; break;
        case '\\': css += "\\5C "; break;
        case '<': css += "\\3C "; break;
        case '>': css += "\\3E "; break;
        case '&': css += "\\26 "; break;
        case '\t':
        case '\n': css += ' '; break;
        default: css += character;
        }
    });
    css += '"';
}

}  // namespace palancola
