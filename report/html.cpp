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

void appendEscaped(std::string& html, std::string_view text) {
    while (!text.empty()) {
        const char c = text[0];
        const std::size_t length = sequenceLength(text);
        if (length == 0) {
            html += REPLACEMENT;
            text.remove_prefix(1);
            continue;
        }
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        case '\'': html += "&#39;"; break;
        case '\t':
        case '\n': html += c; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                html += REPLACEMENT;
            else
                html.append(text.data(), length);
        }
        text.remove_prefix(length);
    }
}

std::string escapeHtml(std::string_view text) {
    std::string html;
    appendEscaped(html, text);
    return html;
}

void appendCssString(std::string& css, std::string_view text) {
    css += '"';
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text[0]);
        const std::size_t length = sequenceLength(text);
        if (length == 0 || (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) {
            css += REPLACEMENT;
            text.remove_prefix(length == 0 ? 1 : length);
            continue;
        }
        switch (c) {
        case '"': css += "\\22 "; break;
        case '\\': css += "\\5C "; break;
        case '<': css += "\\3C "; break;
        case '>': css += "\\3E "; break;
        case '&': css += "\\26 "; break;
        case '\t':
        case '\n': css += ' '; break;
        default: css.append(text.data(), length);
        }
        text.remove_prefix(length);
    }
    css += '"';
}

}  // namespace palancola
